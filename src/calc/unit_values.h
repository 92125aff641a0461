#pragma once
// Value of one fish or gem of each kind and class, as the host game pays it.
// Rows are in scan order: the order fields are read, summed and named in.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::size_t kClassCount = 5;

struct ValueRow {
  std::string_view list;  // field list name; the count fields are named list + class ("carp2")
  std::string_view caption;
  std::array<std::int64_t, kClassCount> values;
};

template <std::size_t N>
using ValueTable = std::array<ValueRow, N>;

// The dumb fish row does not follow the 1, 4, 7, 10, 30 pattern of the others:
// the host game pays 5, 10, 30, 50, 100 for it.
inline constexpr ValueTable<12> kFishValues{{
    {"dumbFish", "Dumb Fish", {5, 10, 30, 50, 100}},
    {"kingFish", "King Fish", {10, 40, 70, 100, 300}},
    {"herring", "Herring", {10, 40, 70, 100, 300}},
    {"goldFish", "Gold Fish", {15, 60, 105, 150, 450}},
    {"butterflyFish", "Butterfly Fish", {15, 60, 105, 150, 450}},
    {"halibut", "Halibut", {20, 80, 140, 200, 600}},
    {"carp", "Carp", {20, 80, 140, 200, 600}},
    {"seaAngler", "Sea Angler", {30, 120, 210, 300, 900}},
    {"piranha", "Piranha", {30, 120, 210, 300, 900}},
    {"tuna", "Tuna", {40, 160, 280, 400, 1200}},
    {"acidPuffer", "Acid Puffer", {80, 320, 560, 800, 2400}},
    {"crab", "Crab", {320, 1280, 2240, 3200, 9600}},
}};

inline constexpr ValueTable<5> kMiningValues{{
    {"topaz", "Topaz", {3, 6, 12, 30, 90}},
    {"emerald", "Emerald", {5, 10, 20, 50, 150}},
    {"sapphire", "Sapphire", {10, 20, 40, 100, 300}},
    {"ruby", "Ruby", {20, 40, 80, 200, 600}},
    {"diamond", "Diamond", {30, 60, 120, 300, 900}},
}};

// "carp2" for the class-2 carp field (classIndex counts from 0).
inline std::string FieldName(const ValueRow& row, std::size_t classIndex) {
  return std::string(row.list) + std::to_string(classIndex + 1);
}

}  // namespace calc
