/*
 * Checks the encoding of bitmaps to PNG, JPEG, PPM and raw RGB and their decoding, whole, scaled
 * to a box, or in place within a larger buffer. Pictures come from Gradient or Noise. Files come
 * from EncodeImage, from libpng's writer through PlanOf and WritePng, or are put together chunk by
 * chunk from ZlibStream and UnfilteredLines, so that size, data and checksums can be made to
 * disagree. Bitmaps keep their bottom row at y = 0 while PNG and PPM store the top row first, so
 * the helpers and several checks turn the rows over. FindPlainPng tells which files take the quick
 * way and which are left to libpng.
 */
#include "platform/render/image_file.h"

#include <gtest/gtest.h>
#include <libdeflate.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/render/png_rows.h"
#include "support/png_by_hand.h"

using platform::Bitmap;
using platform::DecodeImage;
using platform::EncodeImage;
using platform::ImageFormat;
using platform::Rgba8;

namespace {

using Bytes = std::vector<std::uint8_t>;
using testsupport::AppendChunk;
using testsupport::PngClaiming;
using testsupport::PngHeaderClaiming;

// Every pixel different, alpha included, so a lost or swapped row shows.
Bitmap Gradient(int width, int height) {
  Bitmap image(width, height);
  // The colour sums wrap modulo 256 in the casts. Alpha stays within 40 to 239, never 255, so a
  // decoder that keeps alpha where it should be dropped, or the reverse, cannot match the expected
  // picture by luck.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = {std::uint8_t(x * 37 + y), std::uint8_t(y * 53 + 7), std::uint8_t((x ^ y) * 11),
                        std::uint8_t(40 + (x + y * width) % 200)};
  return image;
}

// Pixels of no pattern, so every branch of a row filter's predictor is met.
Bitmap Noise(int width, int height) {
  Bitmap image(width, height);
  // The fixed seed gives the same picture on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (Rgba8& pixel : image.pixels()) {
    // The arithmetic wraps modulo 2^32. The lowest bits of such a generator repeat after few
    // steps, so the bytes are taken from bit 4 upwards.
    state = state * 1664525u + 1013904223u;
    pixel = {std::uint8_t(state >> 24), std::uint8_t(state >> 16), std::uint8_t(state >> 8), std::uint8_t(state >> 4)};
  }
  return image;
}

// Takes the bitmap by value, so the caller's picture keeps its own alpha and can still be
// compared.
Bitmap Opaque(Bitmap image) {
  for (Rgba8& p : image.pixels()) p.a = 255;
  return image;
}

// Writes a PNG with libpng's own low-level writer, so the decoder is checked
// against files it did not produce. Samples are given top row first, packed
// as the colour type and depth store them.
struct PngPlan {
  // The test cases fill this struct by position, so the order of the fields matters. The defaults
  // let a plan name only its first four values and set the rest later.
  int width, height, colorType, bitDepth;
  bool interlaced = false;
  std::vector<png_color> palette = {};
  std::vector<png_byte> paletteAlpha = {};
  std::vector<Bytes> rows = {};
  std::optional<png_color_16> transparentColour = {};
  std::optional<int> rowFilters = {};  // libpng's own choice when not given
};

void Append(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the one WritePng hands to png_set_write_fn, so `out` there must outlive all
  // writing.
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// The plan is a copy because libpng takes pointers to rows that are not const. It also keeps the
// rows alive until png_write_image has read them.
Bytes WritePng(PngPlan plan) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng reports an error by jumping back here. A plan it cannot
  // write is a mistake in the test itself, so the program stops instead of returning half a file.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, Append, nullptr);
  // The header comes first, since libpng judges the palette, transparency and filters against the
  // colour type and depth. png_write_info then writes out what has been set, so the optional parts
  // must be set before it.
  png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth, plan.colorType,
               plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!plan.palette.empty()) png_set_PLTE(png, info, plan.palette.data(), int(plan.palette.size()));
  // The list may be shorter than the palette, and the entries without an alpha are opaque: {0,
  // 128} for three colours gives alphas 0, 128 and 255.
  if (!plan.paletteAlpha.empty())
    png_set_tRNS(png, info, plan.paletteAlpha.data(), int(plan.paletteAlpha.size()), nullptr);
  if (plan.transparentColour) png_set_tRNS(png, info, nullptr, 0, &*plan.transparentColour);
  if (plan.rowFilters) png_set_filter(png, 0, *plan.rowFilters);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  // One pointer per row, top row first. png_write_image makes the seven Adam7 passes itself when
  // the plan is interlaced, so rows are given whole in either case.
  for (Bytes& row : plan.rows) rows.push_back(row.data());
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The same with the image data split over IDAT chunks of `chunkBytes`
// each, as libpng writes its own.
Bytes PngClaimingInChunks(std::uint32_t width, std::uint32_t height, const Bytes& imageData, std::size_t chunkBytes) {
  Bytes file = PngHeaderClaiming(width, height);
  // The last chunk takes what is left: 2500 bytes in chunks of 1000 give 1000, 1000 and 500.
  // `chunkBytes` must not be 0, or the loop would not advance.
  for (std::size_t at = 0; at < imageData.size(); at += chunkBytes) {
    const auto from = imageData.begin() + std::ptrdiff_t(at);
    AppendChunk(file, "IDAT", Bytes(from, from + std::ptrdiff_t(std::min(chunkBytes, imageData.size() - at))));
  }
  AppendChunk(file, "IEND", {});
  return file;
}

