/*
 * Turns the texts of the count fields into a total by walking a value table and the fields in
 * step, and formats totals as labels. One template serves both panels, and the AddTo overload for
 * the sum's type decides whether the addition is checked. The first count, product or sum that
 * fails ends the walk with an empty result.
 */
#include "calc/totals.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace calc {
namespace {

bool AddTo(double& sum, std::int64_t product) {
  sum += static_cast<double>(product);
  return true;
}

// The builtin returns true on overflow, hence the negation.
bool AddTo(std::int64_t& sum, std::int64_t product) { return !__builtin_add_overflow(sum, product, &sum); }

template <class Sum, std::size_t N>
std::optional<Sum> SumOfProducts(const CountFields& fields, const ValueTable<N>& table) {
  Sum sum = 0;
  std::size_t index = 0;
  for (const ValueRow& row : table) {
    for (std::int64_t value : row.values) {
      if (index >= fields.size()) return std::nullopt;
      // The index runs on across rows: the third class of the second row reads field 5 + 2 = 7,
      // counting from 0.
      auto count = ParseCount(fields.Text(index++));
      if (!count) return std::nullopt;
      std::int64_t product = 0;
      if (__builtin_mul_overflow(*count, value, &product)) return std::nullopt;
      if (!AddTo(sum, product)) return std::nullopt;
    }
  }
  return sum;
}

}  // namespace

std::optional<std::int64_t> ParseCount(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first character that does not fit, so "12a" yields 12 with ptr short of
  // the end and is refused. Empty text reports an error of its own.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> FishTotal(const CountFields& fields) { return SumOfProducts<double>(fields, kFishValues); }

std::optional<std::int64_t> MiningTotal(const CountFields& fields) {
  return SumOfProducts<std::int64_t>(fields, kMiningValues);
}

// For 150 and 3 percent the sum is 154.5, which goes to the even 154.
double WithBonus(double total, int percent) {
  // Adding 0.0 turns a rounded -0 into 0, so it never shows as "-0".
  return std::nearbyint(total + total * percent / 100) + 0.0;
}

std::string WholeNumber(double value) {
  // The largest double has 309 digits before the point, one more than max_exponent10, so the spare
  // 8 also cover a minus sign.
  char buffer[std::numeric_limits<double>::max_exponent10 + 8];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
  return std::string(buffer, result.ptr);
}

std::string WholeNumber(std::int64_t value) { return std::to_string(value); }

std::string TotalLabel(std::string_view number) { return "Total: " + std::string(number); }

std::string BonusLabel(int percent, double total) {
  return "+" + std::to_string(percent) + "%: " + WholeNumber(WithBonus(total, percent));
}

}  // namespace calc
