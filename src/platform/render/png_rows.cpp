#include "platform/render/png_rows.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <libdeflate.h>

namespace platform {
namespace {

std::uint32_t BigEndian32(const std::uint8_t* at) {
  return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | std::uint32_t(at[3]);
}

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
  return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
         std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

constexpr std::uint32_t kIhdr = ChunkType("IHDR");
constexpr std::uint32_t kIdat = ChunkType("IDAT");
constexpr std::uint32_t kIend = ChunkType("IEND");
constexpr std::uint32_t kTrns = ChunkType("tRNS");

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kRgb = 2, kRgba = 6;

// A chunk that lies whole within the file.
struct Chunk {
  std::span<const std::uint8_t> typeAndData;  // what the CRC covers
  std::uint32_t crc = 0;

  std::uint32_t type() const { return BigEndian32(typeAndData.data()); }
  std::span<const std::uint8_t> data() const { return typeAndData.subspan(4); }
  bool Intact() const { return libdeflate_crc32(0, typeAndData.data(), typeAndData.size()) == crc; }
  // Bit 5 of the first letter: lower case marks a chunk a reader may skip.
  bool Critical() const { return (typeAndData[0] & 0x20) == 0; }
  bool WellNamed() const {
    return std::all_of(typeAndData.begin(), typeAndData.begin() + 4,
                       [](std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
  }
};

// The chunk at `offset`, which then moves past it; nothing when the file
// ends before the chunk does.
std::optional<Chunk> NextChunk(std::span<const std::uint8_t> file, std::size_t& offset) {
  if (file.size() - offset < 12) return std::nullopt;
  const std::uint32_t length = BigEndian32(file.data() + offset);
  if (file.size() - offset - 12 < length) return std::nullopt;
  Chunk chunk{file.subspan(offset + 4, std::size_t(length) + 4), BigEndian32(file.data() + offset + 8 + length)};
  offset += std::size_t(length) + 12;
  return chunk;
}

std::size_t LineBytes(PixelSize size, int channels) { return 1 + std::size_t(size.width) * std::size_t(channels); }

// What an intact IHDR says, when it describes a picture of the quick way.
std::optional<PlainPng> PlainHeader(const Chunk& ihdr) {
  if (ihdr.type() != kIhdr || ihdr.data().size() != 13 || !ihdr.Intact()) return std::nullopt;
  const std::uint8_t* fields = ihdr.data().data();
  const std::uint32_t width = BigEndian32(fields), height = BigEndian32(fields + 4);
  const int bitDepth = fields[8], colorType = fields[9], compression = fields[10], filtering = fields[11],
            interlacing = fields[12];
  const int channels = colorType == kRgb ? 3 : (colorType == kRgba ? 4 : 0);
  if (bitDepth != 8 || channels == 0 || compression != 0 || filtering != 0 || interlacing != 0) return std::nullopt;
  // Sizes beyond 31 bits break the format, and libpng says so.
  if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu) return std::nullopt;
  const PixelSize size{int(width), int(height)};
  if (height > kMostInflatedPngBytes / LineBytes(size, channels)) return std::nullopt;
  return PlainPng{size, channels, {}};
}

// Gathers the image data from the chunks after the IHDR up to IEND; false
// for anything libpng is to read.
bool GatherImageData(std::span<const std::uint8_t> file, std::size_t offset, PlainPng& png) {
  bool imageDataEnded = false;
  while (const std::optional<Chunk> chunk = NextChunk(file, offset)) {
    if (!chunk->WellNamed()) return false;
    const std::uint32_t type = chunk->type();
    if (type == kIend) return !png.imageData.empty() && chunk->data().empty() && chunk->Intact();
    if (type == kIdat) {
      if (imageDataEnded || !chunk->Intact()) return false;
      png.imageData.push_back(chunk->data());
    } else {
      // Skipped ancillary chunks need no CRC: libpng only warns of a bad one.
      if (chunk->Critical() || type == kTrns) return false;
      imageDataEnded = !png.imageData.empty();
    }
  }
  return false;
}

std::vector<std::uint8_t> Joined(const std::vector<std::span<const std::uint8_t>>& parts) {
  std::size_t total = 0;
  for (const auto& part : parts) total += part.size();
  std::vector<std::uint8_t> joined;
  joined.reserve(total);
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The image data moved together where the first chunk's data starts, for
// as long as it lives. Between two IDAT chunks lie just the CRC of the one
// and the length and type of the next (the quick way takes no other chunk
// there): those 12 bytes are all the moves overwrite that is not image data,
// so they are kept, and the moves undone from the last chunk back.
class JoinedInPlace {
 public:
  static constexpr std::size_t kBetweenChunks = 12;

  JoinedInPlace(const std::vector<std::span<const std::uint8_t>>& parts, std::span<std::uint8_t> file)
      : start_(Writable(parts.front(), file)), size_(parts.front().size()) {
    moved_.reserve(parts.size() - 1);
    for (std::size_t k = 1; k < parts.size(); ++k) {
      Moved& move = moved_.emplace_back();
      move.at = Writable(parts[k], file);
      move.size = parts[k].size();
      std::memcpy(move.between.data(), move.at - kBetweenChunks, kBetweenChunks);
      std::memmove(start_ + size_, move.at, move.size);
      size_ += move.size;
    }
  }
  ~JoinedInPlace() {
    for (auto move = moved_.rbegin(); move != moved_.rend(); ++move) {
      size_ -= move->size;
      std::memmove(move->at, start_ + size_, move->size);
      std::memcpy(move->at - kBetweenChunks, move->between.data(), kBetweenChunks);
    }
  }
  JoinedInPlace(const JoinedInPlace&) = delete;
  JoinedInPlace& operator=(const JoinedInPlace&) = delete;

  std::span<const std::uint8_t> stream() const { return {start_, size_}; }

  // Whether every part lies in `file`, one chunk right after the other.
  static bool Fits(const std::vector<std::span<const std::uint8_t>>& parts, std::span<const std::uint8_t> file) {
    const std::uint8_t* end = nullptr;
    for (const auto& part : parts) {
      if (part.data() < file.data() || part.data() + part.size() > file.data() + file.size()) return false;
      if (end && part.data() != end + kBetweenChunks) return false;
      end = part.data() + part.size();
    }
    return true;
  }

 private:
  struct Moved {
    std::uint8_t* at;  // where the chunk's data lies in the file
    std::size_t size;
    std::array<std::uint8_t, kBetweenChunks> between;  // the bytes before it
  };
  static std::uint8_t* Writable(std::span<const std::uint8_t> part, std::span<std::uint8_t> file) {
    return file.data() + (part.data() - file.data());
  }

  std::uint8_t* start_;
  std::size_t size_;
  std::vector<Moved> moved_;
};

// Fills `out` exactly from the zlib stream: false when the stream is
// damaged, or ends before or goes on after the picture.
bool Inflate(std::span<const std::uint8_t> stream, std::span<std::uint8_t> out) {
  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> inflater(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  return inflater && libdeflate_zlib_decompress(inflater.get(), stream.data(), stream.size(), out.data(), out.size(),
                                                nullptr) == LIBDEFLATE_SUCCESS;
}

bool Inflate(const PlainPng& png, std::span<std::uint8_t> file, std::span<std::uint8_t> out) {
  if (!file.empty() && JoinedInPlace::Fits(png.imageData, file)) {
    const JoinedInPlace joined(png.imageData, file);
    return Inflate(joined.stream(), out);
  }
  return Inflate(Joined(png.imageData), out);
}

std::uint8_t PaethPredictor(int left, int above, int aboveLeft) {
  const int towardsLeft = std::abs(above - aboveLeft), towardsAbove = std::abs(left - aboveLeft),
            towardsAboveLeft = std::abs(left + above - 2 * aboveLeft);
  if (towardsLeft <= towardsAbove && towardsLeft <= towardsAboveLeft) return std::uint8_t(left);
  if (towardsAbove <= towardsAboveLeft) return std::uint8_t(above);
  return std::uint8_t(aboveLeft);
}

// The filters undone in place: `line` holds a row's filtered bytes, `above`
// the row above unfiltered (zeros above the first row), `step` the bytes of
// a pixel. Bytes left of the first pixel count as zero.
void UndoSub(std::span<std::uint8_t> line, std::size_t step) {
  for (std::size_t i = step; i < line.size(); ++i) line[i] = std::uint8_t(line[i] + line[i - step]);
}

void UndoUp(std::span<std::uint8_t> line, const std::uint8_t* above) {
  for (std::size_t i = 0; i < line.size(); ++i) line[i] = std::uint8_t(line[i] + above[i]);
}

void UndoAverage(std::span<std::uint8_t> line, const std::uint8_t* above, std::size_t step) {
  for (std::size_t i = 0; i < step; ++i) line[i] = std::uint8_t(line[i] + (above[i] >> 1));
  for (std::size_t i = step; i < line.size(); ++i) line[i] = std::uint8_t(line[i] + ((line[i - step] + above[i]) >> 1));
}

void UndoPaeth(std::span<std::uint8_t> line, const std::uint8_t* above, std::size_t step) {
  // With nothing to the left the predictor picks the byte above.
  for (std::size_t i = 0; i < step; ++i) line[i] = std::uint8_t(line[i] + above[i]);
  for (std::size_t i = step; i < line.size(); ++i)
    line[i] = std::uint8_t(line[i] + PaethPredictor(line[i - step], above[i], above[i - step]));
}

// False for a filter type the format does not define.
bool Unfilter(std::uint8_t type, std::span<std::uint8_t> line, const std::uint8_t* above, std::size_t step) {
  switch (type) {
    case 0: return true;
    case 1: UndoSub(line, step); return true;
    case 2: UndoUp(line, above); return true;
    case 3: UndoAverage(line, above, step); return true;
    case 4: UndoPaeth(line, above, step); return true;
    default: return false;
  }
}

void ToRgba(const std::uint8_t* samples, int channels, std::vector<Rgba8>& pixels) {
  if (channels == 4) {
    std::memcpy(pixels.data(), samples, pixels.size() * sizeof(Rgba8));
    return;
  }
  for (Rgba8& pixel : pixels) {
    pixel = {samples[0], samples[1], samples[2], 255};
    samples += 3;
  }
}

}  // namespace

std::optional<PlainPng> FindPlainPng(std::span<const std::uint8_t> file) {
  if (file.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), file.begin()))
    return std::nullopt;
  std::size_t offset = sizeof kSignature;
  const std::optional<Chunk> ihdr = NextChunk(file, offset);
  std::optional<PlainPng> png = ihdr ? PlainHeader(*ihdr) : std::nullopt;
  if (!png || !GatherImageData(file, offset, *png)) return std::nullopt;
  return png;
}

bool ReadPlainPngRows(const PlainPng& png, const std::function<void(const Rgba8*)>& row, std::span<std::uint8_t> file) {
  const std::size_t lineBytes = LineBytes(png.size, png.channels);
  const std::size_t inflatedBytes = lineBytes * std::size_t(png.size.height);
  const auto inflated = std::make_unique_for_overwrite<std::uint8_t[]>(inflatedBytes);
  if (!Inflate(png, file, {inflated.get(), inflatedBytes})) return false;
  const std::vector<std::uint8_t> zeros(lineBytes - 1);
  const std::uint8_t* above = zeros.data();
  std::vector<Rgba8> pixels(std::size_t(png.size.width));
  for (std::size_t at = 0; at < inflatedBytes; at += lineBytes) {
    const std::uint8_t filterType = inflated[at];
    const std::span<std::uint8_t> line(inflated.get() + at + 1, lineBytes - 1);
    if (!Unfilter(filterType, line, above, std::size_t(png.channels))) return false;
    ToRgba(line.data(), png.channels, pixels);
    row(pixels.data());
    above = line.data();
  }
  return true;
}

}  // namespace platform