Bytes ZlibStream(const Bytes& data) {
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  // The buffer starts at the largest size the compressor can need, so the compression cannot fail
  // for want of room. It is then cut to the number of bytes really written.
  Bytes stream(libdeflate_zlib_compress_bound(compressor, data.size()));
  stream.resize(libdeflate_zlib_compress(compressor, data.data(), data.size(), stream.data(), stream.size()));
  libdeflate_free_compressor(compressor);
  return stream;
}

// The lines of image data of an RGBA picture, each with filter type 0.
Bytes UnfilteredLines(const Bitmap& picture) {
  Bytes lines;
  // Starts from the highest y, which is the top of the picture and the first line of a PNG. A 7 by
  // 5 picture gives 5 lines of 1 + 7 * 4 = 29 bytes, 145 in all.
  for (int y = picture.height() - 1; y >= 0; --y) {
    lines.push_back(0);
    // Reading the pixels as bytes relies on Rgba8 being four bytes in the order r, g, b, a without
    // padding.
    const auto* row = reinterpret_cast<const std::uint8_t*>(picture.data() + std::size_t(y) * picture.width());
    lines.insert(lines.end(), row, row + std::size_t(picture.width()) * 4);
  }
  return lines;
}

Bytes FromText(const std::string& text) { return Bytes(text.begin(), text.end()); }

}  // namespace

TEST(ImageFile, PngKeepsEveryPixelAndAlpha) {
  const Bitmap image = Gradient(13, 7);
  const auto decoded = DecodeImage(EncodeImage(image, ImageFormat::Png));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, image);
}

TEST(ImageFile, PngWithoutAlphaIsOpaqueRgb) {
  const Bitmap image = Gradient(9, 5);
  const Bytes bytes = EncodeImage(image, ImageFormat::Png, {.pngAlpha = false});
  // The signature takes 8 bytes, the chunk's length and type 4 each, and width and height 4 each.
  // That puts the bit depth at byte 24 and the colour type at byte 25.
  ASSERT_GT(bytes.size(), 26u);
  EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB);  // colour type byte of IHDR
  const auto decoded = DecodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, Opaque(image));
}

TEST(ImageFile, PngCompressionLevelsAllDecodeToTheSamePicture) {
  const Bitmap image = Gradient(40, 30);
  for (int level : {0, 1, 9}) {
    const auto decoded = DecodeImage(EncodeImage(image, ImageFormat::Png, {.pngCompression = level}));
    ASSERT_TRUE(decoded) << level;
    EXPECT_EQ(*decoded, image) << level;
  }
}

TEST(ImageFile, PngFileStoresTheTopRowFirst) {
  Bitmap image(2, 2, {0, 0, 255, 255});
  image.at(0, 1) = {255, 0, 0, 255};  // top left, as the bitmap is y up
  const Bytes bytes = EncodeImage(image, ImageFormat::Png);
  // Read with libpng instead of DecodeImage: an encoder and a decoder that both turned the rows
  // the wrong way would cancel out in a round trip.
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size()));
  // The format is set between the two read calls, and PNG_IMAGE_SIZE depends on it, so the buffer
  // can only be sized after this line. The stride of 0 below means rows packed without gaps, top
  // row first.
  reader.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reader));
  ASSERT_TRUE(png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(pixels[0], 255);  // first pixel of the file is red
  EXPECT_EQ(pixels[2], 0);
}

// Only the top row is compared, so a case with more rows, such as the interlaced one, lists just
// its first.
struct ColorTypeCase {
  const char* name;
  PngPlan plan;
  std::vector<Rgba8> expectedTopRow;
};

class PngColorTypes : public testing::TestWithParam<ColorTypeCase> {};

