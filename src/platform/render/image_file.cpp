/*
 * Turns Bitmaps into PNG, JPEG, PPM or raw RGB bytes and back. DecodeImage picks the decoder by
 * the leading bytes of the data, EncodeImage by the format asked for. For PNG through libpng and
 * for JPEG, an outer function owns a state struct and creates and destroys the codec object, while
 * an inner one sets the jump point and drives the library, whose callbacks find the state through
 * a pointer kept in the codec object. Decoders report failure as nullopt with an optional message,
 * encoders as an empty vector.
 */
#include "platform/render/image_file.h"

// libpng and libjpeg report fatal errors by longjmp. Each function that calls
// setjmp below holds no local object with a destructor: everything that must
// outlive a jump lives in a state struct owned by the caller, so a jump never
// skips a destructor.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "platform/render/png_rows.h"

namespace platform {

static_assert(sizeof(Rgba8) == 4, "pixels are handed to the codecs as packed RGBA bytes");

namespace {

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

// An empty string means the size is accepted. The sides are checked before the product, so the
// 64-bit multiplication only sees two values that fit an int and cannot overflow.
std::string SizeRefusal(std::int64_t width, std::int64_t height, int maxSide = kMaxImageSide) {
  if (width <= 0 || height <= 0) return "picture has no pixels";
  if (width > maxSide || height > maxSide || width * height > kMaxImagePixels)
    return "picture of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is too large";
  return {};
}

std::string HeldWholeRefusal(std::int64_t width, std::int64_t height) {
  return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels is too large to reduce (it cannot be reduced as it is read)";
}

std::uint8_t* RowOfFileLine(Bitmap& image, int line) {
  return reinterpret_cast<std::uint8_t*>(image.data() + std::size_t(image.height() - 1 - line) * image.width());
}

const std::uint8_t* RowOfFileLine(const Bitmap& image, int line) {
  return reinterpret_cast<const std::uint8_t*>(image.data() + std::size_t(image.height() - 1 - line) * image.width());
}

// ---------------------------------------------------------------- PNG

// The size decoded rows are reduced to: the picture's own without a box.
PixelSize FittedSize(PixelSize size, std::optional<PixelSize> box) { return box ? FitInside(size, *box) : size; }

// Serves both reading and writing: input and offset are the read cursor, output collects what is
// written, and rows holds the line pointers libpng works through.
struct PngState {
  int maxSide = kMaxImageSide;
  // Decoding to fit: the box, and the reduction made row by row.
  std::optional<PixelSize> box;
  // Optional because the sizes it needs are known only once the header is read.
  std::optional<RowShrinker> shrinker;
  std::vector<Rgba8> row;
  std::span<const std::uint8_t> input;
  std::size_t offset = 0;
  std::vector<std::uint8_t> output;
  std::vector<png_bytep> rows;
  Bitmap image;
  std::string error;
};

// The pointer is there only after png_set_read_fn or png_set_write_fn. PngFail uses the error
// pointer instead, which is given when the codec object is created and so serves failures before
// that too.
PngState& StateOf(png_structp png) { return *static_cast<PngState*>(png_get_io_ptr(png)); }

// The message is copied into the state before the jump, as the caller builds its error text from
// it afterwards. libpng requires that an error handler does not return.
[[noreturn]] void PngFail(png_structp png, png_const_charp message) {
  static_cast<PngState*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep data, png_size_t length) {
  PngState& state = StateOf(png);
  // offset never passes the input's size, so the subtraction cannot wrap, as adding length to
  // offset might. png_error does not return, so the copy below runs only when all the bytes are
  // there.
  if (state.input.size() - state.offset < length) png_error(png, "PNG data ends early");
  std::memcpy(data, state.input.data() + state.offset, length);
  state.offset += length;
}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  PngState& state = StateOf(png);
  state.output.insert(state.output.end(), data, data + length);
}

// Output goes to memory, so there is nothing to flush; passing a function keeps libpng from using
// its own, which expects a stdio file.
void PngFlush(png_structp) {}

// Asks libpng for 8-bit RGBA whatever the file holds.
void RequestRgba8(png_structp png, png_infop info) {
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  // Transparency stored beside the pixels becomes an alpha channel. The filler below is then left
  // out: an opaque fourth byte is added only where neither the colour type nor this gives one, so
  // each pixel ends up with four bytes.
  const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (hasTransparency) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (!(colorType & PNG_COLOR_MASK_ALPHA) && !hasTransparency) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  // Lets png_read_image run all the passes of an interlaced picture. It must come before
  // png_read_update_info, which fixes the row layout that DecodePngInto then checks.
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Reads the rows one by one into the reduction; only for pictures that are
// not interlaced, whose rows come whole and in order.
void ReadPngRowsShrunk(png_structp png, PixelSize size, PixelSize fitted, PngState& state) {
  // Only one decoded row is held at a time, besides what the reduction keeps, so a large picture
  // can be reduced without memory for all its pixels.
  state.shrinker.emplace(size, fitted);
  state.row.resize(std::size_t(size.width));
  for (int line = 0; line < size.height; ++line) {
    png_read_row(png, reinterpret_cast<png_bytep>(state.row.data()), nullptr);
    state.shrinker->Add(state.row.data());
  }
  state.image = state.shrinker->Take();
}

// libpng decodes straight into the bitmap: the pointer for the file's first line leads to the
// bitmap's last row, so no second pass is needed to turn the picture over.
void ReadPngImage(png_structp png, PixelSize size, PngState& state) {
  state.image = Bitmap(size.width, size.height);
  state.rows.resize(std::size_t(size.height));
  for (int line = 0; line < size.height; ++line) state.rows[line] = RowOfFileLine(state.image, line);
  png_read_image(png, state.rows.data());
}

bool DecodePngInto(png_structp png, png_infop info, PngState& state) {
  // setjmp returns 0 when called and 1 when PngFail jumps back, so any libpng error below ends
  // here with its message already in the state.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &state, PngRead);
  // Both limits are set before png_read_info so that they apply while the header and the chunks
  // before the pixels are read; the second caps the memory for one chunk at 8 MiB.
  png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
  png_set_chunk_malloc_max(png, 8 * 1024 * 1024);
  png_read_info(png, info);
  const std::int64_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  // The size is judged from the header alone, before memory for any pixel is taken. The result
  // also decides the message: an accepted size leaves the error empty.
  state.error = SizeRefusal(width, height, state.maxSide);
  if (!state.error.empty()) return false;
  RequestRgba8(png, info);
  // The row buffers hold four bytes a pixel, so a picture 100 wide must give rows of 400 bytes; a
  // longer row would be written past its buffer.
  if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected PNG row layout");
  const PixelSize size{int(width), int(height)};
  const PixelSize fitted = FittedSize(size, state.box);
  // Interlaced rows are complete only after the last pass, so such a picture cannot feed the
  // reduction and is read whole.
  const bool rowByRow = fitted != size && png_get_interlace_type(png, info) == PNG_INTERLACE_NONE;
  // Applies only when decoding to fit. The limit is 2048 x 2048 = 4194304 pixels: an interlaced
  // picture of 3000 x 2000, 6000000 pixels, is refused, while one of 2000 x 2000 is read whole and
  // reduced by DecodeToFit.
  if (state.box && !rowByRow && width * height > kMostPixelsHeldWhileFitting) {
    state.error = HeldWholeRefusal(width, height);
    return false;
  }
  if (rowByRow)
    ReadPngRowsShrunk(png, size, fitted, state);
  else
    ReadPngImage(png, size, state);
  // Reads on to the end of the file, so an error that libpng raises after the last row still fails
  // the decode.
  png_read_end(png, nullptr);
  return true;
}

std::optional<Bitmap> DecodePngThroughLibpng(std::span<const std::uint8_t> bytes, std::string* error, int maxSide,
                                             std::optional<PixelSize> box) {
  PngState state;
  state.maxSide = maxSide;
  state.box = box;
  state.input = bytes;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, PngFail, PngIgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Without an info struct the decode is skipped, since no jump point would be set. The destroy
  // call below runs on success and failure alike and frees whatever was created.
  const bool ok = info && DecodePngInto(png, info, state);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!ok) {
    // The message is empty when the codec objects could not be created, as nothing had then run
    // that could fill it.
    SetError(error, "PNG: " + (state.error.empty() ? std::string("out of memory") : state.error));
    return std::nullopt;
  }
  return std::move(state.image);
}

// The rows of a PNG read the quick way (see png_rows.h), reduced to
// `fitted` as they come or kept whole; nothing when its data does not make
// the picture. `file`, when given, is the file's memory to join its image
// data in.
std::optional<Bitmap> DecodePlainPng(const PlainPng& png, PixelSize fitted, std::span<std::uint8_t> file) {
  // When the size changes, rows go through the shrinker one by one; otherwise they are copied into
  // a full bitmap. In both cases a false result discards the rows already taken.
  if (fitted != png.size) {
    RowShrinker shrinker(png.size, fitted);
    if (!ReadPlainPngRows(png, [&shrinker](const Rgba8* row) { shrinker.Add(row); }, file)) return std::nullopt;
    return shrinker.Take();
  }
  Bitmap picture(png.size.width, png.size.height);
  // Counts the file's lines as they arrive, which relies on the rows coming from the top down and
  // on no more of them than the picture is high.
  int line = 0;
  if (!ReadPlainPngRows(
          png,
          [&picture, &line](const Rgba8* row) {
            std::memcpy(RowOfFileLine(picture, line++), row, std::size_t(picture.width()) * sizeof(Rgba8));
          },
          file))
    return std::nullopt;
  return picture;
}

// Whatever the quick way cannot make a picture of goes to libpng, which
// shows or refuses it as it always has (it shows a picture whose data goes
// on after it, for one), in its own words.
std::optional<Bitmap> DecodePng(std::span<const std::uint8_t> bytes, std::string* error, int maxSide,
                                std::optional<PixelSize> box = std::nullopt, std::span<std::uint8_t> writable = {}) {
  if (const std::optional<PlainPng> plain = FindPlainPng(bytes)) {
    // libpng's limit of kMaxImageSide holds whatever `maxSide` allows.
    const std::string refusal = SizeRefusal(plain->size.width, plain->size.height, std::min(maxSide, kMaxImageSide));
    // A refusal for size is final and comes before any row is read; only a picture whose data the
    // quick way cannot read goes on to libpng.
    if (!refusal.empty()) {
      SetError(error, "PNG: " + refusal);
      return std::nullopt;
    }
    if (auto picture = DecodePlainPng(*plain, FittedSize(plain->size, box), writable)) return picture;
  }
  return DecodePngThroughLibpng(bytes, error, maxSide, box);
}

bool EncodePngInto(png_structp png, png_infop info, const Bitmap& image, const ImageEncodeOptions& options,
                   PngState& state) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &state, PngWrite, PngFlush);
  // Keeps the level within zlib's 0 to 9: 12 becomes 9 and -1 becomes 0. Passed on as it is, -1
  // would select zlib's default level instead of no compression.
  const int level = options.pngCompression < 0 ? 0 : (options.pngCompression > 9 ? 9 : options.pngCompression);
  png_set_compression_level(png, level);
  png_set_filter(png, 0, options.pngRowFilters ? PNG_ALL_FILTERS : PNG_FILTER_NONE);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               options.pngAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Writes the header before the filler is set: the file is declared with three channels, and the
  // filler then only describes the four-byte pixels handed in.
  png_write_info(png, info);
  // For 24-bit output libpng drops the fourth byte of each input pixel.
  if (!options.pngAlpha) png_set_filler(png, 0, PNG_FILLER_AFTER);
  state.rows.resize(std::size_t(image.height()));
  // The cast drops const because libpng takes plain pointers; it copies each row before
  // transforming it, so the image stays unchanged.
  for (int line = 0; line < image.height(); ++line)
    state.rows[line] = const_cast<png_bytep>(RowOfFileLine(image, line));
  png_write_image(png, state.rows.data());
  png_write_end(png, nullptr);
  return true;
}

