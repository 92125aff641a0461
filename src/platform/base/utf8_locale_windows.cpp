// The app keeps every text as UTF-8, file names included. On Windows the
// standard library turns a narrow string into a path (a UTF-16 name)
// through the C library's multibyte conversion, which msvcrt runs in the
// "C" locale's code page and which has no UTF-8 locale at all: a world
// named "ÇA VA" would get a file named "Ã‡A VA". These definitions take the
// place of the C library's for this program, so a narrow string is read as
// UTF-8 wherever the program converts one (paths the other way round are
// written as UTF-8 by the library already).
//
// mbrtowc gives one wchar_t at a time; a character beyond U+FFFF needs two
// (a surrogate pair), so its first call gives the high half and consumes
// one byte, and keeps the low half in the state for the next call, which
// consumes the other three.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cwchar>

namespace {

constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
// mbstate_t is an int here: a pending low surrogate is kept with this mark.
constexpr unsigned kPendingLowHalf = 0x10000u;

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code point of a whole, well-formed sequence (no overlong forms, no
// surrogates, nothing past U+10FFFF); -1 when it is not one.
long Decode(const unsigned char* s, std::size_t length) {
  if (length == 1) return s[0];
  long code = s[0] & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((s[i] & 0xC0) != 0x80) return -1;
    code = (code << 6) | (s[i] & 0x3F);
  }
  static constexpr long kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

std::size_t Invalid() {
  errno = EILSEQ;
  return kInvalid;
}

}  // namespace

extern "C" {

std::size_t mbrtowc(wchar_t* out, const char* text, std::size_t available, std::mbstate_t* state) {
  static std::mbstate_t internal = 0;
  if (!state) state = &internal;
  if (!text) {
    *state = 0;
    return 0;
  }
  if (available == 0) return kIncomplete;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  auto& pending = reinterpret_cast<unsigned&>(*state);
  if (pending & kPendingLowHalf) {
    if (available < 3) return kIncomplete;
    if (out) *out = static_cast<wchar_t>(pending & 0xFFFF);
    pending = 0;
    return 3;
  }
  const std::size_t length = SequenceLength(s[0]);
  if (length == 0) return Invalid();
  if (available < length) {
    for (std::size_t i = 1; i < available; ++i)
      if ((s[i] & 0xC0) != 0x80) return Invalid();
    return kIncomplete;
  }
  const long code = Decode(s, length);
  if (code < 0) return Invalid();
  if (code > 0xFFFF) {
    const long above = code - 0x10000;
    if (out) *out = static_cast<wchar_t>(0xD800 + (above >> 10));
    pending = kPendingLowHalf | static_cast<unsigned>(0xDC00 + (above & 0x3FF));
    return 1;
  }
  if (out) *out = static_cast<wchar_t>(code);
  return code == 0 ? 0 : length;
}

std::size_t mbrlen(const char* text, std::size_t available, std::mbstate_t* state) {
  static std::mbstate_t internal = 0;
  return mbrtowc(nullptr, text, available, state ? state : &internal);
}

std::size_t mbsrtowcs(wchar_t* out, const char** text, std::size_t most, std::mbstate_t* state) {
  static std::mbstate_t internal = 0;
  if (!state) state = &internal;
  std::size_t written = 0;
  const char* s = *text;
  while (!out || written < most) {
    wchar_t wide = 0;
    const std::size_t used = mbrtowc(&wide, s, 4, state);
    if (used == kInvalid) {
      *text = s;
      return kInvalid;
    }
    if (used == 0) {
      if (out) {
        out[written] = 0;
        *text = nullptr;
      }
      return written;
    }
    if (out) out[written] = wide;
    ++written;
    s += used;
  }
  *text = s;
  return written;
}

}  // extern "C"
