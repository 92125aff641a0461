#pragma once
// The one folding of letter case and accents that every search of the app
// uses, so that "ÉTOILE", "Étoile" and "etoile" are the same text in the
// planner's item search and in the outfit designer's wearables search.
//
// A table, not the machine's locale: Latin letters lose their case and
// their accents (À and à are a, Ł is l, İ and ı are i), Greek and Cyrillic
// capitals become small letters and lose their tonos, diaeresis or grave
// (Ά is α, Ё is е), final sigma is sigma. A letter keeps its length (ß, æ
// and œ stay as they are), so a folded text has as many characters as the
// text itself; every other code point is left alone.
#include <string>
#include <string_view>

namespace platform {

char32_t FoldLetter(char32_t c);

// `text` decoded from UTF-8 and folded into `out` (its memory reused).
void FoldText(std::string_view text, std::u32string& out);

}  // namespace platform