std::vector<std::uint8_t> EncodePng(const Bitmap& image, const ImageEncodeOptions& options) {
  PngState state;
  // A first guess of one byte a pixel to save regrowing: 1920 x 1080 reserves 2074624 bytes.
  // PngWrite goes beyond it when needed.
  state.output.reserve(std::size_t(image.width()) * image.height() + 1024);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, PngFail, PngIgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && EncodePngInto(png, info, image, options, state);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!ok) return {};
  return std::move(state.output);
}

// ---------------------------------------------------------------- JPEG

struct JpegErrorManager {
  // Must stay the first member: libjpeg keeps a pointer to this part alone, and ErrorsOf casts
  // that pointer back to the whole struct.
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {};
  bool endedEarly = false;
};

JpegErrorManager& ErrorsOf(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrorManager*>(cinfo->err); }

// Replaces libjpeg's standard handler, which ends the process. The text is formatted before the
// jump, while the codec object still holds the error's details.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  JpegErrorManager& errors = ErrorsOf(cinfo);
  errors.base.format_message(cinfo, errors.message);
  std::longjmp(errors.jump, 1);
}

// Damaged data only warns in libjpeg and decodes to grey; a file that ends
// early is refused instead, as the other decoders refuse it.
void JpegMessage(j_common_ptr cinfo, int level) {
  // Level -1 marks a warning, higher levels trace messages. When input runs out libjpeg gives this
  // warning, supplies an end marker itself and carries on, so the flag is what tells a cut file
  // from a whole one. Other messages are dropped without printing.
  if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) ErrorsOf(cinfo).endedEarly = true;
}

