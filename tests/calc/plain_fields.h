#pragma once
// Count fields held as plain strings, laid out like a panel's: one per class
// of every row of a value table, named as the panel names them.
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/count_fields.h"
#include "calc/unit_values.h"

namespace calc {

struct PlainField {
  std::string name;
  std::string text = "0";
  bool editing = false;
};

class PlainFields : public CountFields {
 public:
  template <std::size_t N>
  explicit PlainFields(const ValueTable<N>& table) {
    for (const ValueRow& row : table)
      for (std::size_t c = 0; c < kClassCount; ++c) fields.push_back({FieldName(row, c)});
  }

  std::size_t size() const override { return fields.size(); }
  std::string_view Name(std::size_t i) const override { return fields[i].name; }
  std::string_view Text(std::size_t i) const override { return fields[i].text; }
  void SetText(std::size_t i, std::string text) override { fields[i].text = std::move(text); }
  bool IsEditing(std::size_t i) const override { return fields[i].editing; }

  PlainField& operator[](const std::string& name) {
    for (auto& f : fields)
      if (f.name == name) return f;
    throw std::out_of_range(name);
  }
  void SetAll(const std::string& text) {
    for (auto& f : fields) f.text = text;
  }
  void SetClass(std::size_t classIndex, const std::string& text) {
    for (std::size_t i = classIndex; i < fields.size(); i += kClassCount) fields[i].text = text;
  }

  std::vector<PlainField> fields;
};

}  // namespace calc
