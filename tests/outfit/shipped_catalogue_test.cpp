// The catalogue that ships: it loads, names every item the rules test in
// the slot they read it in, uses every flag and optional visual, and every
// picture it and the character need exists at its anchor's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <utility>

#include "outfit/body_layout.h"
#include "platform/render/bitmap.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render/resources.h"
#include "scenes/outfit_character.h"

namespace {

using outfit::Slot;
using outfit::WearablesData;
using outfit::WearablesList;

// The catalogue is loaded once for the whole suite and shared through a static pointer, so the
// tests must only read it. NamedRecord derives from this class but is a suite of its own, and
// therefore loads it again.
class ShippedCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    auto loaded = scenes::LoadShippedWearables();
    // A failed assertion returns from this function, so a missing list is reported with the
    // loader's error and never dereferenced below.
    ASSERT_TRUE(loaded.list) << loaded.error;
    list_ = new WearablesList(std::move(*loaded.list));
  }
  static void TearDownTestSuite() { delete list_; }

  // Calls fn with the list's number and each record in turn. An ASSERT or return inside fn leaves
  // only that one call, and the walk goes on with the next record.
  template <class Fn>
  static void ForEachRecord(Fn&& fn) {
    for (int i = 0; i < WearablesList::kListCount; ++i)
      for (const WearablesData& wd : list_->List(i)) fn(i, wd);
  }
  // Takes a plain function pointer, so only lambdas that capture nothing can be passed; the loops
  // that depend on a part or slot call ForEachRecord themselves.
  static bool Any(bool (*test)(const WearablesData&)) {
    bool found = false;
    ForEachRecord([&](int, const WearablesData& wd) { found = found || test(wd); });
    return found;
  }

  static inline WearablesList* list_ = nullptr;
};

TEST_F(ShippedCatalogue, HasEveryListFilledAndAtLeast150Records) {
  EXPECT_GE(list_->RecordCount(), 150);
  for (int i = 0; i < WearablesList::kListCount; ++i) EXPECT_FALSE(list_->List(i).empty()) << WearablesList::MemberName(i);
}

struct NamedCase {
  const char* name;
  Slot slot;
};

class NamedRecord : public ShippedCatalogue, public ::testing::WithParamInterface<NamedCase> {};

// Exactly one record must match, so a second one with the same name in the same slot fails just as
// a missing one does. Names may repeat across slots: Dragon Hybrid Mask is expected once for the
// beard and once for the mask.
TEST_P(NamedRecord, IsInTheSlotTheRulesReadItIn) {
  int found = 0;
  ForEachRecord([&](int, const WearablesData& wd) {
    if (wd.name == GetParam().name && outfit::Takes(wd, GetParam().slot)) ++found;
  });
  EXPECT_EQ(found, 1) << GetParam().name << " in " << outfit::SlotName(GetParam().slot);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedRecord,
    ::testing::Values(
        NamedCase{"Ghost Ring", Slot::gloves}, NamedCase{"Blue Ghost Ring", Slot::gloves},
        NamedCase{"Purple Ghost Ring", Slot::gloves}, NamedCase{"Mannequin Mask", Slot::body},
        NamedCase{"Green Fullsuit", Slot::body}, NamedCase{"Shadowsuit", Slot::body}, NamedCase{"Lightsuit", Slot::body},
        NamedCase{"Dark Sprite Mask", Slot::mask}, NamedCase{"Pixel Head", Slot::mask},
        NamedCase{"Turtle Mask", Slot::mask}, NamedCase{"Skull Mask", Slot::mask},
        NamedCase{"Bunnynator Mask", Slot::mask}, NamedCase{"Flaming Mask", Slot::mask},
        NamedCase{"Alien In Head", Slot::hat}, NamedCase{"Green Bouncer Shoes", Slot::shoes},
        NamedCase{"Frost Skates", Slot::shoes}, NamedCase{"Black Roller Blades", Slot::shoes},
        NamedCase{"Cybernatic Pants", Slot::shoes}, NamedCase{"Bird Tribe Legs", Slot::shoes},
        NamedCase{"Robochick Suit", Slot::shoes}, NamedCase{"Roborooster Suit", Slot::shoes},
        NamedCase{"Space Warrior Jet", Slot::shoes}, NamedCase{"Magic Egg", Slot::shoes},
        NamedCase{"Brown Paper Bag", Slot::beard}, NamedCase{"Dragon Hybrid Mask", Slot::beard},
        NamedCase{"Alien Snout", Slot::mask}, NamedCase{"Dragon Hybrid Mask", Slot::mask},
        NamedCase{"Orc Teeth", Slot::teeth}),
    [](const auto& info) {
      std::string name;
      // Test names may hold only letters and digits here, so spaces and the underscore are
      // dropped. The slot is part of the name to keep the two Dragon Hybrid Mask cases distinct,
      // as duplicate names are not allowed.
      for (char c : std::string(info.param.name) + "_" + outfit::SlotName(info.param.slot))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      return name;
    });

