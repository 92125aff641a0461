#pragma once
// The local time as the app's file names carry it: restore points and
// pictures are named after the moment they were written.
#include <ctime>
#include <string>

namespace storage {

// "20240303_140509" for that local time.
std::string TimeStamp(const std::tm& localTime);

// The clock's local time, for file names.
std::tm LocalTime(std::time_t when);

}  // namespace storage
