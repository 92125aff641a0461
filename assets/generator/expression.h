#pragma once
// Arithmetic in manifest steps: every "{...}" in a line is replaced by the
// value of the integer expression inside it (+ - * / %, parentheses, unary
// minus), so animation frames can move and resize shapes with $k.
#include <string>

namespace assetgen {

std::string ResolveExpressions(const std::string& text);

}  // namespace assetgen
