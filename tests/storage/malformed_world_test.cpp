// Streams that are not worlds must say so, whatever is wrong with them:
// cut short, wrong records, counts far beyond the bytes, references that
// loop or point nowhere. Run under the sanitizers these also show that no
// input reads out of bounds or allocates by an unchecked count.
#include <gtest/gtest.h>

#include <functional>

#include "fixture_files.h"
#include "storage/world_decoder.h"
#include "stream_builder.h"

namespace storage {
namespace {

using fixtures::StreamBuilder;
using T = NrbfBinaryType;
using P = NrbfPrimitive;

// A failed ASSERT leaves only this helper, so error() is never asked of a good result and the
// caller's loop goes on to its next input. An empty `why` is found at the start of any text, so
// callers that give none check just the "not a world" prefix.
void ExpectNotAWorld(const std::vector<std::uint8_t>& bytes, const std::string& label, std::string_view why = {}) {
  auto result = DecodeWorld(bytes);
  ASSERT_FALSE(result.ok()) << label;
  EXPECT_TRUE(result.error().starts_with("not a world")) << label << ": " << result.error();
  EXPECT_NE(result.error().find(why), std::string::npos) << label << ": " << result.error();
}

TEST(MalformedWorldTest, EveryTruncationOfEveryFixtureIsNotAWorld) {
  for (auto name : fixtures::kWorldFixtures) {
    auto bytes = fixtures::ReadFixtureBytes(std::string(name) + ".qrv");
    // The lengths run from 0 to one byte short of the whole file, so even a stream that lacks only
    // its last byte must be refused.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
      ExpectNotAWorld(cut, std::string(name) + " cut to " + std::to_string(length));
    }
  }
}

TEST(MalformedWorldTest, EveryChangedByteIsReadSafely) {
  auto bytes = fixtures::ReadFixtureBytes("example.qrv");
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // The four values set no bit, every bit, the high bit alone and all bits but the high one. A
    // change may leave the byte as it was or give another valid world, so success is allowed too;
    // the test asks only for a clean answer. The short circuit keeps error() from being asked of a
    // good result.
    for (std::uint8_t change : {0x00, 0xFF, 0x80, 0x7F}) {
      auto changed = bytes;
      changed[at] = change;
      auto result = DecodeWorld(changed);
      EXPECT_TRUE(result.ok() || result.error().starts_with("not a world")) << at << ": " << result.error();
    }
  }
}

// The root and lists of a world whose item list (object 6) the case writes.
StreamBuilder& WorldPrologue(StreamBuilder& s) {
  s.Header().Library();
  // The values follow the order of the members. Ref(3) and Ref(4) are met by the two byte arrays
  // below and Ref(5) by the custom list, while Ref(6) stays open until the case writes that
  // object.
  s.Class(1, "WorldData", fixtures::WorldDataMembers()).Ref(3).Int32(0).Ref(4).Ref(5).Int32(0).Ref(6);
  s.Bytes(3, {}).Bytes(4, {});
  s.Class(5, fixtures::kCustomDataList, fixtures::ListMembers("CustomData[]"), true).Ref(7).Int32(0).Int32(0);
  // No end record is written here, so a case can append its own objects and must call End()
  // itself; the "no end record" case depends on this.
  return s.ObjectArray(7, 0, "CustomData");
}

// The id is fixed at 6 to meet the reference left open by WorldPrologue. The array's id and the
// claimed size are free, so a case can make them disagree with what it writes: ItemList(s, 8, 5)
// before an array of 4 claims one item too many.
StreamBuilder& ItemList(StreamBuilder& s, std::int32_t itemsRef, std::int32_t size) {
  return s.Class(6, fixtures::kBlockDataList, fixtures::ListMembers("BlockData[]"), true).Ref(itemsRef).Int32(size).Int32(0);
}

// `write` fills an empty builder, and `why` is a piece of the expected message. It keeps a case
// from passing because the stream was refused for some other fault.
struct Case {
  const char* label;
  std::function<void(StreamBuilder&)> write;
  const char* why;
};

