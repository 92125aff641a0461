// The thumbnail read on its own must be the bytes the whole world's decoding
// gives, and whatever is wrong in the part of the stream it reads must make
// the file not a world, as it does for the whole decoding.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <variant>

#include "fixture_files.h"
#include "storage/world_decoder.h"
#include "stream_builder.h"

namespace storage {
namespace {

using fixtures::StreamBuilder;
using T = NrbfBinaryType;
using P = NrbfPrimitive;
using Bytes = std::vector<std::uint8_t>;

Bytes ThumbnailOf(std::span<const std::uint8_t> bytes) {
  auto thumbnail = DecodeWorldThumbnail(bytes);
  EXPECT_TRUE(thumbnail.ok()) << thumbnail.error();
  // The decoder returns a view into the input, so the bytes are copied out. A failure is recorded
  // above and then gives an empty result, letting the calling test continue.
  return thumbnail ? Bytes(thumbnail.value().begin(), thumbnail.value().end()) : Bytes{};
}

Bytes FullDecodeThumbnailOf(std::span<const std::uint8_t> bytes) {
  auto world = DecodeWorld(bytes);
  EXPECT_TRUE(world.ok()) << world.error();
  // The BlockList form has no thumbnail, so get_if gives null and the result is empty, just as the
  // thumbnail decoder reports for that form.
  auto* current = world ? std::get_if<WorldData>(&world.value()) : nullptr;
  return current ? current->tempImg : Bytes{};
}

TEST(WorldThumbnailTest, EveryFixtureGivesTheBytesOfTheWholeDecoding) {
  for (auto name : fixtures::kWorldFixtures) {
    const Bytes bytes = fixtures::ReadFixtureBytes(std::string(name) + ".qrv");
    EXPECT_EQ(ThumbnailOf(bytes), FullDecodeThumbnailOf(bytes)) << name;
  }
  // Two empty results would also be equal, so this makes sure at least one fixture really has a
  // picture.
  EXPECT_FALSE(ThumbnailOf(fixtures::ReadFixtureBytes("full.qrv")).empty());
}

// Where the thumbnail ends in the file: the stream is read up to there.
std::size_t ThumbnailEnd(const Bytes& bytes) {
  auto thumbnail = DecodeWorldThumbnail(bytes).value();
  // The subtraction is valid only because the thumbnail points into the same buffer; adding its
  // size gives the offset just past its last byte.
  return std::size_t(thumbnail.data() - bytes.data()) + thumbnail.size();
}

// Tries every length shorter than the file. Below the end offset the picture is incomplete and
// must be refused; from exactly that offset on, the result must be the full picture, although the
// rest of the stream is missing and the whole decoding could not finish.
TEST(WorldThumbnailTest, CutBeforeTheThumbnailEndsIsNotAWorldAndAfterItKeepsTheThumbnail) {
  const Bytes bytes = fixtures::ReadFixtureBytes("full.qrv");
  const Bytes expected = FullDecodeThumbnailOf(bytes);
  const std::size_t end = ThumbnailEnd(bytes);
  // Without bytes after the thumbnail, the loop would never reach the second branch.
  ASSERT_LT(end, bytes.size());
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const Bytes cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
    auto thumbnail = DecodeWorldThumbnail(cut);
    if (length < end) {
      ASSERT_FALSE(thumbnail.ok()) << "cut to " << length;
      EXPECT_TRUE(thumbnail.error().starts_with("not a world")) << thumbnail.error();
    } else {
      ASSERT_TRUE(thumbnail.ok()) << "cut to " << length << ": " << thumbnail.error();
      EXPECT_EQ(Bytes(thumbnail.value().begin(), thumbnail.value().end()), expected) << "cut to " << length;
    }
  }
}

// Overwrites each byte in turn with four values. Some changes are harmless or only alter the
// picture, so success is allowed, but a failure must be the ordinary "not a world" error.
TEST(WorldThumbnailTest, EveryChangedByteIsReadSafely) {
  const Bytes bytes = fixtures::ReadFixtureBytes("full.qrv");
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    for (std::uint8_t change : {0x00, 0xFF, 0x80, 0x7F}) {
      Bytes changed = bytes;
      changed[at] = change;
      auto thumbnail = DecodeWorldThumbnail(changed);
      EXPECT_TRUE(thumbnail.ok() || thumbnail.error().starts_with("not a world")) << at << ": " << thumbnail.error();
    }
  }
}

const Bytes kPicture = {0x89, 'P', 'N', 'G', 1, 2, 3};

