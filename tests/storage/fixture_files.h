/*
 * Builds paths in the worlds folder under QT_FIXTURES_DIR, a string macro that the build must
 * define, and reads whole files from there. Both readers open in binary mode, so line endings and
 * byte values arrive unchanged.
 */
#pragma once
// The reference worlds made outside the project, read where they lie.
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace storage::fixtures {

// Every NAME.qrv beside its NAME.json.
inline constexpr std::array<std::string_view, 5> kWorldFixtures = {"empty", "example", "capacity300", "full",
                                                                   "converted"};

inline std::filesystem::path FixturePath(std::string_view fileName) {
  return std::filesystem::path(QT_FIXTURES_DIR) / "worlds" / fileName;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<std::uint8_t> ReadFixtureBytes(std::string_view fileName) {
  std::ifstream in(FixturePath(fileName), std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline std::string ReadFixtureText(std::string_view fileName) {
  std::ifstream in(FixturePath(fileName), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace storage::fixtures
