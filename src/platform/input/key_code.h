#pragma once
// Keys by code, with stable names that round-trip: KeyCodeName(k) parsed by
// ParseKeyCode gives k back. The names are the ones stored in preferences
// and used by scripts ("LeftArrow", "Equals", "Alpha1", "M", "None" ...).
#include <optional>
#include <span>
#include <string_view>

namespace platform {

#define QT_KEY_CODES(X)                                                                    \
  X(None) X(Backspace) X(Tab) X(Clear) X(Return) X(Pause) X(Escape) X(Space)               \
  X(Exclaim) X(DoubleQuote) X(Hash) X(Dollar) X(Percent) X(Ampersand) X(Quote)             \
  X(LeftParen) X(RightParen) X(Asterisk) X(Plus) X(Comma) X(Minus) X(Period) X(Slash)      \
  X(Alpha0) X(Alpha1) X(Alpha2) X(Alpha3) X(Alpha4) X(Alpha5) X(Alpha6) X(Alpha7)          \
  X(Alpha8) X(Alpha9) X(Colon) X(Semicolon) X(Less) X(Equals) X(Greater) X(Question) X(At) \
  X(LeftBracket) X(Backslash) X(RightBracket) X(Caret) X(Underscore) X(BackQuote)          \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q)     \
  X(R) X(S) X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                             \
  X(LeftCurlyBracket) X(Pipe) X(RightCurlyBracket) X(Tilde) X(Delete)                      \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)  \
  X(Keypad8) X(Keypad9) X(KeypadPeriod) X(KeypadDivide) X(KeypadMultiply) X(KeypadMinus)   \
  X(KeypadPlus) X(KeypadEnter) X(KeypadEquals)                                             \
  X(UpArrow) X(DownArrow) X(RightArrow) X(LeftArrow) X(Insert) X(Home) X(End) X(PageUp)    \
  X(PageDown) X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)   \
  X(F13) X(F14) X(F15) X(Numlock) X(CapsLock) X(ScrollLock) X(RightShift) X(LeftShift)     \
  X(RightControl) X(LeftControl) X(RightAlt) X(LeftAlt) X(RightCommand) X(LeftCommand)     \
  X(Menu) X(Print)                                                                         \
  X(Mouse0) X(Mouse1) X(Mouse2) X(Mouse3) X(Mouse4) X(Mouse5) X(Mouse6)

enum class KeyCode {
#define QT_KEY_ENUM(name) name,
  QT_KEY_CODES(QT_KEY_ENUM)
#undef QT_KEY_ENUM
      Count
};

std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> ParseKeyCode(std::string_view name);
// Every key code, in declaration order.
std::span<const KeyCode> AllKeyCodes();

}  // namespace platform
