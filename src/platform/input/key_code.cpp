/*
 * Turns key codes into names and back through one compile-time table, indexed by the code's value
 * and generated from the same list as the enum.
 */
#include "platform/input/key_code.h"

#include <array>

namespace platform {
namespace {

constexpr std::array<std::string_view, static_cast<int>(KeyCode::Count)> kNames = {
#define QT_KEY_NAME(name) #name,
    QT_KEY_CODES(QT_KEY_NAME)
#undef QT_KEY_NAME
};

constexpr auto MakeAll() {
  std::array<KeyCode, static_cast<int>(KeyCode::Count)> all{};
  for (int i = 0; i < static_cast<int>(KeyCode::Count); ++i) all[i] = static_cast<KeyCode>(i);
  return all;
}
constexpr auto kAll = MakeAll();

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  auto i = static_cast<std::size_t>(key);
  // Count, or a negative value that the cast turns into a huge index, gives an empty view.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  // The match is exact, including case.
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  return std::nullopt;
}

std::span<const KeyCode> AllKeyCodes() { return kAll; }

}  // namespace platform