// A world root whose thumbnail is object `thumbnailRef`, or null.
StreamBuilder& WorldRoot(StreamBuilder& s, std::optional<std::int32_t> thumbnailRef) {
  s.Class(1, "WorldData", fixtures::WorldDataMembers());
  if (thumbnailRef)
    s.Ref(*thumbnailRef);
  else
    s.Null();
  // The values must follow the order of the declared members. These five fill the ones after the
  // thumbnail: a number, two nulls, a number and a null.
  return s.Int32(0).Null().Null().Int32(0).Null();
}

// `write` fills a new builder with the stream, and an empty `thumbnail` means that success without
// a picture is expected.
struct Case {
  const char* label;
  std::function<void(StreamBuilder&)> write;
  Bytes thumbnail;
};

// The root refers to its picture by object id, and that object may come before or after it. In the
// third case a different byte array, id 4, comes first and must be passed over for id 5. A null
// thumbnail, a class without that member and the BlockList form all succeed with an empty result.
TEST(WorldThumbnailTest, TheThumbnailIsFoundWhereverTheStreamPutsIt) {
  const Case cases[] = {
      {"after the root", [](StreamBuilder& s) { WorldRoot(s.Header().Library(), 3).Bytes(3, kPicture).End(); }, kPicture},
      {"before the root", [](StreamBuilder& s) { WorldRoot(s.Header().Library().Bytes(3, kPicture), 3).End(); }, kPicture},
      {"after other objects", [](StreamBuilder& s) {
         WorldRoot(s.Header().Library(), 5).String(3, "x").Bytes(4, {9}).Bytes(5, kPicture).End();
       }, kPicture},
      {"a null thumbnail", [](StreamBuilder& s) { WorldRoot(s.Header().Library(), std::nullopt).End(); }, {}},
      {"no thumbnail member",
       [](StreamBuilder& s) { s.Header().Library().Class(1, "WorldData", {{"bg", T::Primitive, P::Int32}}).Int32(2).End(); }, {}},
      {"the converted form", [](StreamBuilder& s) {
         s.Header().Library().Class(1, "BlockList", {{"list", T::SystemClass, P::None, fixtures::kBlockDataList}}).Null().End();
       }, {}},
  };
  for (const Case& c : cases) {
    StreamBuilder s;
    c.write(s);
    EXPECT_EQ(ThumbnailOf(s.bytes()), c.thumbnail) << c.label;
  }
}

// Each stream has a fault the thumbnail decoder has to meet on its way, such as an id that leads
// nowhere, a value of the wrong kind, or a header naming root 9 when only object 1 exists. The
// last case announces 100 bytes and supplies one.
TEST(WorldThumbnailTest, FaultsInWhatItReadsAreNotWorlds) {
  const std::pair<const char*, std::function<void(StreamBuilder&)>> cases[] = {
      {"a reference to nothing", [](StreamBuilder& s) { WorldRoot(s.Header().Library(), 9).Bytes(3, kPicture).End(); }},
      {"a text as the thumbnail", [](StreamBuilder& s) { WorldRoot(s.Header().Library(), 3).String(3, "png").End(); }},
      {"a number as the thumbnail", [](StreamBuilder& s) {
         s.Header().Library().Class(1, "WorldData", {{"tempImg", T::Primitive, P::Int32}}).Int32(3).End();
       }},
      {"another class as the root", [](StreamBuilder& s) { s.Header().Library().Class(1, "Outfit", {}).End(); }},
      {"no root object", [](StreamBuilder& s) { s.Header(9).Library().Class(1, "WorldData", {}).End(); }},
      {"one id for two objects",
       [](StreamBuilder& s) { WorldRoot(s.Header().Library().String(3, "x"), 4).Bytes(3, kPicture).End(); }},
      {"a thumbnail cut short", [](StreamBuilder& s) {
         WorldRoot(s.Header().Library(), 3).Record(NrbfRecord::ArraySinglePrimitive).Int32(3).Int32(100).Byte(2).Byte(1);
       }},
  };
  for (const auto& [label, write] : cases) {
    StreamBuilder s;
    write(s);
    auto thumbnail = DecodeWorldThumbnail(s.bytes());
    ASSERT_FALSE(thumbnail.ok()) << label;
    EXPECT_TRUE(thumbnail.error().starts_with("not a world")) << label << ": " << thumbnail.error();
    // The whole decoding must refuse the same stream, so the two decoders agree on what is a
    // world.
    EXPECT_FALSE(DecodeWorld(s.bytes()).ok()) << label;
  }
}

}  // namespace
}  // namespace storage
