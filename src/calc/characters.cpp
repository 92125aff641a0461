/*
 * Cuts UTF-8 text by stepping over continuation bytes, whose top two bits are 10, so a cut falls
 * where a character begins.
 */
#include "calc/characters.h"

namespace calc {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuationByte(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

bool KeepFirstCharacters(std::string& text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuationByte(text[i])) continue;
    // With count 5, "abcdef" is cut at i = 5, where the sixth character starts.
    if (seen++ == count) {
      text.resize(i);
      return true;
    }
  }
  return false;
}

}  // namespace calc
