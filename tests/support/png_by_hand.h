#pragma once
// PNG files made by hand, chunk by chunk with their CRCs right, to claim
// what a real picture would not: any size, any interlacing, any data.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace testsupport {

using Bytes = std::vector<std::uint8_t>;

inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void PutBigEndian(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

inline void AppendChunk(Bytes& file, const char (&type)[5], const Bytes& data) {
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  PutBigEndian(file, std::uint32_t(data.size()));
  file.insert(file.end(), body.begin(), body.end());
  PutBigEndian(file, Crc32(body.data(), body.size()));
}

// A signature and a well-formed IHDR of an 8-bit picture (RGBA unless
// told, not interlaced unless told: 1 is Adam7) claiming any size,
// followed by nothing.
inline Bytes PngHeaderClaiming(std::uint32_t width, std::uint32_t height, std::uint8_t colorType = 6,
                               std::uint8_t interlace = 0) {
  Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes fields;
  PutBigEndian(fields, width);
  PutBigEndian(fields, height);
  fields.insert(fields.end(), {8, colorType, 0, 0, interlace});
  AppendChunk(file, "IHDR", fields);
  return file;
}

// A whole PNG made by hand: the IHDR, `imageData` as the one IDAT, IEND,
// every CRC right whatever the data.
inline Bytes PngClaiming(std::uint32_t width, std::uint32_t height, const Bytes& imageData, std::uint8_t interlace = 0) {
  Bytes file = PngHeaderClaiming(width, height, 6, interlace);
  AppendChunk(file, "IDAT", imageData);
  AppendChunk(file, "IEND", {});
  return file;
}

}  // namespace testsupport
