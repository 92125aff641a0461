#pragma once
// Texts typed into a field are UTF-8; these cut them between characters, so a
// field never holds half a character.
#include <cstddef>
#include <string>

namespace calc {

void RemoveLastCharacter(std::string& text);
// Returns whether anything was cut.
bool KeepFirstCharacters(std::string& text, std::size_t count);

}  // namespace calc
