/*
 * Turns a path into checked picture bytes and decoded pixels, in steps that go from cheap to
 * costly: file kind, file size, content, declared picture size, and last the decode.
 * ReadCustomPicture runs the chain and the first step that fails ends it, leaving its reason in
 * `why` unless that is null. The reasons are worded to follow a subject, as in "is not a plain
 * file".
 */
#include "custom/custom_picture.h"

#include <array>
#include <system_error>

#include "platform/services/atomic_file.h"
#include "platform/render/image_file.h"

namespace custom {
namespace {

namespace fs = std::filesystem;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Signature, then the first chunk's length and type, then its width and height.
constexpr std::size_t kHeaderTypeAt = 12;
constexpr std::size_t kHeaderWidthAt = 16;
// Width fills bytes 16 to 19 and height 20 to 23, so 24 bytes are enough to read the declared
// size.
constexpr std::size_t kHeaderEnd = 24;

// The caller must ensure that at + 3 lies inside the span. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 | std::uint32_t(bytes[at + 2]) << 8 |
         std::uint32_t(bytes[at + 3]);
}

std::string SizeText(PictureSize size) { return std::to_string(size.width) + " x " + std::to_string(size.height); }

void Say(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ConvertImageToByteArray(const fs::path& imagePath, std::string* why) {
  std::error_code ec;
  const fs::file_status status = fs::status(imagePath, ec);
  if (ec) {
    Say(why, "cannot be read: " + ec.message());
    return std::nullopt;
  }
  // The kind is settled before the file is opened, since opening a pipe could wait for its other
  // end. Links are followed, so a link to a plain file passes.
  if (!fs::is_regular_file(status)) {
    Say(why, "is not a plain file");
    return std::nullopt;
  }
  const std::uintmax_t size = fs::file_size(imagePath, ec);
  if (ec) {
    Say(why, "cannot be read: " + ec.message());
    return std::nullopt;
  }
  // Tested before ReadFile, so a huge file is refused without being loaded; exactly 1048576 bytes
  // still pass.
  if (size > kMaxPictureFileBytes) {
    Say(why, "is " + std::to_string(size) + " bytes, too big for a 32 x 32 picture");
    return std::nullopt;
  }
  std::string error;
  auto bytes = platform::ReadFile(imagePath, &error);
  if (!bytes) Say(why, "cannot be read: " + error);
  return bytes;
}

std::optional<PictureSize> DeclaredPngSize(std::span<const std::uint8_t> bytes) {
  // Guards the fixed indexes below and std::equal, which is given no end for `bytes`.
  if (bytes.size() < kHeaderEnd) return std::nullopt;
  if (!std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) return std::nullopt;
  if (bytes[kHeaderTypeAt] != 'I' || bytes[kHeaderTypeAt + 1] != 'H' || bytes[kHeaderTypeAt + 2] != 'D' ||
      bytes[kHeaderTypeAt + 3] != 'R')
    return std::nullopt;
  return PictureSize{BigEndian32(bytes, kHeaderWidthAt), BigEndian32(bytes, kHeaderWidthAt + 4)};
}

std::optional<CustomPicture> ReadCustomPicture(const fs::path& file, std::string* why) {
  auto bytes = ConvertImageToByteArray(file, why);
  if (!bytes) return std::nullopt;
  const auto declared = DeclaredPngSize(*bytes);
  if (!declared) {
    Say(why, "is not a PNG picture");
    return std::nullopt;
  }
  // A small file can declare 60000 x 60000 pixels; testing the header refuses it before the
  // decoder has to make room for them.
  if (declared->width != kCustomPictureSide || declared->height != kCustomPictureSide) {
    Say(why, "is " + SizeText(*declared) + " pixels, not 32 x 32");
    return std::nullopt;
  }
  std::string error;
  auto image = platform::DecodeImage(*bytes, &error);
  if (!image) {
    Say(why, "cannot be decoded: " + error);
    return std::nullopt;
  }
  if (image->width() != kCustomPictureSide || image->height() != kCustomPictureSide) {
    Say(why, "decodes to " + SizeText({std::uint32_t(image->width()), std::uint32_t(image->height())}) +
                 " pixels, not 32 x 32");
    return std::nullopt;
  }
  return CustomPicture{std::move(*bytes), std::move(*image)};
}

}  // namespace custom
