#include "platform/render/image_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using platform::Bitmap;
using platform::DecodeImage;
using platform::EncodeImage;
using platform::ImageFormat;
using platform::Rgba8;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Every pixel different, alpha included, so a lost or swapped row shows.
Bitmap Gradient(int width, int height) {
  Bitmap image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.at(x, y) = {std::uint8_t(x * 37 + y), std::uint8_t(y * 53 + 7), std::uint8_t((x ^ y) * 11),
                        std::uint8_t(40 + (x + y * width) % 200)};
  return image;
}

Bitmap Opaque(Bitmap image) {
  for (Rgba8& p : image.pixels()) p.a = 255;
  return image;
}

// Writes a PNG with libpng's own low-level writer, so the decoder is checked
// against files it did not produce. Samples are given top row first, packed
// as the colour type and depth store them.
struct PngPlan {
  int width, height, colorType, bitDepth;
  bool interlaced = false;
  std::vector<png_color> palette = {};
  std::vector<png_byte> paletteAlpha = {};
  std::vector<Bytes> rows = {};
};

void Append(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

Bytes WritePng(PngPlan plan) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_set_write_fn(png, &out, Append, nullptr);
  png_set_IHDR(png, info, plan.width, plan.height, plan.bitDepth, plan.colorType,
               plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (!plan.palette.empty()) png_set_PLTE(png, info, plan.palette.data(), int(plan.palette.size()));
  if (!plan.paletteAlpha.empty())
    png_set_tRNS(png, info, plan.paletteAlpha.data(), int(plan.paletteAlpha.size()), nullptr);
  png_write_info(png, info);
  std::vector<png_bytep> rows;
  for (Bytes& row : plan.rows) rows.push_back(row.data());
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBigEndian(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

// A signature and a well-formed IHDR claiming any size, followed by nothing.
Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes chunk = {'I', 'H', 'D', 'R'};
  PutBigEndian(chunk, width);
  PutBigEndian(chunk, height);
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});
  PutBigEndian(out, 13);
  out.insert(out.end(), chunk.begin(), chunk.end());
  PutBigEndian(out, Crc32(chunk.data(), chunk.size()));
  return out;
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
  png_image reader{};
  reader.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&reader, bytes.data(), bytes.size()));
  reader.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reader));
  ASSERT_TRUE(png_image_finish_read(&reader, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(pixels[0], 255);  // first pixel of the file is red
  EXPECT_EQ(pixels[2], 0);
}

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
  for (int x = 0; x < c.plan.width; ++x)
    EXPECT_EQ(decoded->at(x, c.plan.height - 1), c.expectedTopRow[x]) << c.name << " x=" << x;
}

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
        ColorTypeCase{"interlaced-rgb",
                      {3, 2, PNG_COLOR_TYPE_RGB, 8, true, {}, {}, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                      {{1, 2, 3, 255}, {4, 5, 6, 255}, {7, 8, 9, 255}}}),
    [](const testing::TestParamInfo<ColorTypeCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST(ImageFile, JpegRoundTripIsCloseAndOpaque) {
  Bitmap image(32, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) image.at(x, y) = {std::uint8_t(x * 8), std::uint8_t(y * 16), 128, 10};
  const Bytes bytes = EncodeImage(image, ImageFormat::Jpg, {.jpegQuality = 95});
  ASSERT_GE(bytes.size(), 3u);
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
  ASSERT_EQ(bytes.size(), header.size() + 3 * 2 * 3);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + header.size()), header);
  EXPECT_EQ(platform::PpmHeader(2880, 2160), "P6\n2880 2160\n255\n");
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
  bytes.insert(bytes.end(), {15, 0, 5});
  const auto decoded = DecodeImage(bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->at(0, 0), (Rgba8{255, 0, 85, 255}));
}

TEST(ImageFile, RawIsRgbBottomRowFirstWithoutHeader) {
  Bitmap image(2, 2, {0, 0, 0, 255});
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
  EXPECT_FALSE(platform::DecodeRawRgb(Bytes(11), 2, 2, &error));
  EXPECT_NE(error.find("11 bytes"), std::string::npos);
}

TEST(ImageFile, EmptyBitmapEncodesToNothing) {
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

// Rows of one colour in bands, so the box averages of neighbouring output
// rows differ and a row added to the wrong one shows.
Bytes InterlacedGradientPng(int width, int height) {
  PngPlan plan{width, height, PNG_COLOR_TYPE_RGB_ALPHA, 8, true};
  const Bitmap picture = Gradient(width, height);
  for (int line = 0; line < height; ++line) {
    const Rgba8* row = picture.data() + std::size_t(height - 1 - line) * width;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    plan.rows.emplace_back(bytes, bytes + std::size_t(width) * 4);
  }
  return WritePng(plan);
}

}  // namespace

TEST(ImageFile, DecodingToFitGivesThePixelsOfDecodingAndThenFitting) {
  struct Case {
    const char* label;
    Bytes file;
    platform::PixelSize box;
  };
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
