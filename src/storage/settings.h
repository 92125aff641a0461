#pragma once
#include <string_view>

namespace storage {

struct Settings {
  // Every world file and restore point ends with it; world searches use "*" + extension.
  static constexpr std::string_view extension = ".qrv";
};

}  // namespace storage