TEST_F(ShippedCatalogue, TheSpecialItemsCarryWhatTheirRulesNeed) {
  auto find = [](int list, const char* name) { return list_->Find(list, name); };
  ASSERT_TRUE(find(2, "Space Warrior Jet") && find(2, "Magic Egg"));
  EXPECT_TRUE(find(2, "Space Warrior Jet")->mount);
  EXPECT_TRUE(find(2, "Magic Egg")->mount);
  // The pieces are compared by their exact names, so renaming one in the catalogue fails here.
  for (const char* part : {"deepOne_eye", "deepOne_eye1", "eyeballs_deepOne"}) {
    const auto* dragon = find(10, "Dragon Hybrid Mask");
    ASSERT_TRUE(dragon);
    EXPECT_TRUE(std::any_of(dragon->parts.begin(), dragon->parts.end(), [&](auto& p) { return p.name == part; }));
  }
}

// The rider sits on the mount: the legs, pants and tights go behind it, the
// shirt in front.
TEST_F(ShippedCatalogue, EveryMountIsDrawnOverTheRidersLegsAndUnderTheShirt) {
  const WearablesData* pants = list_->Find(1, "Blue Jeans");
  const WearablesData* shirt = list_->Find(3, "Red T-Shirt");
  ASSERT_TRUE(pants && shirt);
  int mounts = 0;
  ForEachRecord([&](int, const WearablesData& wd) {
    // A higher layer is drawn in front. Only records that take the shoes slot and have a mount are
    // compared, by the layer of their main visual.
    if (!(wd.shoes && wd.mount)) return;
    ++mounts;
    const int layer = outfit::VisualLayer(wd, wd.baseObj);
    for (bool female : {false, true})
      for (outfit::Part part : {outfit::Part::Legs, outfit::Part::Undergarment})
        EXPECT_GT(layer, outfit::BodyLayer(outfit::GenderPart(female, part))) << wd.name;
    EXPECT_GT(layer, outfit::VisualLayer(*pants, pants->baseObj)) << wd.name;
    // Every pair of tights is compared with the mount, whereas one pair of pants and one shirt
    // stand for theirs.
    ForEachRecord([&](int, const WearablesData& tights) {
      if (!tights.tights) return;
      EXPECT_GT(layer, outfit::VisualLayer(tights, tights.baseObj)) << wd.name << " over " << tights.name;
    });
    EXPECT_LT(layer, outfit::VisualLayer(*shirt, shirt->baseObj)) << wd.name;
  });
  // Guards against passing without having compared anything, should the mounts lose their flag.
  EXPECT_GE(mounts, 3);
}