// jpeg_std_error fills in every handler, so the two replacements must come after it.
void InstallErrorManager(JpegErrorManager& errors) {
  jpeg_std_error(&errors.base);
  errors.base.error_exit = JpegFail;
  errors.base.emit_message = JpegMessage;
}

// The codec objects point into this struct, at errors, destination and the struct itself, so it
// must not be moved while one of them lives.
struct JpegState {
  int maxSide = kMaxImageSide;
  JpegErrorManager errors;
  jpeg_decompress_struct decoder;
  jpeg_compress_struct encoder;
  jpeg_destination_mgr destination;
  std::vector<std::uint8_t> output;
  Bitmap image;
  std::string error;
};

constexpr std::size_t kJpegChunk = 64 * 1024;

JpegState& StateOf(j_compress_ptr cinfo) { return *static_cast<JpegState*>(cinfo->client_data); }

// libjpeg calls this once as compression starts. The vector is kept at its full size while
// writing, with free_in_buffer telling how much of it is still unused.
void JpegStartOutput(j_compress_ptr cinfo) {
  JpegState& state = StateOf(cinfo);
  state.output.resize(kJpegChunk);
  state.destination.next_output_byte = state.output.data();
  state.destination.free_in_buffer = state.output.size();
}

// Called when the buffer is full, so its whole size counts as used: 65536 bytes become 131072 and
// writing goes on at byte 65536. The pointer is worked out anew because resizing may move the
// data.
boolean JpegGrowOutput(j_compress_ptr cinfo) {
  JpegState& state = StateOf(cinfo);
  const std::size_t used = state.output.size();
  state.output.resize(used * 2);
  state.destination.next_output_byte = state.output.data() + used;
  state.destination.free_in_buffer = state.output.size() - used;
  // TRUE means there is room again; FALSE would ask libjpeg to suspend.
  return TRUE;
}

