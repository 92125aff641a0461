#pragma once
// The calculators' arithmetic. Each count is a signed 64-bit decimal integer
// times its unit value in 64-bit arithmetic; the fish panel adds the products
// in double precision (exact: every value is far below 2^53) because its
// bonus rows are fractions of the total, the mining panel in 64-bit integers.
// A count that is not a number (or a product or sum that leaves the 64-bit
// range) makes the whole sum unknown, and the panel keeps its last result.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/count_fields.h"
#include "calc/unit_values.h"

namespace calc {

// An optional minus sign followed by decimal digits, within the 64-bit range.
std::optional<std::int64_t> ParseCount(std::string_view text);

// Fields in scan order, five per row of the table.
std::optional<double> FishTotal(const CountFields& fields);
std::optional<std::int64_t> MiningTotal(const CountFields& fields);

// total + total * percent / 100, rounded to the nearest whole number with
// halves going to the even neighbour.
double WithBonus(double total, int percent);

// Plain decimal integers: no grouping, no fraction, "-" for negatives.
std::string WholeNumber(double value);
std::string WholeNumber(std::int64_t value);

// "Total: 80", "+3%: 154".
std::string TotalLabel(std::string_view number);
std::string BonusLabel(int percent, double total);

}  // namespace calc