// A full suit's head takes the body head's place: whatever is worn on the
// face or the head is drawn over it, so what the outfit list names is seen.
TEST_F(ShippedCatalogue, FaceAndHeadItemsAreDrawnOverAFullSuit) {
  const Slot overSuit[] = {Slot::lens,  Slot::eyebrows, Slot::teeth, Slot::beard,    Slot::nose, Slot::mask,
                           Slot::glasses, Slot::ears,   Slot::earrings, Slot::hair, Slot::hat,  Slot::neck};
  int suits = 0;
  ForEachRecord([&](int, const WearablesData& suit) {
    if (!suit.body) return;
    ++suits;
    const int suitLayer = outfit::VisualLayer(suit, suit.baseObj);
    // The suit itself must lie over the body's Cute part for both genders, before the items are
    // compared with the suit.
    for (bool female : {false, true})
      EXPECT_GT(suitLayer, outfit::BodyLayer(outfit::GenderPart(female, outfit::Part::Cute))) << suit.name;
    ForEachRecord([&](int, const WearablesData& item) {
      // A suit may also take one of the slots above, and it cannot lie over itself, so the record
      // is compared by address and skipped. Items that take none of these slots are free to lie
      // under a suit.
      if (&item == &suit || !std::any_of(std::begin(overSuit), std::end(overSuit), [&](Slot s) { return outfit::Takes(item, s); }))
        return;
      // All of the item's visuals have to pass, not just the main one; visuals it does not have
      // are empty and have no layer to compare.
      outfit::ForEachVisual(item, [&](const outfit::Visual& v) {
        if (!v) return;
        EXPECT_GT(outfit::VisualLayer(item, v), suitLayer) << item.name << " under " << suit.name;
      });
    });
  });
  // The count is exact, so adding a suit to the catalogue means changing it here too.
  EXPECT_EQ(suits, 4);
}

TEST_F(ShippedCatalogue, UsesEveryFlagOptionalVisualAndMaterial) {
  // In each of these lines a single record has to meet the whole condition; flags spread over
  // several records do not count.
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.idle && wd.shoot && wd.fIdle && wd.fShoot && wd.shirt); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.hairHat && wd.fhairHat && wd.hair); }));
  // Together with the line above this asks for both kinds: hair with a separate female look under
  // a hat, and hair without one.
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.hairHat && !wd.fhairHat && wd.hair); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.ewpr && wd.weapons); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(!wd.ewpr && wd.weapons); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.dumb && (wd.beard || wd.glasses || wd.mask)); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return bool(wd.idle && wd.shoot && wd.gloves); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.canBeTextured; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.colorSkin.has_value(); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.colorEyebrows.has_value(); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.skinOnly.has_value(); }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.shirt && wd.pants; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.shirt && wd.isEKestra; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.weapons && wd.gun; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.beard && wd.diffHead; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.beard && wd.hbHead; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.hat && wd.dumbHead; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.hat && wd.noRemove; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.shoes && wd.mount; }));
  EXPECT_TRUE(Any([](const WearablesData& wd) { return wd.nose || wd.earrings; }));
  // Covers and slots are walked by number up to their counts, so a newly added one fails until
  // some record uses it.
  for (int part = 0; part < outfit::kCoverCount; ++part) {
    bool covered = false;
    ForEachRecord([&](int, const WearablesData& wd) { covered = covered || outfit::Covers(wd, outfit::Cover(part)); });
    EXPECT_TRUE(covered) << outfit::CoverName(outfit::Cover(part));
  }
  for (int slot = 0; slot < outfit::kSlotCount; ++slot) {
    bool taken = false;
    ForEachRecord([&](int, const WearablesData& wd) { taken = taken || outfit::Takes(wd, Slot(slot)); });
    EXPECT_TRUE(taken) << outfit::SlotName(Slot(slot));
  }
}

// The assertions leave only this helper, so the caller goes on and one run reports every bad
// picture. The size must match the anchor exactly, since a larger or smaller picture would not
// line up with the body.
void ExpectAnchorSized(const std::string& picture) {
  const auto anchor = outfit::AnchorOfPicture(picture);
  ASSERT_TRUE(anchor) << picture;
  const auto sprite = platform::Resources::LoadSprite(picture);
  ASSERT_TRUE(sprite) << picture;
  EXPECT_EQ(int(sprite->rect.width), anchor->width) << picture;
  EXPECT_EQ(int(sprite->rect.height), anchor->height) << picture;
}

TEST_F(ShippedCatalogue, EveryVisualAndIconExistsAndEveryVisualFillsItsAnchor) {
  ForEachRecord([](int, const WearablesData& wd) {
    // An icon only has to exist; unlike the visuals it has no anchor to fill.
    EXPECT_TRUE(platform::Resources::LoadSprite(wd.icon)) << wd.icon;
    outfit::ForEachVisual(wd, [](const outfit::Visual& v) {
      if (v) ExpectAnchorSized(v.picture);
    });
  });
}