// Cuts off the unused tail: a buffer of 131072 bytes with 30000 free leaves a file of 101072
// bytes.
void JpegEndOutput(j_compress_ptr cinfo) {
  JpegState& state = StateOf(cinfo);
  state.output.resize(state.output.size() - state.destination.free_in_buffer);
}

bool DecodeJpegInto(std::span<const std::uint8_t> bytes, JpegState& state) {
  jpeg_decompress_struct& decoder = state.decoder;
  if (setjmp(state.errors.jump)) return false;
  jpeg_mem_src(&decoder, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&decoder, TRUE);
  state.error = SizeRefusal(decoder.image_width, decoder.image_height, state.maxSide);
  if (!state.error.empty()) return false;
  // Must stand between the two calls around it: reading the header sets a default output colour
  // space, and starting fixes it. This libjpeg-turbo format gives four bytes a pixel with an
  // opaque fourth, matching Rgba8.
  decoder.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&decoder);
  state.image = Bitmap(int(decoder.output_width), int(decoder.output_height));
  // jpeg_read_scanlines advances output_scanline itself, which both picks the next row and ends
  // the loop.
  while (decoder.output_scanline < decoder.output_height) {
    JSAMPROW row = RowOfFileLine(state.image, int(decoder.output_scanline));
    jpeg_read_scanlines(&decoder, &row, 1);
  }
  jpeg_finish_decompress(&decoder);
  // A file cut short can reach this point with every row filled, so the flag and not the row count
  // decides.
  return !state.errors.endedEarly;
}

