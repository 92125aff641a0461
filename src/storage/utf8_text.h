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

// The capital of a letter of the scripts the app's font draws (Latin with
// its extensions, Greek, Cyrillic, Armenian, the full-width forms); every
// other character as it is. One character for one: "ß" stays "ß".
char32_t UpperCaseOf(char32_t c);

// `text` (made valid UTF-8 first) with every letter UpperCaseOf'd:
// "café ñandú" -> "CAFÉ ÑANDÚ".
std::string UpperCased(std::string_view text);

// `text` as a label shows a name, so that two names that differ only in
// their blanks never look alike: a plain space stands as it is between two
// other characters, but at the start or end or beside another blank it is
// shown as "␣"; every other blank or invisible character
// (a tab, a no-break or zero-width space, a control character) is shown by
// its code, "[U+00A0]". "MY  CASTLE " shows as "MY␣␣CASTLE␣".
std::string WithVisibleBlanks(std::string_view text);

}  // namespace storage