TEST_F(ShippedCatalogue, EveryBodyObjectHasItsPicture) {
  int objects = 0;
  for (int id = 0; id < outfit::kBodyIds; ++id) {
    const std::string picture = outfit::BodyPicture(id);
    // Not every id stands for a drawn object; those without a picture are skipped and not counted.
    if (picture.empty()) continue;
    ++objects;
    ExpectAnchorSized(picture);
  }
  // The sum is 128. It is exact, so a body object that loses its picture is noticed although the
  // loop skips it.
  EXPECT_EQ(objects, 16 + 18 + 3 * 14 + 4 * 2 * 5 + 12);
}

// Opaque pixels of a picture at its anchor, in frame coordinates (x to the
// right, y downward from the frame's top-left corner).
std::set<std::pair<int, int>> OpaqueInFrame(const std::string& picture) {
  std::set<std::pair<int, int>> pixels;
  const auto anchor = outfit::AnchorOfPicture(picture);
  const auto sprite = platform::Resources::LoadSprite(picture);
  // A picture without an anchor, sprite or texture gives an empty set, so as part of an item it
  // covers nothing. That the pictures exist is checked by the tests above.
  if (!anchor || !sprite || !sprite->texture) return pixels;
  const platform::Bitmap& image = sprite->texture->image();
  // Here y counts down from the top: in a picture 4 pixels high, y 0 reads stored row 3 and lands
  // on the anchor's own y.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      // The picture's rows are stored bottom row first.
      if (image.at(x, image.height() - 1 - y).a > 0) pixels.insert({anchor->x + x, anchor->y + y});
  return pixels;
}

// Ties a cover flag to a body part whose picture must disappear behind the item.
struct CoverCase {
  outfit::Cover cover;
  outfit::Part part;
};

// A worn item that hides a body part draws over all of it: in the idle
// pose, with its main look, its arms' look for the gender and its named
// pieces, for both genders.
TEST_F(ShippedCatalogue, EveryItemThatHidesABodyPartCoversItsPicture) {
  using outfit::Cover;
  using outfit::Part;
  // The pupils are two pictures under one flag, so they appear twice and an item that hides them
  // must cover both.
  const CoverCase cases[] = {{Cover::head, Part::Head},     {Cover::torso, Part::Torso}, {Cover::topArm, Part::TopArm},
                             {Cover::botArm, Part::BotArm}, {Cover::legs, Part::Legs},
                             {Cover::eyeball, Part::Eyeballs}, {Cover::pupils, Part::Pupils1},
                             {Cover::pupils, Part::Pupils2}, {Cover::underGarment, Part::Undergarment}};
  int checked = 0;
  ForEachRecord([&](int, const WearablesData& wd) {
    for (bool female : {false, true}) {
      std::set<std::pair<int, int>> drawn = OpaqueInFrame(wd.baseObj.picture);
      // The female look is used only where the item has one; otherwise both genders share the idle
      // look.
      const outfit::Visual& arms = female && wd.fIdle ? wd.fIdle : wd.idle;
      // Each merge adds pixels to one set, so the looks and pieces only have to cover the part
      // together, not each by itself.
      if (arms) drawn.merge(OpaqueInFrame(arms.picture));
      for (const outfit::NamedPart& piece : wd.parts) drawn.merge(OpaqueInFrame(piece.visual.picture));
      // A dumb-head hat shows the dumb head in the head's place.
      if (wd.dumbHead) drawn.merge(OpaqueInFrame(outfit::BodyPicture(outfit::GenderPart(female, Part::Dumb))));
      for (const CoverCase& c : cases) {
        // An item answers only for the parts it claims to hide; showing skin elsewhere is no
        // failure.
        if (!outfit::Covers(wd, c.cover)) continue;
        ++checked;
        // Counts the pixels of the body part that nothing of the item is drawn on: if 48 of 50 are
        // covered, the 2 left would show through.
        int bare = 0;
        for (const auto& pixel : OpaqueInFrame(outfit::BodyPicture(outfit::GenderPart(female, c.part))))
          bare += drawn.count(pixel) ? 0 : 1;
        EXPECT_EQ(bare, 0) << wd.name << " leaves " << bare << " pixels of the " << (female ? "female " : "male ")
                           << outfit::CoverName(c.cover) << " bare";
      }
      // With a gun held the raised arm takes the item's shooting look.
      const outfit::Visual& shoot = female && wd.fShoot ? wd.fShoot : wd.shoot;
      if (!outfit::Covers(wd, Cover::topArm) || !shoot) continue;
      // The set is started afresh without the idle look, because the shooting look replaces it;
      // pixels that only the lowered arm covers must not count for the raised one.
      std::set<std::pair<int, int>> raised = OpaqueInFrame(wd.baseObj.picture);
      raised.merge(OpaqueInFrame(shoot.picture));
      int bare = 0;
      for (const auto& pixel : OpaqueInFrame(outfit::BodyPicture(outfit::GenderPart(female, Part::TopArmShoot))))
        bare += raised.count(pixel) ? 0 : 1;
      EXPECT_EQ(bare, 0) << wd.name << " leaves " << bare << " pixels of the raised arm bare";
    }
  });
  // Makes sure that a fair number of item and part pairs were compared, since a catalogue without
  // cover flags would otherwise pass.
  EXPECT_GT(checked, 20);
}