std::optional<Bitmap> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string* error, int maxSide) {
  JpegState state;
  state.maxSide = maxSide;
  InstallErrorManager(state.errors);
  state.decoder.err = &state.errors.base;
  jpeg_create_decompress(&state.decoder);
  const bool ok = DecodeJpegInto(bytes, state);
  jpeg_destroy_decompress(&state.decoder);
  if (!ok) {
    // The size refusal comes first, as libjpeg has no message for it. A cut file may also end in a
    // fatal error; it is then still reported as ending early.
    const std::string reason = !state.error.empty()        ? state.error
                               : state.errors.endedEarly ? std::string("JPEG data ends early")
                                                         : std::string(state.errors.message);
    SetError(error, "JPEG: " + reason);
    return std::nullopt;
  }
  return std::move(state.image);
}

bool EncodeJpegInto(const Bitmap& image, int quality, JpegState& state) {
  jpeg_compress_struct& encoder = state.encoder;
  if (setjmp(state.errors.jump)) return false;
  encoder.client_data = &state;
  state.destination.init_destination = JpegStartOutput;
  state.destination.empty_output_buffer = JpegGrowOutput;
  state.destination.term_destination = JpegEndOutput;
  encoder.dest = &state.destination;
  encoder.image_width = JDIMENSION(image.width());
  encoder.image_height = JDIMENSION(image.height());
  encoder.input_components = 4;
  // The fourth byte is ignored, so alpha is dropped without blending. Colour space and component
  // count must be set before jpeg_set_defaults, which derives the file's colour settings from
  // them.
  encoder.in_color_space = JCS_EXT_RGBX;
  jpeg_set_defaults(&encoder);
  // Comes after the defaults, which would otherwise set the quality back. Values are held to 1 to
  // 100, and TRUE keeps the quantization tables within what baseline JPEG allows.
  jpeg_set_quality(&encoder, quality < 1 ? 1 : (quality > 100 ? 100 : quality), TRUE);
  jpeg_start_compress(&encoder, TRUE);
  while (encoder.next_scanline < encoder.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(RowOfFileLine(image, int(encoder.next_scanline)));
    jpeg_write_scanlines(&encoder, &row, 1);
  }
  jpeg_finish_compress(&encoder);
  return true;
}

std::vector<std::uint8_t> EncodeJpeg(const Bitmap& image, int quality) {
  JpegState state;
  InstallErrorManager(state.errors);
  state.encoder.err = &state.errors.base;
  jpeg_create_compress(&state.encoder);
  const bool ok = EncodeJpegInto(image, quality, state);
  jpeg_destroy_compress(&state.encoder);
  if (!ok) return {};
  return std::move(state.output);
}

// ---------------------------------------------------------------- PPM and raw

// Writes one row of RGBA pixels as RGB and returns the end of what it wrote.
std::uint8_t* RgbRow(const std::uint8_t* rgba, int width, std::uint8_t* out) {
  for (int x = 0; x < width; ++x, rgba += 4, out += 3) {
    out[0] = rgba[0];
    out[1] = rgba[1];
    out[2] = rgba[2];
  }
  return out;
}

// The buffer is sized exactly, so nothing regrows while rows are written: a 2 x 2 picture takes 11
// header bytes and 12 sample bytes, 23 in all. Each RgbRow call returns where the next row starts.
std::vector<std::uint8_t> EncodePpm(const Bitmap& image) {
  const std::string header = PpmHeader(image.width(), image.height());
  std::vector<std::uint8_t> out(header.size() + std::size_t(image.width()) * image.height() * 3);
  std::uint8_t* at = std::copy(header.begin(), header.end(), out.data());
  for (int line = 0; line < image.height(); ++line) at = RgbRow(RowOfFileLine(image, line), image.width(), at);
  return out;
}

std::vector<std::uint8_t> EncodeRaw(const Bitmap& image) {
  std::vector<std::uint8_t> out(std::size_t(image.width()) * image.height() * 3);
  // The whole bitmap is passed as one long row, so the samples keep the bitmap's own order, bottom
  // row first, unlike in the other formats.
  RgbRow(reinterpret_cast<const std::uint8_t*>(image.data()), image.width() * image.height(), out.data());
  return out;
}

