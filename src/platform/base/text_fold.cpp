#include "platform/base/text_fold.h"

#include "platform/base/utf8.h"

namespace platform {
namespace {

// U+00C0 to U+017F (Latin-1's letters and Latin Extended-A), sixteen a row.
constexpr std::u32string_view kLatin =
    U"aaaaaaæceeeeiiii"  // C0
    U"ðnooooo×ouuuuyþß"  // D0
    U"aaaaaaæceeeeiiii"  // E0
    U"ðnooooo÷ouuuuyþy"  // F0
    U"aaaaaaccccccccdd"  // 100
    U"ddeeeeeeeeeegggg"  // 110
    U"gggghhhhiiiiiiii"  // 120
    U"iiĳĳjjkkĸlllllll"  // 130
    U"lllnnnnnnŉŋŋoooo"  // 140
    U"ooœœrrrrrrssssss"  // 150
    U"sstttttttuuuuuuu"  // 160
    U"uuuuwwyyyzzzzzzs";  // 170
static_assert(kLatin.size() == 0x180 - 0xC0);

// U+0386 to U+03CE: Greek with its accented letters.
constexpr std::u32string_view kGreek =
    U"α·εηι΋ο΍υωι"         // 386 to 390
    U"αβγδεζηθικλμνξοπρ΢στυφχψωιυ"  // 391 to 3AB
    U"αεηιυ"                 // 3AC to 3B0
    U"αβγδεζηθικλμνξοπρσστυφχψωιυουω";  // 3B1 to 3CE
static_assert(kGreek.size() == 0x3CF - 0x386);

}  // namespace

char32_t FoldLetter(char32_t c) {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  if (c >= 0xC0 && c < 0x180) return kLatin[c - 0xC0];
  if (c >= 0x386 && c <= 0x3CE) return kGreek[c - 0x386];
  if (c >= 0x410 && c <= 0x42F) return c + 32;  // А to Я
  if (c == 0x400 || c == 0x401 || c == 0x450 || c == 0x451) return U'е';  // Ѐ Ё ѐ ё
  if (c >= 0x402 && c <= 0x40F) return c + 80;  // Ђ to Џ
  return c;
}

void FoldText(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t offset = 0; offset < text.size();) out.push_back(FoldLetter(Utf8::Next(text, offset)));
}

}  // namespace platform
