// The arms, sleeves and gloves with and without a gun: whatever the order in
// which an outfit's items are pressed, and whether a gun was held and put
// away on the way, the character is drawn the same; break mode keeps one
// arm up while a gun is drawn and none once it is gone.
#include <algorithm>
#include <numeric>
#include <vector>

#include "outfit_fixture.h"

namespace {

using outfittest::BodyId;
using outfittest::FixtureCatalogue;

// Both strings are looked up by Record: list is the name of a catalogue member such as "gloves",
// name is the record's name in that list.
struct Press {
  const char* list;
  const char* name;
};

// The gun stands apart from the items so that a test can press it at a chosen point or a second
// time. It need not be a gun: the Sword case checks that such a weapon leaves the arm hanging.
struct OutfitCase {
  const char* title;
  bool female;
  std::vector<Press> items;  // one item per slot, so no press replaces another
  Press gun;
};

// GoogleTest finds this overload through the argument's namespace and prints the title in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const OutfitCase& c, std::ostream* os) { *os << c.title; }

// A missing record aborts the run, because ADD_FAILURE alone would carry on to dereference a null
// pointer.
const outfit::WearablesData& Record(const Press& p) {
  const auto* wd = FixtureCatalogue().Find(outfit::WearablesList::IndexOfMember(p.list), p.name);
  if (!wd) {
    ADD_FAILURE() << "no " << p.name << " in " << p.list;
    std::abort();
  }
  return *wd;
}

// What a model over the fixture draws after the presses, object by object.
class Dresser {
 public:
  // ChangeGender takes no argument, so the gender has to be in the field before the call; Start
  // then runs before the first press.
  explicit Dresser(bool female) : rules_(FixtureCatalogue(), outfittest::kBase) {
    rules_.female = female;
    rules_.ChangeGender();
    rules_.Start();
  }
  // Within this class the plain name Press means this method, so the struct needs its leading
  // colons.
  void Press(const ::Press& p) { rules_.EquipThis(Record(p)); }
  // The index is the object's id, so pictures from two Dressers over the same catalogue compare
  // element by element.
  std::vector<bool> Drawn() const {
    std::vector<bool> drawn(rules_.objectCount());
    for (int id = 0; id < rules_.objectCount(); ++id) drawn[id] = rules_.drawn(id);
    return drawn;
  }
  outfit::EquipRules& rules() { return rules_; }

 private:
  outfit::EquipRules rules_;
};

// The object a number stands for, to say where two pictures differ.
std::string ObjectName(int id) {
  // Ids below kBodyIds are parts of the body; higher ones are searched for among the visuals of
  // the catalogue's records, and an id that no record has comes back as "#" and its number.
  if (id < outfit::kBodyIds) return outfit::BodyObjectName(id);
  const outfit::WearablesList& list = FixtureCatalogue();
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i)
    for (const outfit::WearablesData& wd : list.List(i)) {
      std::string found;
      outfit::ForEachVisual(wd, [&](const outfit::Visual& v) {
        if (v.id == id) found = wd.name + " (" + v.picture + ")";
      });
      if (!found.empty()) return found;
    }
  return "#" + std::to_string(id);
}

// Gives an empty string for equal pictures. got must be at least as long as want, which holds for
// pictures taken over the same catalogue.
std::string Differences(const std::vector<bool>& want, const std::vector<bool>& got) {
  std::string out;
  for (std::size_t id = 0; id < want.size(); ++id)
    if (want[id] != got[id]) out += "\n  " + ObjectName(int(id)) + (got[id] ? " drawn" : " missing");
  return out;
}

// Adds up both poses of the upper arm over the gender's own body, the ghost sets and the suits,
// each drawn one counting 1. A bare arm left hanging beside a suit's raised arm would give 2, so a
// result of 1 rules out both a doubled and a missing arm.
int DrawnTopArms(const std::vector<bool>& drawn, bool female) {
  using outfit::Part;
  int arms = 0;
  for (Part part : {Part::TopArm, Part::TopArmShoot}) {
    arms += drawn[outfit::GenderPart(female, part)];
    for (int set = 0; set < outfit::kGhostCount; ++set) arms += drawn[outfit::GhostPart(outfit::Ghost(set), part)];
    for (int set = 0; set < outfit::kSuitCount; ++set)
      arms += drawn[outfit::SuitPart(outfit::Suit(set), female, part)];
  }
  return arms;
}

