#include "platform/services/file_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kRefusedCharacters = "<>:\"|?*";

// The part before the first dot, which alone makes a device name: "con.qrv"
// and "CON .txt" name the console all the same, as trailing blanks of that
// part are dropped too.
std::string DeviceStem(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::toupper(c); });
  return stem;
}

bool IsDeviceName(const std::string& stem) {
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
  const bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
  return numbered && stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> WindowsFileNameRefusal(std::string_view name) {
  if (name.find_first_of(kRefusedCharacters) != std::string_view::npos)
    return "cannot contain \"<\", \">\", \":\", \"\"\", \"|\", \"?\" or \"*\"";
  if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return "cannot end with a dot or a space";
  if (const std::string stem = DeviceStem(name); IsDeviceName(stem))
    return "cannot be \"" + std::string(name.substr(0, name.find('.'))) + "\", a name Windows keeps for a device";
  return std::nullopt;
}

}  // namespace platform