TEST_P(PngColorTypes, DecodeToRgba8) {
  const ColorTypeCase& c = GetParam();
  const auto decoded = DecodeImage(WritePng(c.plan));
  ASSERT_TRUE(decoded) << c.name;
  ASSERT_EQ(decoded->width(), c.plan.width);
  ASSERT_EQ(decoded->height(), c.plan.height);
  // The asserts on the size come first so that neither the bitmap nor the expected row is read out
  // of range. The file's first row is found at y = height - 1.
  for (int x = 0; x < c.plan.width; ++x)
    EXPECT_EQ(decoded->at(x, c.plan.height - 1), c.expectedTopRow[x]) << c.name << " x=" << x;
}

// Samples under 8 bits are packed from the high bits down: 0b10100000 gives white, black, white
// and then black to the end, and 0x10 at 4 bits gives palette index 1, then 0. Samples of 16 bits
// are stored high byte first and come down to 8: 0x8000 becomes 128 and 0x4000 becomes 64. In the
// transparent colour the first field is a palette index and the last a grey value, so {0, 10, 20,
// 30, 0} names RGB 10, 20, 30. That pixel keeps its colour and gets alpha 0.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, PngColorTypes,
    testing::Values(
        ColorTypeCase{"gray8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {{0, 200}}}, {{0, 0, 0, 255}, {200, 200, 200, 255}}},
        ColorTypeCase{"gray1", {8, 1, PNG_COLOR_TYPE_GRAY, 1, false, {}, {}, {{0b10100000}}},
                      {{255, 255, 255, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}, {0, 0, 0, 255},
                       {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 255}}},
        ColorTypeCase{"gray-alpha", {1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {}, {}, {{90, 30}}}, {{90, 90, 90, 30}}},
        ColorTypeCase{"rgb16", {1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, {{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00}}},
                      {{255, 128, 0, 255}}},
        ColorTypeCase{"rgba16", {1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 16, false, {}, {}, {{0, 0, 0xFF, 0xFF, 0, 0, 0x40, 0}}},
                      {{0, 255, 0, 64}}},
        ColorTypeCase{"palette-with-transparency",
                      {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {0, 128}, {{0, 1, 2}}},
                      {{10, 20, 30, 0}, {40, 50, 60, 128}, {70, 80, 90, 255}}},
        ColorTypeCase{"palette4", {2, 1, PNG_COLOR_TYPE_PALETTE, 4, false, {{1, 2, 3}, {4, 5, 6}}, {}, {{0x10}}},
                      {{4, 5, 6, 255}, {1, 2, 3, 255}}},
        ColorTypeCase{"rgb-with-transparent-colour",
                      {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {{10, 20, 30, 40, 50, 60}}, png_color_16{0, 10, 20, 30, 0}},
                      {{10, 20, 30, 0}, {40, 50, 60, 255}}},
        ColorTypeCase{"interlaced-rgb",
                      {3, 2, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                      {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}}),
    [](const testing::TestParamInfo<ColorTypeCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "gray-alpha"
      // becomes "gray_alpha". The results must also differ from one another.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST(ImageFile, JpegRoundTripIsCloseAndOpaque) {
  // The colours rise evenly, to 248 across and 240 upwards, without wrapping, so the loss stays
  // small. The alpha of 10 has no place in a JPEG and must come back as 255.
  Bitmap image(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) image.at(x, y) = {std::uint8_t(x * 8), std::uint8_t(y * 16), 128, 10};
  const Bytes bytes = EncodeImage(image, ImageFormat::Jpg, {.jpegQuality = 95});
  ASSERT_GE(bytes.size(), 3u);
  // A JPEG file begins with the start-of-image marker FF D8.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);
  const auto decoded = DecodeImage(bytes);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width(), 32);
  ASSERT_EQ(decoded->height(), 16);
  int worst = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const Rgba8 a = image.at(x, y), b = decoded->at(x, y);
      // The samples are promoted to int before the subtraction, so a difference below zero does
      // not wrap. The largest error over the three colour channels is kept and judged once after
      // the loop.
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      EXPECT_EQ(b.a, 255);
    }
  EXPECT_LE(worst, 12);
}

TEST(ImageFile, JpegQualityChangesTheSize) {
  const Bitmap image = Gradient(64, 64);
  EXPECT_LT(EncodeImage(image, ImageFormat::Jpg, {.jpegQuality = 10}).size(),
            EncodeImage(image, ImageFormat::Jpg, {.jpegQuality = 100}).size());
}

TEST(ImageFile, PpmHeaderIsExact) {
  const Bitmap image = Gradient(3, 2);
  const Bytes bytes = EncodeImage(image, ImageFormat::Ppm);
  const std::string header = "P6\n3 2\n255\n";
  // Three bytes a pixel follow the header without padding: 11 + 3 * 2 * 3 = 29 bytes.
  ASSERT_EQ(bytes.size(), header.size() + 3 * 2 * 3);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
  EXPECT_EQ(platform::PpmHeader(2880, 2160), "P6\n2880 2160\n255\n");
  // With a height of 2 the top row is y = 1, and the file must start with it.
  const Rgba8 topLeft = image.at(0, 1);
  EXPECT_EQ(bytes[header.size()], topLeft.r);
  EXPECT_EQ(bytes[header.size() + 1], topLeft.g);
  EXPECT_EQ(bytes[header.size() + 2], topLeft.b);
}

