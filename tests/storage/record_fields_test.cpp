/*
 * Holds the world stream, the JSON form and the field table to the same fields. Two sample worlds,
 * one of each form, go out and back through both formats and must return equal. The member names
 * found in the stream and the JSON are then compared with FieldNames, order included. A new field
 * needs a telling value in the samples, since one left at its default could be lost unnoticed.
 */
#include "storage/record_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "storage/nrbf_graph.h"
#include "storage/world_decoder.h"
#include "storage/world_encoder.h"
#include "storage/world_json.h"

namespace storage {
namespace {

// Every field away from its default, so a field that one path drops or
// another reads into the wrong place shows.
WorldData EveryWorldDataField() {
  WorldData world;
  world.tempImg = {9, 8, 7};
  world.bg = 4;
  world.list.Add({"Oil Lantern", "Lantern Glow", ItemType::Specials, -3, 12.5f, -7.25f, 0.125f});
  // 2147483647 is the largest 32-bit integer, and 1e-7f needs an exponent or many decimals in the
  // JSON text.
  world.list.Add({"Wire", "Wire", ItemType::Wires, 2147483647, -0.0f, 1e-7f, 3});
  world.custom.Add({"Custom2", 3, {1, 2, 3}, std::vector<std::uint8_t>{4, 5}});
  // One custom block has its second picture and one lacks it, so both states of the optional make
  // the trip.
  world.custom.Add({"Custom7", 1, {6}, std::nullopt});
  return world;
}

BlockList EveryBlockEntryField() {
  BlockList world;
  // The first entry must be the one with a position, as the JSON check below reads "pos" from item
  // 0.
  world.list.Add({"Cave Wall", "Cave Wall", ItemType::Backgrounds, 5, 1.5f, 2.5f, 3.5f, PosVector3{-4.5f, 6, 0.75f}, 3});
  world.list.Add({"Barrel", "Barrel alt", ItemType::Props, -1, 8, 9, 10, std::nullopt, 0});
  return world;
}

struct Form {
  const char* name;
  StoredWorld world;
};

// GoogleTest finds this by the type's namespace and prints the name instead of the bytes of the
// whole world.
void PrintTo(const Form& form, std::ostream* out) { *out << form.name; }

class RecordFieldsTest : public testing::TestWithParam<Form> {};

TEST_P(RecordFieldsTest, TheStreamAndTheJsonFormGiveBackEveryField) {
  const StoredWorld& world = GetParam().world;
  // The decoder gets only the bytes and must work out the form itself. The comparison below also
  // fails if it picks the other form.
  auto decoded = std::visit([](const auto& form) { return DecodeWorld(EncodeWorld(form)); }, world);
  ASSERT_TRUE(decoded) << decoded.error();
  EXPECT_EQ(decoded.value(), world) << "through the world stream";

  auto fromJson = WorldFromJson(WorldToJson(world));
  ASSERT_TRUE(fromJson) << fromJson.error();
  EXPECT_EQ(fromJson.value(), world) << "through the JSON form";
}

INSTANTIATE_TEST_SUITE_P(Forms, RecordFieldsTest,
                         testing::Values(Form{"WorldData", EveryWorldDataField()}, Form{"BlockList", EveryBlockEntryField()}),
                         [](const auto& info) { return std::string(info.param.name); });

// The member names of the first class record named `className` in the stream.
std::vector<std::string> StreamMembersOf(const std::vector<std::uint8_t>& stream, std::string_view className) {
  auto graph = NrbfGraph::Parse(stream);
  // An unreadable stream gives no names, as does a class that is not found, so the comparison with
  // the table fails instead of crashing.
  if (!graph) return {};
  // Only the ids 1 to 99 are tried, so the samples must stay small enough for each wanted class to
  // appear among them.
  for (std::int32_t id = 1; id < 100; ++id) {
    const NrbfObject* object = graph.value().Find(id);
    // The kind is checked first, so ClassOf is asked only about class objects.
    if (!object || object->kind != NrbfObject::Kind::Class || graph.value().ClassOf(*object).name != className) continue;
    std::vector<std::string> names;
    for (const NrbfMember& member : graph.value().ClassOf(*object).members) names.emplace_back(member.name);
    return names;
  }
  return {};
}

template <class Record>
std::vector<std::string> TableNames() {
  std::vector<std::string> names;
  for (std::string_view name : FieldNames<Record>()) names.emplace_back(name);
  return names;
}

// ordered_json keeps the keys as they were written; the plain json type sorts them and would hide
// a wrong order.
std::vector<std::string> JsonKeysOf(const nlohmann::ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : object.items()) keys.push_back(key);
  return keys;
}

// The class records that describe the format, and the JSON objects, name
// the fields as the table does, in its order.
TEST(RecordFieldsTest, TheFormatDescriptionAndTheJsonNameTheTablesFieldsInOrder) {
  const auto stream = EncodeWorld(EveryWorldDataField());
  EXPECT_EQ(StreamMembersOf(stream, "BlockData"), TableNames<BlockData>());
  EXPECT_EQ(StreamMembersOf(stream, "CustomData"), TableNames<CustomData>());
  // BlockEntry and PosVector3 are looked up in the BlockList form, so a second stream is needed.
  const auto legacy = EncodeWorld(EveryBlockEntryField());
  EXPECT_EQ(StreamMembersOf(legacy, "BlockEntry"), TableNames<BlockEntry>());
  EXPECT_EQ(StreamMembersOf(legacy, "PosVector3"), TableNames<PosVector3>());

  const auto json = nlohmann::ordered_json::parse(WorldToJson(EveryWorldDataField()));
  EXPECT_EQ(JsonKeysOf(json["list"][0]), TableNames<BlockData>());
  EXPECT_EQ(JsonKeysOf(json["custom"][0]), TableNames<CustomData>());
  const auto legacyJson = nlohmann::ordered_json::parse(WorldToJson(EveryBlockEntryField()));
  EXPECT_EQ(JsonKeysOf(legacyJson["list"][0]), TableNames<BlockEntry>());
  EXPECT_EQ(JsonKeysOf(legacyJson["list"][0]["pos"]), TableNames<PosVector3>());
}

}  // namespace
}  // namespace storage
