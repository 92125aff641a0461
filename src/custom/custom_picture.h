#pragma once
// Reading the user's picture files from the custom folder. Anything may
// stand there under a picture's name: another kind of file, a truncated
// one, a header that declares a huge picture, a folder, a pipe or a link to
// nowhere. Each read either gives a 32 x 32 PNG picture or says in one line
// why not, without reading more than a small picture can hold and without
// waiting on anything that is not a plain file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace custom {

inline constexpr int kCustomPictureSide = 32;
// Far above what a 32 x 32 PNG takes, even with an editor's extra chunks.
inline constexpr std::uintmax_t kMaxPictureFileBytes = 1 << 20;

struct PictureSize {
  std::uint32_t width = 0, height = 0;
};

struct CustomPicture {
  std::vector<std::uint8_t> bytes;  // the file exactly as stored
  platform::Bitmap image;
};

// The bytes of a plain file of at most kMaxPictureFileBytes; otherwise
// nothing, with the reason in `why`.
std::optional<std::vector<std::uint8_t>> ConvertImageToByteArray(const std::filesystem::path& imagePath, std::string* why);

// The size a PNG's header declares, read without decoding; nothing when the
// bytes do not begin as a PNG.
std::optional<PictureSize> DeclaredPngSize(std::span<const std::uint8_t> bytes);

// The picture of `file` if it is a PNG of exactly 32 x 32 pixels that
// decodes whole; otherwise nothing, with the reason in `why`.
std::optional<CustomPicture> ReadCustomPicture(const std::filesystem::path& file, std::string* why);

}  // namespace custom
