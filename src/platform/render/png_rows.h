#pragma once
// The quick way through the PNG files met most often, those the app writes
// itself: 8 bits per channel, RGB or RGBA, not interlaced. libdeflate
// inflates their image data in one go, two to three times as fast as the
// zlib stream libpng reads it through, and the rows are unfiltered here.
//
// Every other PNG is left to libpng, and so is any file whose chunks could
// mean other pixels (a transparent colour, a palette, a critical chunk not
// known here) or are damaged: cut short, longer than the file, failing
// their CRC, or image data that does not make the picture. libpng then
// reads the file or reports the damage in its own words, as it always has,
// so both ways give the same pixels and errors.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/render/picture_scale.h"

namespace platform {

// Above this the image data is not inflated whole: a picture that large
// is read a row at a time by libpng, so decoding it to fit a small box
// still holds next to nothing.
inline constexpr std::size_t kMostInflatedPngBytes = 16 * 1024 * 1024;

// A PNG file the quick way takes.
struct PlainPng {
  // As the IHDR claims it: the caller decides whether it is too large.
  PixelSize size;
  int channels = 0;  // 3 for RGB, 4 for RGBA
  // The data of the IDAT chunks in file order, together one zlib stream.
  std::vector<std::span<const std::uint8_t>> imageData;
};

// The file as the quick way takes it; nothing when libpng is to read it.
std::optional<PlainPng> FindPlainPng(std::span<const std::uint8_t> file);

// Inflates the image data, undoes every row's filter and hands the rows to
// `row` as RGBA pixels, top row first; false once the data turns out not to
// make the picture (damaged, too short or too long, a filter type the format
// does not define), which is then for libpng to read or refuse. The
// inflated data lives only as long as the call.
//
// The data of the chunks is joined into one stream for the inflater: in a
// copy, or, given `file` (the very bytes `png` was found in, writable), in
// the file's own memory. The chunks' data is then moved together there and
// the bytes between them kept aside; the file is put back byte for byte
// before the call returns, so a list reading many worlds at once holds each
// one's image data once.
bool ReadPlainPngRows(const PlainPng& png, const std::function<void(const Rgba8*)>& row,
                      std::span<std::uint8_t> file = {});

}  // namespace platform