// A cursor over a PPM header. It expects the "P6" to have been checked already; after the three
// Number calls and EndOfHeader, offset() is the first byte of the pixels.
class PpmHeaderReader {
 public:
  explicit PpmHeaderReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Reads the next decimal field after white space and "#" comments. Fails
  // without a separator before it, on anything else and on values above `limit`.
  std::optional<std::int64_t> Number(std::int64_t limit) {
    // Because a separator is required, a digit directly after "P6" fails, as does a number missing
    // at the end of the data.
    if (!SkipSpaceAndComments() || offset_ >= bytes_.size() || !IsDigit(bytes_[offset_])) return std::nullopt;
    std::int64_t value = 0;
    while (offset_ < bytes_.size() && IsDigit(bytes_[offset_])) {
      value = value * 10 + (bytes_[offset_++] - '0');
      // Checked after each digit, so the value never grows far past the limit, however many digits
      // follow: with 65535 it is at most 655359 before being refused.
      if (value > limit) return std::nullopt;
    }
    return value;
  }

  // The single white-space byte that ends the header.
  bool EndOfHeader() { return offset_ < bytes_.size() && IsSpace(bytes_[offset_++]); }
  std::size_t offset() const { return offset_; }

 private:
  static bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }
  static bool IsSpace(std::uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

  // Tells whether it moved at all. A comment is skipped up to its line end, which the next round
  // takes as white space, so spaces and comments may follow each other in any mix.
  bool SkipSpaceAndComments() {
    const std::size_t start = offset_;
    while (offset_ < bytes_.size()) {
      if (IsSpace(bytes_[offset_])) {
        ++offset_;
      } else if (bytes_[offset_] == '#') {
        while (offset_ < bytes_.size() && bytes_[offset_] != '\n') ++offset_;
      } else {
        break;
      }
    }
    return offset_ > start;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 2;  // after "P6"
};

// Spreads 0 to maxValue over 0 to 255, rounding to nearest: 50 of 100 gives (12750 + 50) / 100 =
// 128. Samples above the maximum count as the maximum. maxValue must not be 0, which DecodePpm
// checks first.
std::uint8_t ScaleSample(std::uint8_t sample, std::int64_t maxValue) {
  const std::int64_t clamped = sample > maxValue ? maxValue : sample;
  return std::uint8_t((clamped * 255 + maxValue / 2) / maxValue);
}

std::optional<Bitmap> DecodePpm(std::span<const std::uint8_t> bytes, std::string* error, int maxSide) {
  PpmHeaderReader header(bytes);
  // The limit lets a side one past the largest through, so that SizeRefusal names it as too large;
  // anything above that counts as a malformed header.
  const auto width = header.Number(kMaxImageSide + 1);
  const auto height = header.Number(kMaxImageSide + 1);
  const auto maxValue = header.Number(65535);
  if (!width || !height || !maxValue || !header.EndOfHeader()) {
    SetError(error, "PPM: malformed header");
    return std::nullopt;
  }
  if (const std::string refusal = SizeRefusal(*width, *height, maxSide); !refusal.empty()) {
    SetError(error, "PPM: " + refusal);
    return std::nullopt;
  }
  // The header may declare up to 65535, but above 255 each sample takes two bytes, which the loop
  // below does not read.
  if (*maxValue == 0 || *maxValue > 255) {
    SetError(error, "PPM: only 8-bit samples are supported");
    return std::nullopt;
  }
  const std::size_t needed = std::size_t(*width) * std::size_t(*height) * 3;
  // EndOfHeader succeeded, so the offset lies within the data and the subtraction cannot wrap.
  // Bytes after the last pixel are ignored.
  if (bytes.size() - header.offset() < needed) {
    SetError(error, "PPM: pixel data ends early");
    return std::nullopt;
  }
  Bitmap image{int(*width), int(*height)};
  const std::uint8_t* sample = bytes.data() + header.offset();
  for (int line = 0; line < image.height(); ++line) {
    std::uint8_t* row = RowOfFileLine(image, line);
    for (int x = 0; x < image.width(); ++x, row += 4, sample += 3) {
      row[0] = ScaleSample(sample[0], *maxValue);
      row[1] = ScaleSample(sample[1], *maxValue);
      row[2] = ScaleSample(sample[2], *maxValue);
      row[3] = 255;
    }
  }
  return image;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

bool IsPng(std::span<const std::uint8_t> bytes) { return StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}); }

}  // namespace

