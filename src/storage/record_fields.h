#pragma once
// The fields of each stored record, in the order the world stream holds
// them, with the name the stream and the JSON form give them. The encoder,
// the decoder, the JSON form and the class records that describe the
// format to a reader of the stream all walk these tables, so a field is
// named once.
//
// A field's C++ type says how it is stored: a text, an item category (an
// "ItemType" value object), a 32-bit integer, a 32-bit float, a byte array
// (one that may be null when it is optional), or a position ("PosVector3",
// null when absent).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "storage/block_list.h"
#include "storage/world_data.h"

namespace storage {

template <class Record, class Value>
struct Field {
  using Type = Value;
  std::string_view name;
  Value Record::*member;
};

template <class Record>
struct RecordFields;

template <>
struct RecordFields<PosVector3> {
  static constexpr std::string_view className = "PosVector3";
  static constexpr std::tuple fields{
      Field<PosVector3, float>{"x", &PosVector3::x},
      Field<PosVector3, float>{"y", &PosVector3::y},
      Field<PosVector3, float>{"z", &PosVector3::z},
  };
};

// A placed item's fields, which both forms of a world store first.
template <class Item>
constexpr std::tuple<Field<Item, std::string>, Field<Item, std::string>, Field<Item, ItemType>,
                     Field<Item, std::int32_t>, Field<Item, float>, Field<Item, float>, Field<Item, float>>
    kPlacedItemFields{{"name", &Item::name}, {"sprite", &Item::sprite}, {"type", &Item::type}, {"zIndex", &Item::zIndex},
                      {"x", &Item::x},       {"y", &Item::y},           {"z", &Item::z}};

template <>
struct RecordFields<BlockData> {
  static constexpr std::string_view className = "BlockData";
  static constexpr auto fields = kPlacedItemFields<BlockData>;
};

// The converted form of a legacy world: an item's fields, then the legacy
// position and the world background.
template <>
struct RecordFields<BlockEntry> {
  static constexpr std::string_view className = "BlockEntry";
  static constexpr auto fields =
      std::tuple_cat(kPlacedItemFields<BlockEntry>,
                     std::tuple{Field<BlockEntry, std::optional<PosVector3>>{"pos", &BlockEntry::pos},
                                Field<BlockEntry, std::int32_t>{"bg", &BlockEntry::bg}});
};

template <>
struct RecordFields<CustomData> {
  static constexpr std::string_view className = "CustomData";
  static constexpr std::tuple fields{
      Field<CustomData, std::string>{"name", &CustomData::name},
      Field<CustomData, std::int32_t>{"type", &CustomData::type},
      Field<CustomData, std::vector<std::uint8_t>>{"normal", &CustomData::normal},
      Field<CustomData, std::optional<std::vector<std::uint8_t>>>{"alt", &CustomData::alt},
  };
};

template <class Record>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_const_t<decltype(RecordFields<Record>::fields)>>;

// Calls `visit` with each field of `Record`, in order.
template <class Record, class Visit>
constexpr void ForEachField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, RecordFields<Record>::fields);
}

template <class Record>
constexpr std::array<std::string_view, kFieldCount<Record>> FieldNames() {
  std::array<std::string_view, kFieldCount<Record>> names{};
  std::size_t i = 0;
  ForEachField<Record>([&](const auto& field) { names[i++] = field.name; });
  return names;
}

}  // namespace storage