TEST(MalformedWorldTest, BrokenStreamsAreNotWorlds) {
  // Some rows turn on numbers. A text length holds seven bits a byte, lowest first: FF FF FF FF 07
  // gives 0x7FFFFFFF, the largest 31-bit length, and so fails for lack of bytes, while a last byte
  // of 7F sets bits above the 31st. A float array of 100 needs 400 bytes. The array of rank three
  // has (2^31 - 1) * (2^31 - 1) * 4 elements, just under 2^64 and too many for a signed 64-bit
  // count.
  const Case cases[] = {
      {"an empty file", [](StreamBuilder&) {}, "ends"},
      {"text instead of a stream", [](StreamBuilder& s) { s.Text("<?xml version=\"1.0\"?>"); }, "header"},
      {"a header of another version", [](StreamBuilder& s) { s.Header(1, 2).End(); }, "version"},
      {"no end record", [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 0).ObjectArray(8, 0, "BlockData"); }, "ends"},
      {"a text as the root", [](StreamBuilder& s) { s.Header().String(1, "WorldData").End(); }, "not a class"},
      {"another class as the root", [](StreamBuilder& s) { s.Header().Library().Class(1, "Outfit", {}).End(); }, "\"Outfit\""},
      {"no root object", [](StreamBuilder& s) { s.Header(9).Library().Class(1, "WorldData", {}).End(); }, "root"},
      {"a null outside any object", [](StreamBuilder& s) { s.Header().Null().End(); }, "outside"},
      {"an unknown record", [](StreamBuilder& s) { s.Header().Byte(0x2A).End(); }, "record kind 42"},
      {"a class record without types", [](StreamBuilder& s) { s.Header().Byte(3).Int32(1).Text("WorldData").Int32(0).End(); },
       "record kind 3"},
      {"a class that is not defined before its use", [](StreamBuilder& s) { s.Header().ClassWithId(1, 7).End(); }, "not defined"},
      {"a run of nulls as a member",
       [](StreamBuilder& s) { s.Header().Library().Class(1, "WorldData", {{"note", T::String}}).Nulls256(2).End(); },
       "where a value belongs"},
      {"an unknown member type", [](StreamBuilder& s) { s.Header().Library().Byte(5).Int32(1).Text("X").Int32(1).Text("a").Byte(9); },
       "member type"},
      {"an unknown primitive type",
       [](StreamBuilder& s) { s.Header().Library().Byte(5).Int32(1).Text("X").Int32(1).Text("a").Byte(0).Byte(4); }, "primitive"},
      {"a member count beyond the stream",
       [](StreamBuilder& s) { s.Header().Library().Byte(5).Int32(1).Text("WorldData").Int32(0x7FFFFFFF).End(); }, "a member count larger"},
      {"a negative member count", [](StreamBuilder& s) { s.Header().Library().Byte(5).Int32(1).Text("WorldData").Int32(-1).End(); },
       "negative"},
      {"an array length beyond the stream",
       [](StreamBuilder& s) { s.Header().Byte(15).Int32(1).Int32(0x7FFFFFFF).Byte(2).Byte(1).Byte(2).End(); }, "an array length larger"},
      {"a float array longer than the stream",
       [](StreamBuilder& s) { s.Header().Byte(15).Int32(1).Int32(100).Byte(11).Int32(0).End(); }, "larger than the rest"},
      {"a text length beyond the stream",
       [](StreamBuilder& s) { s.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x07).End(); }, "ends"},
      {"a text length beyond 31 bits",
       [](StreamBuilder& s) { s.Header().Byte(6).Int32(1).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0x7F).End(); }, "31 bits"},
      {"more nulls than the array holds",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 0).ObjectArray(8, 2, "BlockData").Nulls(1000).End(); }, "more nulls"},
      {"a negative run of nulls",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 0).ObjectArray(8, 2, "BlockData").Nulls(-1).End(); }, "negative"},
      {"an array of rank zero", [](StreamBuilder& s) { s.Header().Byte(7).Int32(1).Byte(0).Int32(0).End(); }, "rank"},
      {"an array with too many elements",
       [](StreamBuilder& s) { s.Header().Byte(7).Int32(1).Byte(2).Int32(3).Int32(0x7FFFFFFF).Int32(0x7FFFFFFF).Int32(4).End(); },
       "too many"},
      {"a list that claims more than its array",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 5).ObjectArray(8, 4, "BlockData").Nulls256(4).End(); },
       "claims more"},
      {"a negative list size",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, -1).ObjectArray(8, 4, "BlockData").Nulls256(4).End(); },
       "claims more"},
      {"the root as its own item list", [](StreamBuilder& s) {
         s.Header().Library();
         // Object 1 refers to itself, so the reference does resolve; the refusal must come from
         // the class of what it finds.
         s.Class(1, "WorldData", {{"list", T::SystemClass, P::None, fixtures::kBlockDataList}}).Ref(1).End();
       }, "not a list"},
      {"a list that is its own array", [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 6, 0).End(); }, "not an array"},
      {"an array that holds its own list",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 1).ObjectArray(8, 1, "BlockData").Ref(6).End(); }, "is not of class \"BlockData\""},
      {"a reference to nothing", [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 99, 0).End(); }, "does not hold"},
      {"one id for two objects",
       [](StreamBuilder& s) { WorldPrologue(s); ItemList(s, 8, 0).ObjectArray(8, 0, "BlockData").String(8, "x").End(); }, "twice"},
      {"a number where the thumbnail belongs",
       [](StreamBuilder& s) { s.Header().Library().Class(1, "WorldData", {{"tempImg", T::Primitive, P::Int32}}).Int32(3).End(); },
       "\"tempImg\" holds a number"},
      {"a text where the thumbnail belongs",
       [](StreamBuilder& s) { s.Header().Library().Class(1, "WorldData", {{"tempImg", T::String}}).String(3, "png").End(); },
       "not a byte array"},
      {"a float background",
       [](StreamBuilder& s) { s.Header().Library().Class(1, "WorldData", {{"bg", T::Primitive, P::Single}}).Single(1).End(); },
       "\"bg\" is not a 32-bit integer"},
      {"a list of the wrong class", [](StreamBuilder& s) {
         // Member and object agree on the class here, so the stream is consistent in itself. Only
         // the world's demand for a list of BlockData is broken.
         s.Header().Library().Class(1, "WorldData", {{"list", T::SystemClass, P::None, fixtures::kCustomDataList}}).Ref(3);
         s.Class(3, fixtures::kCustomDataList, fixtures::ListMembers("CustomData[]"), true).Null().Int32(0).Int32(0).End();
       }, "not a list of BlockData"},
      {"a list without its size", [](StreamBuilder& s) {
         WorldPrologue(s);
         s.Class(6, fixtures::kBlockDataList, {{"_items", T::Class, P::None, "BlockData[]"}}, true).Null().End();
       }, "without its size"},
      {"a category that is a text", [](StreamBuilder& s) {
         WorldPrologue(s);
         // One claimed item in an array of one leads the decoder to object 9, which must then fail
         // on its category.
         ItemList(s, 8, 1).ObjectArray(8, 1, "BlockData").Ref(9);
         s.Class(9, "BlockData", {{"type", T::String}}).String(10, "Blocks").End();
       }, "is not of class \"ItemType\""},
      {"a category without its value", [](StreamBuilder& s) {
         WorldPrologue(s);
         ItemList(s, 8, 1).ObjectArray(8, 1, "BlockData").Ref(9);
         // The class has the right name but no members, so the name check alone is not enough.
         s.Class(9, "BlockData", {{"type", T::Class, P::None, "ItemType"}}).Class(-10, "ItemType", {}).End();
       }, "without its value"},
      {"a multi-dimensional item array", [](StreamBuilder& s) {
         WorldPrologue(s);
         // A 1 by 1 array with its single null is complete, and the list claims no items. It must
         // still be refused for its shape.
         ItemList(s, 8, 0).Byte(7).Int32(8).Byte(2).Int32(2).Int32(1).Int32(1).Byte(4).Text("BlockData").Int32(2).Nulls256(1);
         s.End();
       }, "not an array of objects"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh builder, so no bytes or ids carry over from the one before.
    StreamBuilder s;
    c.write(s);
    ExpectNotAWorld(s.bytes(), c.label, c.why);
  }
}