class OrderOfPresses : public ::testing::TestWithParam<OutfitCase> {
 protected:
  // Each call starts a fresh Dresser, so nothing carries over from one order to the next, and each
  // outfit dressed here has its arms counted as well. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value.
  std::vector<bool> Dress(const std::vector<::Press>& presses) const {
    Dresser d(GetParam().female);
    for (const ::Press& p : presses) d.Press(p);
    const std::vector<bool> drawn = d.Drawn();
    EXPECT_EQ(DrawnTopArms(drawn, GetParam().female), 1) << "exactly one raised or hanging arm";
    return drawn;
  }
};

TEST_P(OrderOfPresses, NeverChangesThePicture) {
  std::vector<::Press> items = GetParam().items;
  items.push_back(GetParam().gun);
  std::vector<int> order(items.size());
  // next_permutation visits all orders only when it starts from the ascending one. It works on
  // indexes since Press has no ordering; three items and the gun make 4! = 24 orders.
  std::iota(order.begin(), order.end(), 0);
  const std::vector<bool> first = Dress(items);
  do {
    std::vector<::Press> presses;
    std::string names;
    for (int i : order) {
      presses.push_back(items[i]);
      names += std::string(items[i].name) + ", ";
    }
    // The streamed text is evaluated only when the comparison fails, so the second Dress costs
    // nothing in a passing run.
    EXPECT_EQ(Dress(presses), first) << "pressed " << names << Differences(first, Dress(presses));
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_P(OrderOfPresses, PuttingTheGunAwayDrawsTheOutfitAsIfItWasNeverHeld) {
  const std::vector<::Press>& items = GetParam().items;
  const std::vector<bool> without = Dress(items);
  // The bound is inclusive, so with two items the gun goes in at 0, 1 and 2: before both, between
  // them, and after them.
  for (std::size_t at = 0; at <= items.size(); ++at) {
    std::vector<::Press> presses = items;
    presses.insert(presses.begin() + at, GetParam().gun);
    // The second press of the same weapon takes it off again, here after the whole outfit is on.
    presses.push_back(GetParam().gun);
    EXPECT_EQ(Dress(presses), without) << "gun pressed at " << at << Differences(without, Dress(presses));
  }
}

TEST_P(OrderOfPresses, TheGunRaisesTheArmAndItsSleeveAndGlove) {
  std::vector<::Press> items = GetParam().items;
  items.push_back(GetParam().gun);
  Dresser d(GetParam().female);
  for (const ::Press& p : items) d.Press(p);
  const outfit::EquipRules& rules = d.rules();
  // False for the Sword, which turns the expectations below round: idle gloves stay and no raised
  // sleeve may show.
  const bool gun = Record(GetParam().gun).gun;
  if (const outfit::WearablesData* gloves = rules.slot(outfit::Slot::gloves)) {
    if (gloves->idle) {
      // The idle picture follows the glove's base object, so a glove whose base is hidden by the
      // rest of the outfit must not show its idle part either.
      EXPECT_EQ(rules.drawn(gloves->idle), !gun && rules.drawn(gloves->baseObj)) << gloves->name;
    }
    if (gloves->shoot) {
      EXPECT_EQ(rules.drawn(gloves->shoot), gun) << gloves->name;
    }
  }
  if (const outfit::WearablesData* shirt = rules.slot(outfit::Slot::shirt)) {
    // One raised sleeve per gender's picture; a shirt may lack either, and an empty one is
    // skipped.
    for (const outfit::Visual* shooting : {&shirt->shoot, &shirt->fShoot}) {
      if (*shooting && !gun) {
        EXPECT_FALSE(rules.drawn(*shooting)) << shirt->name << " keeps a raised sleeve";
      }
    }
  }
}

// Each title becomes part of a test's name, so it must be unique and hold only letters and digits.
const OutfitCase kCases[] = {
    {"FemaleFullsuitGlovesGun", true, {{"overalls", "Green Fullsuit"}, {"gloves", "Shoot Gloves"}}, {"weapons", "Pistol"}},
    {"MaleFullsuitGlovesGun", false, {{"overalls", "Green Fullsuit"}, {"gloves", "Shoot Gloves"}}, {"weapons", "Pistol"}},
    {"MaleShadowsuitSleevesGun", false, {{"overalls", "Shadowsuit"}, {"shirt", "Sleeve Shirt"}}, {"weapons", "Blaster"}},
    {"FemaleGhostRingSleevesGun", true, {{"gloves", "Ghost Ring"}, {"shirt", "Sleeve Shirt"}}, {"weapons", "Pistol"}},
    {"MaleGhostRingSleevesGun", false, {{"gloves", "Blue Ghost Ring"}, {"shirt", "Male Shirt"}}, {"weapons", "Pistol"}},
    {"MaleMittensGun", false, {{"gloves", "Mittens"}, {"shirt", "Male Shirt"}}, {"weapons", "Pistol"}},
    {"FemaleMittensGun", true, {{"gloves", "Mittens"}, {"shirt", "Female Idle Shirt"}}, {"weapons", "Blaster"}},
    {"FemaleSleevesGlovesGun", true, {{"gloves", "Shoot Gloves"}, {"shirt", "Sleeve Shirt"}, {"pants", "Jeans"}},
     {"weapons", "Pistol"}},
    {"MaleGlovesSword", false, {{"gloves", "Shoot Gloves"}, {"shirt", "Sleeve Shirt"}}, {"weapons", "Sword"}},
    {"MaleLightsuitMittensShirtGun", false,
     {{"overalls", "Lightsuit"}, {"gloves", "Mittens"}, {"shirt", "Sleeve Shirt"}}, {"weapons", "Blaster"}},
};

INSTANTIATE_TEST_SUITE_P(Outfits, OrderOfPresses, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.title); });

