#pragma once
// A resource root of its own for one test, holding only the pictures the
// test puts there, so each test shows exactly the art its case needs.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "support/environment.h"

namespace placement::testing {

inline std::vector<std::uint8_t> PngBytes(int width, int height, platform::Rgba8 colour = {200, 120, 40, 255}) {
  return platform::EncodeImage(platform::Bitmap(width, height, colour), platform::ImageFormat::Png);
}

class TestPictures {
 public:
  TestPictures() {
    root_ = testsupport::MakeTempFolder("qt-pictures");
    platform::Resources::SetRoot(root_);
  }
  ~TestPictures() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TestPictures(const TestPictures&) = delete;
  TestPictures& operator=(const TestPictures&) = delete;

  // Writes the picture of resource `path` ("Planner/Blocks/Soil Block").
  void Add(const std::string& path, int width = 32, int height = 32) {
    auto file = root_ / (path + ".png");
    std::filesystem::create_directories(file.parent_path());
    auto bytes = PngBytes(width, height);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    platform::Resources::ClearCache();
  }
  void AddAll(std::initializer_list<const char*> paths) {
    for (const char* path : paths) Add(path);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace placement::testing
