#pragma once
// Small picture files made by the test in a folder of its own, and the log
// lines written meanwhile.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "placement/test_pictures.h"
#include "platform/render/bitmap.h"
#include "platform/base/log.h"

namespace custom::testing {

inline constexpr platform::Rgba8 kRed{220, 40, 40, 255}, kGreen{40, 200, 60, 255}, kBlue{40, 60, 220, 255},
    kCyan{40, 220, 220, 255}, kYellow{230, 220, 40, 255};

inline std::vector<std::uint8_t> Png(int width, int height, platform::Rgba8 colour = kRed) {
  return placement::testing::PngBytes(width, height, colour);
}

inline void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The lines of the platform log while it lives.
class LogLines {
 public:
  LogLines() {
    platform::Log::SetSink([this](const std::string&, const std::string& line) { lines.push_back(line); });
  }
  ~LogLines() { platform::Log::SetSink(nullptr); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int CountMentioning(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
  }

  std::vector<std::string> lines;
};

}  // namespace custom::testing