TEST(MalformedWorldTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  StreamBuilder s;
  s.Header().Library().Class(1, "WorldData", {{"next", T::Class, P::None, "WorldData"}});
  // Each record reuses the layout of object 1 and becomes the "next" member of the one before it,
  // so the depth grows by one each time. The ids run from -2 to -100001 without a repeat, as a
  // repeated id would be a fault of its own.
  for (int depth = 0; depth < 100000; ++depth) s.ClassWithId(-2 - depth, 1);
  // The null fills the innermost member and the end record follows, so the depth is the only thing
  // wrong with this stream.
  s.Null().End();
  ExpectNotAWorld(s.bytes(), "100000 nested objects", "nested too deeply");
}

TEST(MalformedWorldTest, ManyObjectsOfABigClassAreBoundedByTheBytes) {
  // Each nine-byte record stands for a 4096-member object; it is refused
  // before anything is sized for it, as the bytes left cannot hold it.
  StreamBuilder s;
  std::vector<fixtures::MemberSpec> members;
  // The texts are all allocated before any member takes its name from them, so none of them moves
  // while the members are built.
  std::vector<std::string> names(4096);
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = "m" + std::to_string(i);
    members.push_back({names[i], T::Primitive, P::Boolean});
  }
  s.Header().Library().Class(3, "Big", members);
  // One false for each member completes the first object, which defines the class for the records
  // below.
  for (int i = 0; i < 4096; ++i) s.Byte(0);
  // These 100 records take 900 bytes and the end record one more. The first of them would need
  // 4096 bytes for its members, so it must already be refused.
  for (int i = 0; i < 100; ++i) s.ClassWithId(10 + i, 3);
  s.End();
  ExpectNotAWorld(s.bytes(), "many objects of a big class", "ends inside an object");
}

}  // namespace
}  // namespace storage
