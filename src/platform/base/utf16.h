#pragma once
// UTF-8, the app's own text, to and from UTF-16, Windows' text.
#include <string>
#include <string_view>

namespace platform {

// Invalid sequences become U+FFFD.
std::wstring Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::wstring_view text);

}  // namespace platform
