/*
 * Checks that worlds pass between their binary form and memory without loss. Fixture files are
 * decoded and encoded again for a comparison byte by byte, while NrbfGraph shows the numbered
 * objects beneath the decoded world. Streams built by hand with StreamBuilder cover layouts the
 * encoder need not produce, such as objects in another order, unknown members and null elements.
 * List capacity and version are checked along with the items, because they are part of the stored
 * bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fixture_files.h"
#include "storage/nrbf_graph.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "stream_builder.h"

namespace storage {
namespace {

using fixtures::StreamBuilder;
using T = NrbfBinaryType;
using P = NrbfPrimitive;

// The reference points into the result, which must outlive it. Check ok() first; std::get throws
// if the result holds the converted form instead of WorldData.
const WorldData& Current(const Result<StoredWorld>& result) { return std::get<WorldData>(result.value()); }

// A stored world is a variant of two forms, and visit picks the EncodeWorld overload for the form
// it holds, so a converted world is written back as converted.
std::vector<std::uint8_t> Encode(const StoredWorld& world) {
  return std::visit([](const auto& form) { return EncodeWorld(form); }, world);
}

// The name serves as the sprite too, which means each block made here brings two equal texts into
// the stream.
BlockData Block(std::string name, float x, ItemType type = ItemType::Blocks) {
  return {name, name, type, 3, x, 0, 0};
}

// Comparing bytes and not values also pins down object ids, record order and null runs, which a
// comparison of decoded worlds would let slip.
TEST(WorldCodecTest, EveryFixtureReencodesToItsOwnBytes) {
  for (auto name : fixtures::kWorldFixtures) {
    auto bytes = fixtures::ReadFixtureBytes(std::string(name) + ".qrv");
    ASSERT_FALSE(bytes.empty()) << name;
    auto world = DecodeWorld(bytes);
    ASSERT_TRUE(world.ok()) << name << ": " << world.error();
    EXPECT_EQ(Encode(world.value()), bytes) << name;
  }
}

TEST(WorldCodecTest, DecodesTheExampleWorld) {
  auto world = DecodeWorld(fixtures::ReadFixtureBytes("example.qrv"));
  ASSERT_TRUE(world.ok()) << world.error();
  const WorldData& data = Current(world);
  ASSERT_EQ(data.custom.size(), 1u);
  EXPECT_EQ(data.custom[0].name, "Custom1");
  EXPECT_EQ(data.custom[0].normal.size(), 313u);
  EXPECT_FALSE(data.custom[0].alt.has_value());
  // One item in a capacity of 4 leaves three unused slots. The encoder has to write those as
  // nulls, so the decoder must keep the capacity and not shrink it to the size.
  EXPECT_EQ(data.custom.capacity(), 4);
  EXPECT_EQ(data.custom.version(), 1);
  ASSERT_EQ(data.list.size(), 2u);
  EXPECT_EQ(data.list[0], (BlockData{"Soil Block", "Soil Block", ItemType::Blocks, 3, 1, 2, 0}));
  EXPECT_EQ(data.list[1], (BlockData{"Custom1", "Custom1", ItemType::Blocks, 3, -39, -29, 0}));
  EXPECT_EQ(data.list.version(), 2);
}

// The entry carries two positions, (-39, 30) in its own fields and (9, 9, 0) in pos. Neither may
// overwrite the other on reading.
TEST(WorldCodecTest, TheConvertedFormKeepsTheEntrysOwnPosition) {
  auto world = DecodeWorld(fixtures::ReadFixtureBytes("converted.qrv"));
  ASSERT_TRUE(world.ok()) << world.error();
  const BlockEntry& entry = std::get<BlockList>(world.value()).list[2];
  EXPECT_EQ(entry.x, -39);
  EXPECT_EQ(entry.y, 30);
  ASSERT_TRUE(entry.pos.has_value());
  EXPECT_EQ(*entry.pos, (PosVector3{9, 9, 0}));
  EXPECT_EQ(entry.type, ItemType::Backgrounds);
}

TEST(WorldCodecTest, ObjectsAreNumberedInWritingOrderWithoutGaps) {
  // The layout of the example world: a missing alternative picture takes no id,
  // so the first item's name is text 14 and the picture is array 13.
  auto bytes = fixtures::ReadFixtureBytes("example.qrv");
  auto graph = NrbfGraph::Parse(bytes);
  ASSERT_TRUE(graph.ok());
  const NrbfObject* picture = graph.value().Find(13);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->kind, NrbfObject::Kind::PrimitiveArray);
  const NrbfObject* firstName = graph.value().Find(14);
  ASSERT_NE(firstName, nullptr);
  EXPECT_EQ(graph.value().Text(*firstName), "Soil Block");
  // The ids run 14, 15, -16 for the first item and 17, 18, -19 for the second. A nested category
  // uses up a number but stores it negated, so looking up 19 must find nothing although -19
  // exists.
  ASSERT_NE(graph.value().Find(-16), nullptr) << "the first category is nested with a negative id";
  ASSERT_NE(graph.value().Find(-19), nullptr);
  EXPECT_EQ(graph.value().Find(19), nullptr);
  EXPECT_EQ(graph.value().Find(20), nullptr) << "nothing beyond the last object";
}

TEST(WorldCodecTest, TheSameNameIsWrittenAsSeparateTexts) {
  WorldData world;
  world.custom.Add({"Custom1", 0, {1, 2, 3}, std::nullopt});
  world.list.Add(Block("Custom1", 0));
  auto bytes = EncodeWorld(world);
  auto graph = NrbfGraph::Parse(bytes);
  ASSERT_TRUE(graph.ok());
  int texts = 0;
  // Texts have positive ids, and this small world stays well below 40 objects, so the loop meets
  // all of them.
  for (std::int32_t id = 1; id < 40; ++id) {
    const NrbfObject* object = graph.value().Find(id);
    if (object && object->kind == NrbfObject::Kind::String && graph.value().Text(*object) == "Custom1") ++texts;
  }
  EXPECT_EQ(texts, 3) << "the custom block's name, the item's name and the item's sprite";
}

// Where the element array of the item list ends its references.
std::size_t AfterItemReferences(const std::vector<std::uint8_t>& bytes, std::size_t items) {
  // The marker is the length byte 9, the nine letters and the library id 2 as four little-endian
  // bytes, 14 in all. The length is passed because the text contains zeros, and the literal is
  // split because the B would otherwise be read as part of the hex escape.
  const std::string_view marker("\x09" "BlockData\x02\x00\x00\x00", 14);
  auto found = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
  EXPECT_NE(found, bytes.end());
  // A reference takes five bytes, one for the record type and four for the id, so three items move
  // the position 15 bytes past the marker.
  return static_cast<std::size_t>(found - bytes.begin()) + marker.size() + items * 5;
}

TEST(WorldCodecTest, UnusedSlotsAreWrittenAsOneNullRecordPerRun) {
  struct Case {
    std::int32_t capacity;
    std::size_t items;
    std::vector<std::uint8_t> nulls;
  };
  // One free slot is a plain null, 0x0A. Runs of 2 to 255 use 0x0D with a count byte, and from 256
  // on 0x0E with four little-endian bytes: 300 slots with 44 used leave 256, written 00 01 00 00.
  // A full list gets no null record.
  const Case cases[] = {
      {4, 3, {0x0A}},
      {4, 1, {0x0D, 3}},
      {16, 0, {0x0D, 16}},
      {255, 0, {0x0D, 0xFF}},
      {256, 0, {0x0E, 0x00, 0x01, 0x00, 0x00}},
      {300, 44, {0x0E, 0x00, 0x01, 0x00, 0x00}},
      {4, 4, {}},
  };
  for (const Case& c : cases) {
    WorldData world;
    world.list = SerialList<BlockData>(c.capacity);
    for (std::size_t i = 0; i < c.items; ++i) world.list.Add(Block("Stone Block", static_cast<float>(i)));
    auto bytes = EncodeWorld(world);
    std::size_t at = AfterItemReferences(bytes, c.items);
    ASSERT_LE(at + c.nulls.size(), bytes.size());
    std::vector<std::uint8_t> written(bytes.begin() + at, bytes.begin() + at + c.nulls.size());
    EXPECT_EQ(written, c.nulls) << c.capacity << " slots, " << c.items << " used";
    // With no items there are no item objects after the array, so the end record 0x0B must follow
    // the nulls directly.
    if (c.items == 0) {
      EXPECT_EQ(bytes[at + c.nulls.size()], 0x0B) << "nothing but the end follows";
    }

    auto decoded = DecodeWorld(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(Current(decoded), world);
  }
}

TEST(WorldCodecTest, ValuesSurviveTheRoundTrip) {
  WorldData world;
  world.tempImg = {0x89, 'P', 'N', 'G'};
  world.bg = -7;
  world.customBg = {1, 2};
  world.adsWatched = 123456;
  // An alternative picture that is present but empty must come back as present, not as missing.
  world.custom.Add({"Custom1", 3, {9}, std::vector<std::uint8_t>{}});
  world.custom.Add({"Custom2", 1, {}, std::vector<std::uint8_t>{5, 6}});
  world.list.Add({"B\xC3\xA4ume", "\xE2\x80\xA2", static_cast<ItemType>(99), -2, 0.1f, -0.0f, 1e30f});
  world.list.Add({"", "", ItemType::Wires, 6, std::numeric_limits<float>::infinity(), -1e-40f, 16777216.0f});
  world.list.RemoveAt(0);
  world.list.Insert(0, Block("Soil Block", 40, ItemType::Props));
  auto decoded = DecodeWorld(EncodeWorld(world));
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  EXPECT_EQ(Current(decoded), world);
  // The version counts changes, not items: two adds, one removal and one insertion make 4, though
  // only two items remain.
  EXPECT_EQ(Current(decoded).list.version(), 4);
}

// The root world of a hand-made stream: thumbnail 3, custom background 4,
// an empty custom block list 5 (array 7) and the item list 6.
StreamBuilder& WorldPrologue(StreamBuilder& s) {
  // Object 6 is referred to but not written here. The caller has to add it and close the stream
  // with End, and must not reuse ids 1, 3, 4, 5 or 7.
  s.Header().Library();
  s.Class(1, "WorldData", fixtures::WorldDataMembers()).Ref(3).Int32(2).Ref(4).Ref(5).Int32(0).Ref(6);
  s.Bytes(3, {}).Bytes(4, {});
  s.Class(5, fixtures::kCustomDataList, fixtures::ListMembers("CustomData[]"), true).Ref(7).Int32(0).Int32(0);
  return s.ObjectArray(7, 0, "CustomData");
}

TEST(WorldCodecTest, ReadsEveryRecordFormInAnyOrder) {
  StreamBuilder s;
  s.Header().Library();
  // The item list comes before the root that refers to it, and its array after.
  s.Class(6, fixtures::kBlockDataList, fixtures::ListMembers("BlockData[]"), true).Ref(8).Int32(2).Int32(9);
  s.String(20, "Stone Block");
  s.Class(1, "WorldData", fixtures::WorldDataMembers()).Ref(3).Int32(2).Ref(4).Ref(5).Int32(0).Ref(6);
  // Two references and a run of three nulls fill the five slots. Object 11 is listed before 10 but
  // written after it, so the items must follow the array's order and not the stream's.
  s.ObjectArray(8, 5, "BlockData").Ref(11).Ref(10).Nulls(3);
  // Its name refers to a text met earlier; its category is nested in place.
  s.Class(10, "BlockData", fixtures::BlockDataMembers()).Ref(20).String(21, "Stone");
  s.Class(-22, "ItemType", fixtures::ItemTypeMembers()).Int32(0);
  s.Int32(3).Single(1).Single(2).Single(0);
  // A library may be announced anywhere before the object that needs it.
  s.Library(5);
  // This record borrows its class layout from object 10, so 10 has to come earlier in the stream.
  // The text 23 is defined as the name and at once referred to as the sprite, while category 30 is
  // written later as an object of its own.
  s.ClassWithId(11, 10).String(23, "Wire").Ref(23).Ref(30).Int32(6).Single(4).Single(5).Single(0);
  s.ClassWithId(30, -22).Int32(4);
  s.Bytes(3, {7}).Bytes(4, {});
  s.Class(5, fixtures::kCustomDataList, fixtures::ListMembers("CustomData[]"), true).Ref(7).Int32(0).Int32(0);
  s.ObjectArray(7, 0, "CustomData");
  s.End();

  auto world = DecodeWorld(s.bytes());
  ASSERT_TRUE(world.ok()) << world.error();
  const WorldData& data = Current(world);
  EXPECT_EQ(data.tempImg, std::vector<std::uint8_t>{7});
  EXPECT_EQ(data.bg, 2);
  ASSERT_EQ(data.list.size(), 2u);
  EXPECT_EQ(data.list[0], (BlockData{"Wire", "Wire", ItemType::Wires, 6, 4, 5, 0}));
  EXPECT_EQ(data.list[1], (BlockData{"Stone Block", "Stone", ItemType::Blocks, 3, 1, 2, 0}));
  EXPECT_EQ(data.list.capacity(), 5);
  EXPECT_EQ(data.list.version(), 9);
}

TEST(WorldCodecTest, FindsMembersByNameAndIgnoresUnknownOnes) {
  StreamBuilder s;
  s.Header().Library();
  // The unknown 64-bit stamp is written as two Int32 values, 1 and 0. A reader that skipped only
  // four of its eight bytes would take the 0 for bg and miss the 4.
  s.Class(1, "WorldData",
          {{"note", T::String}, {"adsWatched", T::Primitive, P::Int32}, {"stamp", T::Primitive, P::Int64}, {"bg", T::Primitive, P::Int32}})
      .String(3, "written by hand")
      .Int32(5)
      .Int32(1)
      .Int32(0)
      .Int32(4);
  s.End();
  auto world = DecodeWorld(s.bytes());
  ASSERT_TRUE(world.ok()) << world.error();
  EXPECT_EQ(Current(world).bg, 4);
  EXPECT_EQ(Current(world).adsWatched, 5);
  EXPECT_TRUE(Current(world).list.empty()) << "missing members take their defaults";
}

TEST(WorldCodecTest, NullElementsInsideTheListAreSkipped) {
  StreamBuilder s;
  WorldPrologue(s);
  s.Class(6, fixtures::kBlockDataList, fixtures::ListMembers("BlockData[]"), true).Ref(8).Int32(3).Int32(3);
  // One null, one reference and a run of two nulls make the four slots. The list claims three
  // elements, null, item and null, of which only the item is kept. Its category is null as well,
  // and that does not drop it.
  s.ObjectArray(8, 4, "BlockData").Null().Ref(10).Nulls256(2);
  s.Class(10, "BlockData", fixtures::BlockDataMembers()).String(11, "A").String(12, "A").Null().Int32(1);
  s.Single(0).Single(0).Single(0).End();
  auto world = DecodeWorld(s.bytes());
  ASSERT_TRUE(world.ok()) << world.error();
  ASSERT_EQ(Current(world).list.size(), 1u);
  EXPECT_EQ(Current(world).list[0].name, "A");
  EXPECT_EQ(Current(world).list.capacity(), 4);
}

TEST(WorldCodecTest, MalformedTextBecomesReplacementCharacters) {
  StreamBuilder s;
  WorldPrologue(s);
  s.Class(6, fixtures::kBlockDataList, fixtures::ListMembers("BlockData[]"), true).Ref(8).Int32(1).Int32(1);
  s.ObjectArray(8, 1, "BlockData").Ref(10);
  // The lone byte FF becomes one replacement character, and the cut-off sequence E2 80 becomes one
  // for both its bytes. The well-formed sprite text must pass unchanged.
  s.Class(10, "BlockData", fixtures::BlockDataMembers()).String(11, "a\xFF" "b\xE2\x80").String(12, "\xC3\xA4");
  s.Class(-13, "ItemType", fixtures::ItemTypeMembers()).Int32(1).Int32(1).Single(0).Single(0).Single(0).End();
  auto world = DecodeWorld(s.bytes());
  ASSERT_TRUE(world.ok()) << world.error();
  EXPECT_EQ(Current(world).list[0].name, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
  EXPECT_EQ(Current(world).list[0].sprite, "\xC3\xA4");
}

TEST(WorldCodecTest, AHugeEmptyCapacityCostsNothing) {
  StreamBuilder s;
  WorldPrologue(s);
  s.Class(6, fixtures::kBlockDataList, fixtures::ListMembers("BlockData[]"), true).Ref(8).Int32(0).Int32(0);
  // A single null record stands for all 2147483647 slots. Decoder and encoder must treat the
  // capacity as a number, because filling the slots one by one would take gigabytes.
  s.ObjectArray(8, 0x7FFFFFFF, "BlockData").Nulls(0x7FFFFFFF).End();
  auto world = DecodeWorld(s.bytes());
  ASSERT_TRUE(world.ok()) << world.error();
  EXPECT_EQ(Current(world).list.capacity(), 0x7FFFFFFF);
  auto again = EncodeWorld(Current(world));
  EXPECT_LT(again.size(), 1000u);
}

}  // namespace
}  // namespace storage
