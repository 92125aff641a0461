/*
 * Parses the fixture JSON once per process and gives each OutfitTest its own EquipRules over that
 * shared list. Names are resolved on the way in: a list's member name and an item's name lead to a
 * record, a body object's name to its id. The constructor settles the gender and then calls Start,
 * so a test body begins with rules ready for Press and the query helpers. A misspelt name records
 * a failure instead of passing for something that is not shown.
 */
#pragma once
// The small catalogue the rule tests dress the character from
// (tests/fixtures/outfit/catalogue.json), and a model over it with a few
// words for pressing items and reading objects by name.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "outfit/body_objects.h"
#include "outfit/catalogue_file.h"
#include "outfit/equip_rules.h"

namespace outfittest {

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(QT_FIXTURES_DIR) + "/outfit/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline const outfit::WearablesList& FixtureCatalogue() {
  static const outfit::WearablesList list = [] {
    auto load = outfit::ReadCatalogue(ReadFixture("catalogue.json"), "catalogue.json",
                                      [](std::string_view) { return std::string(); });
    if (!load.list) ADD_FAILURE() << load.error;
    // A failed load is reported once, by the first caller; later callers get the same empty list.
    return load.list ? std::move(*load.list) : outfit::WearablesList{};
  }();
  return list;
}

inline const platform::Material kBase{"Base", platform::Color::White()};

inline int BodyId(std::string_view name) {
  // The transparent std::less<> lets find take a string_view without building a string.
  static const std::map<std::string, int, std::less<>> ids = [] {
    std::map<std::string, int, std::less<>> out;
    for (int id = 0; id < outfit::kBodyIds; ++id)
      if (auto n = outfit::BodyObjectName(id); !n.empty()) out[n] = id;
    return out;
  }();
  const auto it = ids.find(name);
  if (it == ids.end()) ADD_FAILURE() << "no body object " << name;
  return it == ids.end() ? -1 : it->second;
}

class OutfitTest : public ::testing::Test {
 protected:
  // The flag is set before ChangeGender, and Start comes last for both genders; BecomeFemale keeps
  // the same order.
  explicit OutfitTest(bool female = false) : rules_(FixtureCatalogue(), kBase) {
    if (female) {
      rules_.female = true;
      rules_.ChangeGender();
    }
    rules_.Start();
  }

  static const outfit::WearablesData& Item(std::string_view list, std::string_view name) {
    const auto* wd = FixtureCatalogue().Find(outfit::WearablesList::IndexOfMember(list), name);
    if (!wd) {
      ADD_FAILURE() << "no " << name << " in " << list;
      // ADD_FAILURE only records and goes on, and there is no record to return a reference to.
      std::abort();
    }
    return *wd;
  }
  const outfit::WearablesData& Press(std::string_view list, std::string_view name) {
    const auto& wd = Item(list, name);
    rules_.EquipThis(wd);
    return wd;
  }
  void BecomeFemale() {
    rules_.female = true;
    rules_.ChangeGender();
    rules_.Start();
  }
  bool Body(std::string_view name) const { return rules_.shown(BodyId(name)); }
  bool Drawn(const outfit::Visual& v) const { return rules_.drawn(v); }
  const outfit::WearablesData* Worn(outfit::Slot s) const { return rules_.slot(s); }
  // The one base object shown, or "" when not exactly one is.
  std::string ShownBase() const {
    std::string shown;
    int count = 0;
    for (int b = 0; b < outfit::kBaseCount; ++b)
      if (rules_.shown(outfit::BaseObject(outfit::Base(b)))) {
        shown = outfit::BaseName(outfit::Base(b));
        ++count;
      }
    // Two bases shown at once also give "", so a comparison with a base's name fails.
    return count == 1 ? shown : "";
  }

  outfit::EquipRules rules_;
};

}  // namespace outfittest
