/*
 * Declares the keys once, in a macro list that is expanded with different KEY macros to make both
 * the enum here and the name table in the source file. The two therefore stay in step: an entry's
 * position is its code's value and its spelling is its name.
 */
#pragma once
// Keys by code, with stable names that round-trip: KeyCodeName(k) parsed by
// ParseKeyCode gives k back. The names are the ones stored in preferences
// and used by scripts ("LeftArrow", "Equals", "Alpha1", "M", "None" ...).
#include <optional>
#include <span>
#include <string_view>

namespace platform {

// Values count up from None = 0, so Space is 7; they are positions in this list, not character
// codes. Mouse0 to Mouse6 must stay together and in order, because Input finds a button's key by
// adding its number to Mouse0. Inserting an entry shifts the values after it but leaves names
// alone, while renaming one breaks the parsing of its stored name.
#define QT_KEY_CODES(KEY)                                                                                                \
  KEY(None) KEY(Backspace) KEY(Tab) KEY(Clear) KEY(Return) KEY(Pause) KEY(Escape) KEY(Space)                             \
  KEY(Exclaim) KEY(DoubleQuote) KEY(Hash) KEY(Dollar) KEY(Percent) KEY(Ampersand) KEY(Quote)                             \
  KEY(LeftParen) KEY(RightParen) KEY(Asterisk) KEY(Plus) KEY(Comma) KEY(Minus) KEY(Period) KEY(Slash)                    \
  KEY(Alpha0) KEY(Alpha1) KEY(Alpha2) KEY(Alpha3) KEY(Alpha4) KEY(Alpha5) KEY(Alpha6) KEY(Alpha7)                        \
  KEY(Alpha8) KEY(Alpha9) KEY(Colon) KEY(Semicolon) KEY(Less) KEY(Equals) KEY(Greater) KEY(Question) KEY(At)             \
  KEY(LeftBracket) KEY(Backslash) KEY(RightBracket) KEY(Caret) KEY(Underscore) KEY(BackQuote)                            \
  KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) \
  KEY(R) KEY(S) KEY(T) KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z)                                                         \
  KEY(LeftCurlyBracket) KEY(Pipe) KEY(RightCurlyBracket) KEY(Tilde) KEY(Delete)                                          \
  KEY(Keypad0) KEY(Keypad1) KEY(Keypad2) KEY(Keypad3) KEY(Keypad4) KEY(Keypad5) KEY(Keypad6) KEY(Keypad7)                \
  KEY(Keypad8) KEY(Keypad9) KEY(KeypadPeriod) KEY(KeypadDivide) KEY(KeypadMultiply) KEY(KeypadMinus)                     \
  KEY(KeypadPlus) KEY(KeypadEnter) KEY(KeypadEquals)                                                                     \
  KEY(UpArrow) KEY(DownArrow) KEY(RightArrow) KEY(LeftArrow) KEY(Insert) KEY(Home) KEY(End) KEY(PageUp)                  \
  KEY(PageDown) KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12)       \
  KEY(F13) KEY(F14) KEY(F15) KEY(Numlock) KEY(CapsLock) KEY(ScrollLock) KEY(RightShift) KEY(LeftShift)                   \
  KEY(RightControl) KEY(LeftControl) KEY(RightAlt) KEY(LeftAlt) KEY(RightCommand) KEY(LeftCommand)                       \
  KEY(Menu) KEY(Print)                                                                                                   \
  KEY(Mouse0) KEY(Mouse1) KEY(Mouse2) KEY(Mouse3) KEY(Mouse4) KEY(Mouse5) KEY(Mouse6)

enum class KeyCode {
#define QT_KEY_ENUM(name) name,
  // Count follows the last entry and so equals the number of keys. It sizes the name table and
  // Input's bitsets and is not a key itself.
  QT_KEY_CODES(QT_KEY_ENUM)
#undef QT_KEY_ENUM
      Count
};

std::string_view KeyCodeName(KeyCode key);
// Gives nullopt for an unknown name, which differs from the name "None": that one parses to
// KeyCode::None.
std::optional<KeyCode> ParseKeyCode(std::string_view name);
// Every key code, in declaration order.
std::span<const KeyCode> AllKeyCodes();

}  // namespace platform
