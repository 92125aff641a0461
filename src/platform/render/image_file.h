#pragma once
// Picture files in memory: PNG, JPEG, binary PPM and raw RGB bytes.
//
// Bitmaps keep their bottom row first (y up) while PNG, JPEG and PPM files
// store the top row first, so every codec here flips rows on the way in and
// out. Raw bytes are the exception: they are the 24-bit RGB buffer exactly as
// a render read-back holds it, bottom row first, with no header (the reader
// has to know the size).
//
// Decoders treat every size in a file as untrusted: pictures wider or taller
// than kMaxImageSide, or with more than kMaxImagePixels pixels, are refused
// before any pixel memory is reserved, and truncated or malformed data gives
// an error message instead of a picture.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/picture_scale.h"

namespace platform {

// Numbered as the world picture's format setting stores them.
enum class ImageFormat { Raw = 0, Jpg = 1, Png = 2, Ppm = 3 };

inline constexpr int kMaxImageSide = 16384;
inline constexpr std::int64_t kMaxImagePixels = 64ll * 1024 * 1024;
// Decoding to fit a box holds a picture whole only when it cannot be reduced
// as it is read (an interlaced PNG, a JPEG or PPM): at most this many
// pixels (16 MB), so a small file that declares a huge picture costs
// nothing but its refusal.
inline constexpr std::int64_t kMostPixelsHeldWhileFitting = 2048ll * 2048;

struct ImageEncodeOptions {
  // zlib level 0..9; low levels keep world saves quick.
  int pngCompression = 2;
  // PNG row filters suit photographs. Renders of nearest-neighbour pixel
  // art repeat runs of pixels exactly, which zlib matches as they are and
  // filters break: without them a full world's picture comes out smaller
  // at every level, and at level 6 in less than half the time.
  bool pngRowFilters = false;
  // False writes 24-bit PNG (every alpha is dropped), as render read-backs need.
  bool pngAlpha = true;
  // 1..100.
  int jpegQuality = 90;
};

// Encodes a picture. Alpha survives only in PNG; the other formats keep RGB.
// An empty bitmap encodes to no bytes.
std::vector<std::uint8_t> EncodeImage(const Bitmap& image, ImageFormat format, const ImageEncodeOptions& options = {});

// The "P6\n{w} {h}\n255\n" header of a binary PPM file.
std::string PpmHeader(int width, int height);

// Decodes PNG, JPEG or binary PPM, told apart by their first bytes. On failure
// returns nothing and, if `error` is given, a one-line reason. A picture
// wider or taller than `maxSide` is refused before its pixels are decoded.
std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                  int maxSide = kMaxImageSide);

// Decodes as DecodeImage does and reduces the picture to fit `box` as
// ScaleDownToFit does, with the same pixels. A PNG that is not interlaced
// is reduced row by row as it is decoded, never held at its full size;
// of the common kinds (see png_rows.h) its inflated image data, at most
// 16 MB, is held while the rows are read. A picture that would be held
// whole is refused, before its pixels are decoded, past
// kMostPixelsHeldWhileFitting.
std::optional<Bitmap> DecodeImageToFit(std::span<const std::uint8_t> bytes, PixelSize box, std::string* error = nullptr);
// The same, using the bytes' own memory while it decodes (a PNG's image
// data is joined there rather than in a copy); they hold what they held
// when it returns.
std::optional<Bitmap> DecodeImageToFitInPlace(std::span<std::uint8_t> bytes, PixelSize box,
                                              std::string* error = nullptr);

// Reads raw RGB bytes of a known size back into an opaque picture.
std::optional<Bitmap> DecodeRawRgb(std::span<const std::uint8_t> bytes, int width, int height,
                                   std::string* error = nullptr);

// Lower-case file extension of a format without the dot: "raw", "jpg", "png", "ppm".
const char* ImageFormatExtension(ImageFormat format);

}  // namespace platform
