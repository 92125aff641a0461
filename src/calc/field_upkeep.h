#pragma once
// The per-frame mending of the count fields before they are read: an empty
// field shows "0" and a field holds at most five characters, so a sixth digit
// from the keypad or the keyboard is dropped at the next refresh.
#include <cstddef>

#include "calc/count_fields.h"

namespace calc {

inline constexpr std::size_t kMaxCountLength = 5;

void InputReset(CountFields& fields);
void InputCap(CountFields& fields);

}  // namespace calc
