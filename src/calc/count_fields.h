#pragma once
// The count fields of a calculator panel as the entry rules see them: a flat
// list in scan order (kind by kind, class 1 to 5 within a kind), each with a
// name unique in its panel, a text, and whether the user is editing it now.
// The panels implement it over their input fields; tests over plain strings.
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

class CountFields {
 public:
  virtual ~CountFields() = default;
  virtual std::size_t size() const = 0;
  virtual std::string_view Name(std::size_t index) const = 0;
  virtual std::string_view Text(std::size_t index) const = 0;
  virtual void SetText(std::size_t index, std::string text) = 0;
  virtual bool IsEditing(std::size_t index) const = 0;
};

}  // namespace calc