TEST(ImageFile, PpmRoundTripDropsAlpha) {
  const Bitmap image = Gradient(5, 4);
  const auto decoded = DecodeImage(EncodeImage(image, ImageFormat::Ppm));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, Opaque(image));
}

TEST(ImageFile, PpmAcceptsCommentsAndSmallSampleRanges) {
  Bytes bytes = FromText("P6 # made by hand\n1\t1\n15\n");
  // The header declares 15 as the largest sample, so samples are stretched to 255: 15 gives 255, 0
  // gives 0, and 5 gives 5 * 255 / 15 = 85.
  bytes.insert(bytes.end(), {15, 0, 5});
  const auto decoded = DecodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->at(0, 0), (Rgba8{255, 0, 85, 255}));
}

TEST(ImageFile, RawIsRgbBottomRowFirstWithoutHeader) {
  Bitmap image(2, 2, {0, 0, 0, 255});
  // Marks the bottom left pixel, which must come first, the reverse of the row order in PNG and
  // PPM. The data holds no size, so the decoder has to be told 2 by 2; the alpha of 4 is lost.
  image.at(0, 0) = {1, 2, 3, 4};
  const Bytes bytes = EncodeImage(image, ImageFormat::Raw);
  ASSERT_EQ(bytes.size(), 12u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 2);
  EXPECT_EQ(bytes[2], 3);
  const auto decoded = platform::DecodeRawRgb(bytes, 2, 2);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, Opaque(image));
}

TEST(ImageFile, RawOfTheWrongLengthIsRefused) {
  std::string error;
  // A 2 by 2 picture needs 2 * 2 * 3 = 12 bytes. The message has to give the length that was
  // found.
  EXPECT_FALSE(platform::DecodeRawRgb(Bytes(11), 2, 2, &error));
  EXPECT_NE(error.find("11 bytes"), std::string::npos);
}

TEST(ImageFile, EmptyBitmapEncodesToNothing) {
  // Each format returns no bytes at all, not a header for a picture without pixels.
  for (ImageFormat format : {ImageFormat::Raw, ImageFormat::Jpg, ImageFormat::Png, ImageFormat::Ppm})
    EXPECT_TRUE(EncodeImage(Bitmap(), format).empty());
}

TEST(ImageFile, ExtensionsAreLowerCaseFormatNames) {
  EXPECT_STREQ(platform::ImageFormatExtension(ImageFormat::Raw), "raw");
  EXPECT_STREQ(platform::ImageFormatExtension(ImageFormat::Jpg), "jpg");
  EXPECT_STREQ(platform::ImageFormatExtension(ImageFormat::Png), "png");
  EXPECT_STREQ(platform::ImageFormatExtension(ImageFormat::Ppm), "ppm");
}

