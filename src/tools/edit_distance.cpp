#include "tools/edit_distance.h"

#include <algorithm>

#include "platform/base/utf8.h"

namespace tools {

char32_t LowerCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // Latin-1 capitals, not the sign ×
  if (c >= 0x100 && c <= 0x17F) {
    // Latin Extended-A pairs capitals and small letters as even and odd
    // code points, except for a stretch in the middle that pairs them the
    // other way round, the lone letters ı, ĸ, ŉ and ſ, and Ÿ, whose small
    // letter is Latin-1's ÿ.
    if (c == 0x178) return 0xFF;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c == 0x130 ? U'i' : c;
    const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    return (c % 2 == 1) == oddCapitals ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;  // Greek capitals
  if (c >= 0x410 && c <= 0x42F) return c + 32;                 // Cyrillic А to Я
  if (c >= 0x400 && c <= 0x40F) return c + 80;                 // Cyrillic Ѐ to Џ
  return c;
}

void FoldCase(std::string_view text, std::u32string& out) {
  out.clear();
  for (std::size_t offset = 0; offset < text.size();) out.push_back(LowerCase(platform::Utf8::Next(text, offset)));
}

int EditDistance::Between(std::u32string_view s, std::u32string_view t, int limit) {
  if (s.empty()) return std::min(int(t.size()), limit);
  if (t.empty()) return std::min(int(s.size()), limit);
  previous_.resize(s.size() + 1);
  next_.resize(s.size() + 1);
  int* above = previous_.data();
  int* row = next_.data();
  for (std::size_t j = 0; j <= s.size(); ++j) above[j] = int(j);
  for (std::size_t i = 1; i <= t.size(); ++i) {
    row[0] = int(i);
    int rowLeast = row[0];
    const char32_t c = t[i - 1];
    for (std::size_t j = 1; j <= s.size(); ++j) {
      const int substitution = above[j - 1] + (s[j - 1] == c ? 0 : 1);
      const int shorter = std::min(row[j - 1], above[j]) + 1;
      row[j] = std::min(substitution, shorter);
      rowLeast = std::min(rowLeast, row[j]);
    }
    // No later row holds a smaller cell than this row's least one.
    if (rowLeast >= limit) return limit;
    std::swap(above, row);
  }
  return std::min(above[s.size()], limit);
}

int EditDistance::Between(std::string_view s, std::string_view t) {
  FoldCase(s, s_);
  FoldCase(t, t_);
  return Between(s_, t_);
}

}  // namespace tools
