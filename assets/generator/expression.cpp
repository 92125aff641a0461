/*
 * Replaces each braced integer expression in a line by its value. The parser works by recursive
 * descent: Sum calls Product and Product calls Unary, so * / % bind tighter than + and -, and a
 * parenthesis starts again at Sum. All of them read on from one shared position.
 */
#include "expression.h"

#include <cctype>

#include "art_error.h"

namespace assetgen {

namespace {

class ExpressionParser {
 public:
  explicit ExpressionParser(const std::string& text) : text_(text) {}

  long Evaluate() {
    const long value = Sum();
    SkipSpace();
    // Leftover text is an error, so {2 3} fails instead of giving 2.
    if (position_ != text_.size()) Fail();
    return value;
  }

 private:
  long Sum() {
    // Looping instead of recursing groups from the left: 10 - 3 - 2 is 5.
    long value = Product();
    while (true) {
      SkipSpace();
      if (Accept('+'))
        value += Product();
      else if (Accept('-'))
        value -= Product();
      else
        return value;
    }
  }

  long Product() {
    long value = Unary();
    while (true) {
      SkipSpace();
      if (Accept('*')) {
        value *= Unary();
      } else if (Accept('/') || Accept('%')) {
        // Accept has just stepped past the operator, so it is one character back; it must be read
        // before Unary moves on.
        const bool remainder = text_[position_ - 1] == '%';
        const long divisor = Unary();
        if (divisor == 0) throw ArtError("division by zero in {" + text_ + "}");
        // The remainder takes the sign of the divisor, so -1 % 4 is 3 and a count going down still
        // wraps. Division drops the fraction: -7 / 2 is -3.
        value = remainder ? ((value % divisor) + divisor) % divisor : value / divisor;
      } else {
        return value;
      }
    }
  }

  long Unary() {
    SkipSpace();
    if (Accept('-')) return -Unary();
    if (Accept('(')) {
      const long value = Sum();
      SkipSpace();
      if (!Accept(')')) Fail();
      return value;
    }
    if (position_ >= text_.size() || !std::isdigit(static_cast<unsigned char>(text_[position_]))) Fail();
    long value = 0;
    while (position_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[position_])))
      value = value * 10 + (text_[position_++] - '0');
    return value;
  }

  bool Accept(char c) {
    if (position_ < text_.size() && text_[position_] == c) {
      ++position_;
      return true;
    }
    return false;
  }
  void SkipSpace() {
    while (position_ < text_.size() && text_[position_] == ' ') ++position_;
  }
  [[noreturn]] void Fail() const { throw ArtError("cannot work out {" + text_ + "}"); }

  // Only a reference, so the text must outlive the parser; the temporary passed by
  // ResolveExpressions lasts until Evaluate has returned.
  const std::string& text_;
  std::size_t position_ = 0;
};

}  // namespace

std::string ResolveExpressions(const std::string& text) {
  std::string out;
  std::size_t position = 0;
  while (true) {
    const std::size_t open = text.find('{', position);
    if (open == std::string::npos) break;
    // The first "}" closes the expression, so braces cannot be nested.
    const std::size_t close = text.find('}', open);
    if (close == std::string::npos) throw ArtError("a \"{\" without its \"}\"");
    out += text.substr(position, open - position);
    out += std::to_string(ExpressionParser(text.substr(open + 1, close - open - 1)).Evaluate());
    position = close + 1;
  }
  return out + text.substr(position);
}

}  // namespace assetgen
