#pragma once
// Texts read from files are kept as valid UTF-8: each malformed sequence
// becomes U+FFFD, as the program that wrote the files decodes them.
#include <string>
#include <string_view>

namespace storage {

std::string ValidUtf8(std::string_view bytes);

}  // namespace storage