TEST(BreakMode, DrawsOneArmRaisedWhileAGunIsDrawnAndNoneAfter) {
  for (bool female : {false, true}) {
    Dresser d(female);
    // Break mode comes before both presses here; the next test puts the gun on first.
    d.rules().BreakAll();
    const Press shirt{"shirt", "Sleeve Shirt"}, pistol{"weapons", "Pistol"};
    const auto& sleeves = Record(shirt);
    d.Press(shirt);
    d.Press(pistol);
    const int raised = outfit::GenderPart(female, outfit::Part::TopArmShoot);
    const int hanging = outfit::GenderPart(female, outfit::Part::TopArm);
    EXPECT_TRUE(d.rules().drawn(raised));
    EXPECT_FALSE(d.rules().drawn(hanging));
    EXPECT_TRUE(d.rules().drawn(female ? sleeves.fShoot : sleeves.shoot));
    // A press that has nothing to do with the arms must neither lower the raised one nor bring the
    // hanging one back beside it.
    d.Press({"hat", "Red Cap"});
    EXPECT_EQ(DrawnTopArms(d.Drawn(), female), 1) << "a later press keeps one arm";
    EXPECT_TRUE(d.rules().drawn(raised));
    // In break mode too, a second press of the pistol removes it, and arm and sleeve must both
    // return to their hanging pictures.
    d.Press(pistol);
    EXPECT_FALSE(d.rules().drawn(Record(pistol).baseObj));
    EXPECT_FALSE(d.rules().drawn(raised)) << "the bare arm goes down with the gun";
    EXPECT_TRUE(d.rules().drawn(hanging));
    EXPECT_TRUE(d.rules().drawn(female ? sleeves.fIdle : sleeves.idle));
    EXPECT_FALSE(d.rules().drawn(female ? sleeves.fShoot : sleeves.shoot));
  }
}

TEST(BreakMode, AGunWornBeforeBreakModeStillRaisesTheArmUntilItIsPressed) {
  Dresser d(false);
  const Press pistol{"weapons", "Pistol"};
  d.Press(pistol);
  d.rules().BreakAll();
  // This press makes the rules draw again in break mode, with a gun that was put on before it.
  d.Press({"hat", "Top Hat"});
  EXPECT_TRUE(d.rules().drawn(BodyId("maleTopArmShoot")));
  d.Press(pistol);
  EXPECT_TRUE(d.rules().drawn(BodyId("maleTopArm")));
  EXPECT_FALSE(d.rules().drawn(BodyId("maleTopArmShoot")));
}

}  // namespace
