/*
 * Splits a clock value into local calendar fields and prints them zero-padded, correcting tm's
 * year offset and zero-based month.
 */
#include "storage/clock.h"

#include <cstdio>

namespace storage {

std::string TimeStamp(const std::tm& t) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return stamp;
}

std::tm LocalTime(std::time_t when) {
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

}  // namespace storage