std::string PpmHeader(int width, int height) {
  return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

const char* ImageFormatExtension(ImageFormat format) {
  switch (format) {
    case ImageFormat::Raw: return "raw";
    case ImageFormat::Jpg: return "jpg";
    case ImageFormat::Png: return "png";
    case ImageFormat::Ppm: return "ppm";
  }
  return "raw";
}

std::vector<std::uint8_t> EncodeImage(const Bitmap& image, ImageFormat format, const ImageEncodeOptions& options) {
  // Also spares the encoders a picture without rows. The caller gets the same empty result as for
  // a failed encoding.
  if (image.empty()) return {};
  switch (format) {
    case ImageFormat::Png: return EncodePng(image, options);
    case ImageFormat::Jpg: return EncodeJpeg(image, options.jpegQuality);
    case ImageFormat::Ppm: return EncodePpm(image);
    case ImageFormat::Raw: return EncodeRaw(image);
  }
  return {};
}

std::optional<Bitmap> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error, int maxSide) {
  if (bytes.empty()) {
    SetError(error, "no picture data");
    return std::nullopt;
  }
  // Raw data has no signature to recognise, so it is never tried here and needs DecodeRawRgb with
  // a known size.
  if (IsPng(bytes)) return DecodePng(bytes, error, maxSide);
  if (StartsWith(bytes, {0xFF, 0xD8, 0xFF})) return DecodeJpeg(bytes, error, maxSide);
  if (StartsWith(bytes, {'P', '6'})) return DecodePpm(bytes, error, maxSide);
  SetError(error, "not a PNG, JPEG or PPM picture");
  return std::nullopt;
}

namespace {

// `writable` is either empty or the same memory as `bytes`, and only the PNG path uses it. A PNG
// may have sides up to kMaxImageSide because it can be reduced while it is read.
std::optional<Bitmap> DecodeToFit(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> writable,
                                  PixelSize box, std::string* error) {
  // A JPEG or PPM is held whole: a square of the most pixels bounds its sides.
  constexpr int kMostSideHeldWhole = 2048;
  // Ties the side limit to the pixel limit, so changing one alone does not compile. A JPEG of 3000
  // x 1000 is thus refused for its width, though its 3000000 pixels are below 4194304.
  static_assert(std::int64_t(kMostSideHeldWhole) * kMostSideHeldWhole == kMostPixelsHeldWhileFitting);
  std::optional<Bitmap> picture = IsPng(bytes) ? DecodePng(bytes, error, kMaxImageSide, box, writable)
                                               : DecodeImage(bytes, error, kMostSideHeldWhole);
  // A PNG reduced row by row already fits and is left alone; a picture that was read whole is
  // scaled here.
  if (picture && FitInside({picture->width(), picture->height()}, box) != PixelSize{picture->width(), picture->height()})
    picture = ScaleDownToFit(*picture, box);
  return picture;
}

}  // namespace

std::optional<Bitmap> DecodeImageToFit(std::span<const std::uint8_t> bytes, PixelSize box, std::string* error) {
  return DecodeToFit(bytes, {}, box, error);
}

// The buffer is handed over both as input and as working memory, so the caller must not count on
// its contents afterwards.
std::optional<Bitmap> DecodeImageToFitInPlace(std::span<std::uint8_t> bytes, PixelSize box, std::string* error) {
  return DecodeToFit(bytes, bytes, box, error);
}

std::optional<Bitmap> DecodeRawRgb(std::span<const std::uint8_t> bytes, int width, int height, std::string* error) {
  if (const std::string refusal = SizeRefusal(width, height); !refusal.empty()) {
    SetError(error, "raw: " + refusal);
    return std::nullopt;
  }
  // With no header to check against, the byte count must match exactly: 4 x 2 pixels need 24
  // bytes, and 25 are refused, where a PPM may have bytes left over.
  if (bytes.size() != std::size_t(width) * std::size_t(height) * 3) {
    SetError(error, "raw: " + std::to_string(bytes.size()) + " bytes do not make " + std::to_string(width) + " x " +
                        std::to_string(height) + " RGB pixels");
    return std::nullopt;
  }
  Bitmap image(width, height);
  const std::uint8_t* sample = bytes.data();
  // Fills the pixels in the bitmap's own order without turning rows over, which matches what
  // EncodeRaw writes; alpha, absent from the data, becomes opaque.
  for (Rgba8& pixel : image.pixels()) {
    pixel = {sample[0], sample[1], sample[2], 255};
    sample += 3;
  }
  return image;
}

}  // namespace platform