// Mean largest channel difference at which two icons of one shape are told
// apart at a glance.
constexpr float kTellApart = 24;

struct Icon {
  std::string name;
  const platform::Bitmap* image;
};

// How far apart two pictures of one shape look: the mean, over their
// opaque pixels, of the largest channel difference (0 ... 255); -1 when
// their shapes differ.
float ColourDistance(const platform::Bitmap& a, const platform::Bitmap& b) {
  // Pictures of different size or outline are told apart by shape, so the caller accepts the
  // negative result as different enough.
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  double sum = 0;
  int opaque = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const platform::Rgba8 p = a.at(x, y), q = b.at(x, y);
      if ((p.a > 0) != (q.a > 0)) return -1;
      // Pixels transparent in both pictures are left out of the mean; counting them would make
      // small drawings on a large icon look more alike than they are.
      if (p.a == 0) continue;
      ++opaque;
      // Only the channel that differs most counts: differences of 10, 30 and 5 add 30. Two opaque
      // pixels with 30 and 10 give a mean of 20, which is below kTellApart.
      sum += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  // Pictures with no opaque pixel count as equal, which also avoids dividing by zero.
  return opaque ? float(sum / opaque) : 0;
}

// Grid icons are cut to their drawing (a pixel of margin), enlarged to
// fill the 40-pixel box as far as whole pixels allow, and items of one
// shape that differ by colour have icons far enough apart to tell.
TEST_F(ShippedCatalogue, EveryIconIsItsDrawingEnlargedAndColourVariantsDiffer) {
  std::vector<Icon> icons;
  ForEachRecord([&](int, const WearablesData& wd) {
    const auto sprite = platform::Resources::LoadSprite(wd.icon);
    ASSERT_TRUE(sprite && sprite->texture) << wd.icon;
    const platform::Bitmap& image = sprite->texture->image();
    // The bounds start inside out, so the first opaque pixel sets all four. A blank icon leaves
    // them that way and fails the size check below.
    int x0 = image.width(), y0 = image.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.at(x, y).a > 0) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    // The drawing is x1 - x0 + 1 wide and the margins add two: a drawing from x 1 to x 30 needs an
    // icon 32 wide.
    EXPECT_EQ(x1 - x0 + 3, image.width()) << wd.name << ": cut to its drawing";
    EXPECT_EQ(y1 - y0 + 3, image.height()) << wd.name << ": cut to its drawing";
    // Twice as large would still fit the 40-pixel box with its margin, so
    // it was enlarged as far as whole pixels allow.
    EXPECT_GE(std::max(x1 - x0 + 1, y1 - y0 + 1), 20) << wd.name << " could be drawn larger";
    icons.push_back({wd.name, &image});
  });
  // Each pair is compared once, across all lists, so look-alikes in different sections are found
  // too.
  for (std::size_t i = 0; i < icons.size(); ++i)
    for (std::size_t j = i + 1; j < icons.size(); ++j) {
      const float distance = ColourDistance(*icons[i].image, *icons[j].image);
      EXPECT_TRUE(distance < 0 || distance >= kTellApart) << icons[i].name << " and " << icons[j].name << " look alike";
    }
}

}  // namespace