TEST(ImageFile, EveryTruncationIsAnError) {
  for (ImageFormat format : {ImageFormat::Png, ImageFormat::Jpg, ImageFormat::Ppm}) {
    const Bytes whole = EncodeImage(Gradient(24, 24), format);
    // The cuts fall in different parts of a file: 8 bytes leave a PNG only its signature, while 20
    // leave the PPM its 13 byte header and 7 bytes of samples. Even the loss of the very last byte
    // must be noticed, though in a PNG that is only part of IEND's CRC.
    for (std::size_t length : {std::size_t(1), std::size_t(8), std::size_t(20), std::size_t(40), whole.size() / 2,
                               whole.size() - 1}) {
      std::string error;
      const Bytes cut(whole.begin(), whole.begin() + length);
      EXPECT_FALSE(DecodeImage(cut, &error)) << platform::ImageFormatExtension(format) << " cut to " << length;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ImageFile, GarbageIsAnError) {
  Bytes pngGarbage = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (int i = 0; i < 200; ++i) pngGarbage.push_back(std::uint8_t(i * 97 + 13));
  Bytes jpegGarbage = {0xFF, 0xD8, 0xFF};
  for (int i = 0; i < 200; ++i) jpegGarbage.push_back(std::uint8_t(i * 31 + 5));
  // The long inputs begin with a true PNG or JPEG signature, so they get past the choice of format
  // and must fail inside the decoder. "P62 2" lacks the space after the magic number. The last
  // input has just the 6 bytes that one pixel of 16-bit samples needs, so it is the sample range
  // that is refused, not the length.
  const std::vector<Bytes> inputs = {{},
                                     FromText("hello"),
                                     pngGarbage,
                                     jpegGarbage,
                                     FromText("P6\n"),
                                     FromText("P6\n2 x\n255\n"),
                                     FromText("P62 2\n255\n"),
                                     FromText("P6\n1 1\n65535\n\1\2\3\4\5\6")};
  for (const Bytes& input : inputs) {
    std::string error;
    EXPECT_FALSE(DecodeImage(input, &error)) << std::string(input.begin(), input.end());
    EXPECT_FALSE(error.empty());
  }
}

TEST(ImageFile, AbsurdSizesAreRefusedBeforeReadingPixels) {
  struct Case {
    Bytes bytes;
    const char* what;
  };
  // 8192 by 8193 is 67,117,056 pixels, one row more than 8192 squared, although neither side is
  // large by itself. 100000 by 100000 is 10^10, which does not fit in 32 bits, so the product must
  // not be taken in that width.
  const std::vector<Case> cases = {
      {PngHeaderClaiming(20000, 1), "PNG wider than the limit"},
      {PngHeaderClaiming(8192, 8193), "PNG with too many pixels"},
      {FromText("P6\n100000 100000\n255\n"), "PPM with a huge header"},
      {FromText("P6\n8192 8193\n255\n"), "PPM with too many pixels"},
      {FromText("P6\n0 5\n255\n"), "PPM without pixels"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeImage(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ImageFile, NoErrorTextIsNeededToFail) {
  EXPECT_FALSE(DecodeImage(FromText("nope")));
}

namespace {

// A picture for libpng's own writer, in RGBA or (its alpha dropped) RGB.
PngPlan PlanOf(const Bitmap& picture, int colorType) {
  PngPlan plan{picture.width(), picture.height(), colorType, 8};
  for (int line = 0; line < picture.height(); ++line) {
    Bytes& row = plan.rows.emplace_back();
    for (int x = 0; x < picture.width(); ++x) {
      const Rgba8 pixel = picture.at(x, picture.height() - 1 - line);
      row.insert(row.end(), {pixel.r, pixel.g, pixel.b});
      if (colorType == PNG_COLOR_TYPE_RGB_ALPHA) row.push_back(pixel.a);
    }
  }
  return plan;
}

Bytes InterlacedGradientPng(int width, int height) {
  PngPlan plan = PlanOf(Gradient(width, height), PNG_COLOR_TYPE_RGB_ALPHA);
  plan.interlaced = true;
  return WritePng(plan);
}

// The filter type of every row of a PNG the quick way takes, read from its
// image data inflated here.
std::set<int> RowFilterTypes(const Bytes& file) {
  // An empty set stands for a file the quick way refuses, and also for data that does not inflate.
  // A caller looking for a type in the set then fails in both cases.
  const auto png = platform::FindPlainPng(file);
  if (!png) return {};
  Bytes stream;
  // The zlib stream may be split between IDAT chunks at any byte, so the parts are joined in file
  // order before inflating.
  for (const auto& part : png->imageData) stream.insert(stream.end(), part.begin(), part.end());
  const std::size_t lineBytes = 1 + std::size_t(png->size.width) * std::size_t(png->channels);
  Bytes lines(lineBytes * std::size_t(png->size.height));
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  // With a null pointer for the output size, libdeflate reports success only if the data fills
  // `lines` exactly. A stream with too few or too many rows thus yields no types.
  const libdeflate_result result =
      libdeflate_zlib_decompress(inflater, stream.data(), stream.size(), lines.data(), lines.size(), nullptr);
  libdeflate_free_decompressor(inflater);
  std::set<int> types;
  if (result == LIBDEFLATE_SUCCESS)
    for (std::size_t at = 0; at < lines.size(); at += lineBytes) types.insert(lines[at]);
  return types;
}

}  // namespace

TEST(ImageFile, DecodingToFitGivesThePixelsOfDecodingAndThenFitting) {
  struct Case {
    const char* label;
    Bytes file;
    platform::PixelSize box;
  };
  // Decoding to fit may take different paths by kind of file, so the cases mix plain PNGs, an
  // interlaced one, other formats, a single row and a picture already smaller than its box.
  const Case cases[] = {
      {"png", EncodeImage(Gradient(143, 97), ImageFormat::Png), {40, 40}},
      {"png without alpha", EncodeImage(Gradient(143, 97), ImageFormat::Png, {.pngAlpha = false}), {23, 60}},
      {"png with row filters", EncodeImage(Gradient(143, 97), ImageFormat::Png, {.pngRowFilters = true}), {100, 96}},
      {"png of one row", EncodeImage(Gradient(300, 1), ImageFormat::Png), {7, 7}},
      {"png that fits", EncodeImage(Gradient(20, 10), ImageFormat::Png), {40, 40}},
      {"interlaced png", InterlacedGradientPng(61, 45), {16, 16}},
      {"jpeg", EncodeImage(Gradient(64, 48), ImageFormat::Jpg), {16, 16}},
      {"ppm", EncodeImage(Gradient(64, 48), ImageFormat::Ppm), {10, 30}},
  };
  for (const Case& c : cases) {
    const auto whole = DecodeImage(c.file);
    ASSERT_TRUE(whole) << c.label;
    const auto fitted = platform::DecodeImageToFit(c.file, c.box);
    ASSERT_TRUE(fitted) << c.label;
    EXPECT_EQ(*fitted, platform::ScaleDownToFit(*whole, c.box)) << c.label;
    // The size is checked against FitInside as well, since the comparison above would miss a wrong
    // size that both ways share. The extra parentheses keep the macro from splitting its argument
    // at the commas within the braces.
    EXPECT_EQ((platform::PixelSize{fitted->width(), fitted->height()}),
              platform::FitInside({whole->width(), whole->height()}, c.box))
        << c.label;
  }
}

TEST(ImageFile, DecodingToFitFailsAsDecodingDoes) {
  const Bytes whole = EncodeImage(Gradient(90, 70), ImageFormat::Png);
  for (std::size_t length : {std::size_t(0), std::size_t(8), std::size_t(40), whole.size() / 2, whole.size() - 1}) {
    std::string error;
    const Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(length));
    EXPECT_FALSE(platform::DecodeImageToFit(cut, {10, 10}, &error)) << "cut to " << length;
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(platform::DecodeImageToFit(PngHeaderClaiming(8192, 8193), {10, 10}));
}

TEST(ImageFile, EveryRowFilterDecodesToTheSamePixels) {
  struct Filter {
    const char* name;
    int mask;
    int type;
  };
  // `mask` is the bit that allows a filter in png_set_filter, while `type` is the byte found at
  // the start of a row in the file. libpng numbers the two differently.
  const Filter filters[] = {{"none", PNG_FILTER_NONE, PNG_FILTER_VALUE_NONE},
                            {"sub", PNG_FILTER_SUB, PNG_FILTER_VALUE_SUB},
                            {"up", PNG_FILTER_UP, PNG_FILTER_VALUE_UP},
                            {"average", PNG_FILTER_AVG, PNG_FILTER_VALUE_AVG},
                            {"paeth", PNG_FILTER_PAETH, PNG_FILTER_VALUE_PAETH}};
  // The picture is 61 by 37, so the first box forces scaling down and the second does not.
  const platform::PixelSize smaller{20, 20}, larger{100, 100};
  for (const int colorType : {PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA}) {
    // An RGB file holds no alpha and decodes as opaque, so the picture it is compared with must be
    // opaque too.
    const Bitmap picture = colorType == PNG_COLOR_TYPE_RGB ? Opaque(Noise(61, 37)) : Noise(61, 37);
    for (const Filter& filter : filters) {
      PngPlan plan = PlanOf(picture, colorType);
      plan.rowFilters = filter.mask;
      const Bytes file = WritePng(plan);
      const std::string label = std::string(filter.name) + (colorType == PNG_COLOR_TYPE_RGB ? " rgb" : " rgba");
      ASSERT_TRUE(platform::FindPlainPng(file)) << label;
      // Makes sure the filter under test really occurs in the file; without this the pixels could
      // match while its code was never run. Other types may occur beside it.
      EXPECT_TRUE(RowFilterTypes(file).contains(filter.type)) << label;
      const auto whole = DecodeImage(file);
      ASSERT_TRUE(whole) << label;
      EXPECT_EQ(*whole, picture) << label;
      for (const platform::PixelSize box : {smaller, larger}) {
        const auto fitted = platform::DecodeImageToFit(file, box);
        ASSERT_TRUE(fitted) << label << " in " << box.width;
        EXPECT_EQ(*fitted, platform::ScaleDownToFit(picture, box)) << label << " in " << box.width;
      }
    }
  }
}

TEST(ImageFile, TheQuickWayTakesOnlyEightBitRgbAndRgbaInOrder) {
  PngPlan palette{2, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {{1, 2, 3}, {4, 5, 6}}, {}, {{0, 1}}};
  PngPlan transparent = PlanOf(Gradient(4, 3), PNG_COLOR_TYPE_RGB);
  transparent.transparentColour = png_color_16{0, 1, 2, 3, 0};
  PngPlan deep{1, 1, PNG_COLOR_TYPE_RGB, 16, false, {}, {}, {{1, 2, 3, 4, 5, 6}}};
  const Bytes app = EncodeImage(Gradient(30, 20), ImageFormat::Png);
  // Rows of 1023 RGBA pixels: 4099 of them inflate to just under 16 MB.
  const Bytes anyData = ZlibStream({0});
  struct Case {
    const char* label;
    Bytes file;
    bool taken;
  };
  // A line of 1023 RGBA pixels is 4093 bytes, so 4099 lines take 16,777,207 bytes, 9 short of 16 *
  // 1024 * 1024, and one more line goes past it. The image data in both files holds a single byte,
  // so the answer rests on the claimed size and not on inflating. An IEND chunk is 12 bytes
  // (length, type and CRC, with no data), which is what the last case cuts off.
  const Case cases[] = {
      {"the app's RGBA", app, true},
      {"the app's RGB", EncodeImage(Gradient(30, 20), ImageFormat::Png, {.pngAlpha = false}), true},
      {"libpng's own filtering", WritePng(PlanOf(Gradient(30, 20), PNG_COLOR_TYPE_RGB)), true},
      {"largest inflated size", PngClaiming(1023, 4099, anyData), true},
      {"one row more", PngClaiming(1023, 4100, anyData), false},
      {"palette", WritePng(palette), false},
      {"grey", WritePng({1, 1, PNG_COLOR_TYPE_GRAY, 8, false, {}, {}, {{7}}}), false},
      {"16 bits", WritePng(deep), false},
      {"interlaced", InterlacedGradientPng(5, 5), false},
      {"transparent colour", WritePng(transparent), false},
      {"no IEND", Bytes(app.begin(), app.end() - 12), false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::FindPlainPng(c.file).has_value(), c.taken) << c.label;
}

// Damaged image data in a file the quick way takes is handed to libpng,
// which refuses it in its own words, whether decoded whole or to fit.
TEST(ImageFile, DamagedImageDataIsAnErrorOnEitherWay) {
  const Bitmap picture = Gradient(7, 5);
  const Bytes lines = UnfilteredLines(picture);
  const std::size_t lineBytes = 1 + 7 * 4;
  const Bytes good = PngClaiming(7, 5, ZlibStream(lines));
  // The undamaged file must take the quick way and decode correctly, or the failures below would
  // prove nothing about the damage.
  ASSERT_TRUE(platform::FindPlainPng(good));
  const auto decoded = DecodeImage(good);
  ASSERT_TRUE(decoded) << "the hand-made file itself";
  ASSERT_EQ(*decoded, picture);

  Bytes unknownFilter = lines;
  // Byte 58 is the filter type of the third line. PNG defines types 0 to 4, so 5 is the first
  // unknown one.
  unknownFilter[2 * lineBytes] = 5;
  Bytes wrongChecksum = ZlibStream(lines);
  // A zlib stream ends with its Adler-32, so this spoils the checksum and leaves the compressed
  // data as it was.
  wrongChecksum.back() ^= 1;
  Bytes badCrc = good;
  // The last 12 bytes of the file are the IEND chunk, which puts the end of the IDAT's CRC 13 from
  // the end.
  badCrc[badCrc.size() - 13] ^= 1;  // the last byte of the IDAT's CRC
  struct Case {
    const char* label;
    Bytes file;
    bool quickWay;
    const char* reason;
  };
  // `quickWay` says whether FindPlainPng accepts the file, not whether it decodes: the damage in
  // an accepted file is only found later. In the corrupt stream 78 01 is a valid zlib header and
  // the next byte selects block type 3, which deflate reserves. The picture 20000 wide gets its
  // full 1 + 20000 * 4 = 80001 bytes, so only its width is wrong. Cutting 20 bytes removes IEND,
  // the IDAT's CRC and the last 4 bytes of image data.
  const Case cases[] = {
      {"a row short", PngClaiming(7, 5, ZlibStream(Bytes(lines.begin(), lines.end() - lineBytes))), true, "Not enough image data"},
      {"a byte short", PngClaiming(7, 5, ZlibStream(Bytes(lines.begin(), lines.end() - 1))), true, "Not enough image data"},
      {"a corrupt stream", PngClaiming(7, 5, {0x78, 0x01, 0xFF, 0xFF, 0x00, 0x00}), true, "invalid block type"},
      {"a wrong Adler-32", PngClaiming(7, 5, wrongChecksum), true, "incorrect data check"},
      {"an unknown row filter", PngClaiming(7, 5, ZlibStream(unknownFilter)), true, "bad adaptive filter value"},
      {"wider than the limit", PngClaiming(20000, 1, ZlibStream(Bytes(80001))), true, "too large"},
      {"too many pixels", PngClaiming(8192, 8193, ZlibStream(lines)), false, "too large"},
      {"an IDAT failing its CRC", badCrc, false, "CRC"},
      {"cut in the image data", Bytes(good.begin(), good.end() - 20), false, "ends early"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::FindPlainPng(c.file).has_value(), c.quickWay) << c.label;
    std::string error, fitError;
    EXPECT_FALSE(DecodeImage(c.file, &error)) << c.label;
    EXPECT_FALSE(platform::DecodeImageToFit(c.file, {3, 3}, &fitError)) << c.label;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    // Both ways of decoding must give the same text, so a caller sees one reason for one damaged
    // file.
    EXPECT_EQ(fitError, error) << c.label;
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix.
    EXPECT_EQ(error.rfind("PNG: ", 0), 0u) << c.label << ": " << error;
  }

  // Image data that goes on after the picture: libpng shows the picture, as
  // it always has, and so the quick way hands the file over to it.
  const Bytes longer = PngClaiming(7, 4, ZlibStream(lines));
  ASSERT_TRUE(platform::FindPlainPng(longer));
  const auto shown = DecodeImage(longer);
  ASSERT_TRUE(shown);
  Bitmap topRows(7, 4);
  // The file's first four lines are the picture's rows y = 4 down to 1, and y = 0 is left over.
  // Row y of the result is therefore row y + 1 of the picture.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 7; ++x) topRows.at(x, y) = picture.at(x, y + 1);
  EXPECT_EQ(*shown, topRows);
}

// A world file's thumbnail is decoded in the file's own memory: whatever
// the picture, and whether it decodes or not, the pixels and errors are
// those of decoding a copy, and every byte around and within it is back.
TEST(ImageFile, DecodingInPlaceGivesThePixelsAndPutsTheBytesBack) {
  const Bitmap picture = Noise(97, 61);
  const Bytes lines = UnfilteredLines(picture);
  const Bytes stream = ZlibStream(lines);
  Bytes damaged = stream;
  // XOR with a value other than zero always changes the byte, so the stream is sure to differ.
  damaged[damaged.size() / 2] ^= 0x5A;
  struct Case {
    const char* label;
    Bytes file;
    bool decodes;
  };
  // In chunks of a byte, each byte of the stream is parted from the next by 12 bytes of CRC,
  // length and type, the most broken-up layout there is. Each of these files is accepted by
  // FindPlainPng, the ones that fail or are handed on included, so the bytes are checked after
  // those outcomes as well.
  const Case cases[] = {
      {"one chunk", PngClaimingInChunks(97, 61, stream, stream.size()), true},
      {"chunks of 1000 bytes", PngClaimingInChunks(97, 61, stream, 1000), true},
      {"chunks of a byte", PngClaimingInChunks(97, 61, stream, 1), true},
      {"the app's own", EncodeImage(Noise(300, 200), ImageFormat::Png, {.pngAlpha = false}), true},
      {"damaged data in chunks", PngClaimingInChunks(97, 61, damaged, 1000), false},
      // The quick way refuses it; libpng then needs the file as it was.
      {"data going on after the picture", PngClaimingInChunks(97, 60, stream, 1000), true},
  };
  // Different fillings on the two sides show a write past either end. The 37 bytes in front also
  // put the file at an odd offset, so decoding cannot count on aligned data.
  const Bytes before(37, 0xA5), after(23, 0x5A);
  for (const Case& c : cases) {
    ASSERT_TRUE(platform::FindPlainPng(c.file)) << c.label;
    Bytes world = before;
    world.insert(world.end(), c.file.begin(), c.file.end());
    world.insert(world.end(), after.begin(), after.end());
    const Bytes original = world;
    // The pictures are all larger than the first box and smaller than the second, so both scaled
    // and unscaled decoding are met. The second round uses the same buffer, which the first must
    // have left as it was.
    for (const platform::PixelSize box : {platform::PixelSize{40, 40}, platform::PixelSize{400, 400}}) {
      std::string error, errorInPlace;
      // Decoded from the separate copy, so the expected result does not depend on what happens to
      // the buffer.
      const auto expected = platform::DecodeImageToFit(c.file, box, &error);
      const std::span<std::uint8_t> inWorld(world.data() + before.size(), c.file.size());
      const auto decoded = platform::DecodeImageToFitInPlace(inWorld, box, &errorInPlace);
      EXPECT_EQ(expected.has_value(), c.decodes) << c.label;
      ASSERT_EQ(decoded.has_value(), expected.has_value()) << c.label << " in " << box.width;
      if (decoded) {
        EXPECT_EQ(*decoded, *expected) << c.label << " in " << box.width;
      }
      EXPECT_EQ(errorInPlace, error) << c.label << " in " << box.width;
      // Compares the whole buffer, the file as well as its surroundings, and does so after a
      // failed decoding too.
      EXPECT_TRUE(world == original) << c.label << " in " << box.width;
    }
  }
}
