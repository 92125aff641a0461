#pragma once
// Texts read from files are kept as valid UTF-8: each malformed sequence
// becomes U+FFFD, as the program that wrote the files decodes them.
#include <string>
#include <string_view>

namespace storage {

std::string ValidUtf8(std::string_view bytes);

// The longest start of `text` of at most `bytes` bytes that ends on a whole
// UTF-8 character.
std::string ShortenedUtf8(const std::string& text, std::size_t bytes);

}  // namespace storage
