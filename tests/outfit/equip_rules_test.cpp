// The equip rules: putting items on, replacing and taking them off, poses,
// hair under hats, the dumb head's face variants, shared face slots, break
// mode, and the plain cases every section must handle.
#include "outfit_fixture.h"

namespace {

using outfit::Slot;
using outfittest::OutfitTest;

// A second press takes the item off, and the item it had replaced is not brought back. The slot
// ends up empty, which is why the bare legs show again.
TEST_F(OutfitTest, PressingAPlainItemTwiceRestoresTheOutfitAndTheReplacedItemStaysOff) {
  const auto& jeans = Press("pants", "Jeans");
  const auto& longPants = Press("pants", "Long Pants");
  EXPECT_FALSE(Drawn(jeans.baseObj));
  EXPECT_TRUE(Drawn(longPants.baseObj));
  EXPECT_FALSE(Body("maleLegs"));
  Press("pants", "Long Pants");
  EXPECT_FALSE(Drawn(longPants.baseObj));
  EXPECT_FALSE(Drawn(jeans.baseObj));
  EXPECT_EQ(Worn(Slot::pants), nullptr);
  EXPECT_TRUE(Body("maleLegs"));
}

// The hair has one look for under a hat and another for without. Which one shows depends on the
// hat worn now: the cap calls for hairHat, and the helmet that replaces it must bring idle back,
// not inherit the cap's choice.
TEST_F(OutfitTest, ASecondHatReplacesTheFirstAndSetsTheHairForItself) {
  const auto& hair = Press("hairs", "Bob Hair");
  EXPECT_TRUE(Drawn(hair.idle));
  const auto& cap = Press("hat", "Red Cap");
  EXPECT_TRUE(Drawn(hair.hairHat));
  EXPECT_FALSE(Drawn(hair.idle));
  const auto& helmet = Press("hat", "Keep Hair Helmet");
  EXPECT_FALSE(Drawn(cap.baseObj));
  EXPECT_TRUE(Drawn(helmet.baseObj));
  EXPECT_TRUE(Drawn(hair.idle));
  EXPECT_FALSE(Drawn(hair.hairHat));
  Press("hat", "Keep Hair Helmet");
  EXPECT_TRUE(Drawn(hair.idle));
  EXPECT_EQ(Worn(Slot::hat), nullptr);
}

// The reverse order of the test above. The hat is already on, so putting on the hair has to
// consult it.
TEST_F(OutfitTest, HairPutOnUnderAHatThatKeepsHairShowsItsHatlessLook) {
  Press("hat", "Keep Hair Helmet");
  const auto& hair = Press("hairs", "Bob Hair");
  EXPECT_TRUE(Drawn(hair.idle));
  EXPECT_FALSE(Drawn(hair.hairHat));
}

// One record fills both slots. When other pants push it out, it must leave the shirt slot too, or
// that slot would still name an item that is no longer drawn.
TEST_F(OutfitTest, AnItemTakingShirtAndPantsReplacesBothAndLeavesBothForLaterPants) {
  const auto& shirt = Press("shirt", "Male Shirt");
  const auto& jeans = Press("pants", "Jeans");
  const auto& overalls = Press("overalls", "Overalls");
  EXPECT_FALSE(Drawn(shirt.baseObj));
  EXPECT_FALSE(Drawn(jeans.baseObj));
  EXPECT_EQ(Worn(Slot::shirt), &overalls);
  EXPECT_EQ(Worn(Slot::pants), &overalls);
  Press("pants", "Long Pants");
  EXPECT_FALSE(Drawn(overalls.baseObj));
  EXPECT_EQ(Worn(Slot::shirt), nullptr);
}

// All three slots point to the same record, so a press through any one list has to clear them
// together.
TEST_F(OutfitTest, AMultiSlotItemIsWornAndTakenOffInAllItsSlotsAtOnce) {
  const auto& bag = Press("beard", "Brown Paper Bag");
  for (Slot s : {Slot::beard, Slot::nose, Slot::glasses}) EXPECT_EQ(Worn(s), &bag);
  Press("beard", "Brown Paper Bag");
  for (Slot s : {Slot::beard, Slot::nose, Slot::glasses}) EXPECT_EQ(Worn(s), nullptr);
  EXPECT_FALSE(Drawn(bag.baseObj));
}

// Both records are called Red Cap but come from different lists. If names were compared, the
// second press would look like taking the hat off.
TEST_F(OutfitTest, IdentityNotNameDecidesWhatIsAlreadyWorn) {
  const auto& capHat = Press("hat", "Red Cap");
  const auto& capShirt = Press("shirt", "Red Cap");
  EXPECT_EQ(Worn(Slot::hat), &capHat);
  EXPECT_EQ(Worn(Slot::shirt), &capShirt);
  EXPECT_TRUE(Drawn(capHat.baseObj));
  EXPECT_TRUE(Drawn(capShirt.baseObj));
}

// With no slot to fill, the charm is not drawn either. The hat goes on first so that there is a
// dumb head to lose if the body were worked out wrongly afterwards.
TEST_F(OutfitTest, ARecordWithNoSlotChangesNoSlotButTheBodyIsWorkedOutAgain) {
  Press("hat", "Dumb Hat");
  const auto& charm = Press("familiars", "Lucky Charm");
  EXPECT_FALSE(Drawn(charm.baseObj));
  for (int s = 0; s < outfit::kSlotCount; ++s)
    if (Slot(s) != Slot::hat) {
      EXPECT_EQ(Worn(Slot(s)), nullptr);
    }
  EXPECT_TRUE(Body("maleDumb"));
}

// The gun changes items that are already worn: shirt, gloves and the bare arm switch together. The
// second press of the pistol must switch all three back.
TEST_F(OutfitTest, WithAGunTheShirtShowsItsShootingSleevesAndTakingTheGunOffReturnsIdle) {
  const auto& shirt = Press("shirt", "Sleeve Shirt");
  const auto& gloves = Press("gloves", "Shoot Gloves");
  const auto& pistol = Press("weapons", "Pistol");
  EXPECT_TRUE(Drawn(shirt.shoot));
  EXPECT_FALSE(Drawn(shirt.idle));
  EXPECT_TRUE(Drawn(gloves.shoot));
  EXPECT_FALSE(Drawn(gloves.idle));
  EXPECT_TRUE(Body("maleTopArmShoot"));
  EXPECT_FALSE(Body("maleTopArm"));
  Press("weapons", "Pistol");
  EXPECT_FALSE(Drawn(pistol.baseObj));
  EXPECT_TRUE(Drawn(shirt.idle));
  EXPECT_FALSE(Drawn(shirt.shoot));
  EXPECT_TRUE(Drawn(gloves.idle));
  EXPECT_FALSE(Drawn(gloves.shoot));
  EXPECT_TRUE(Body("maleTopArm"));
  EXPECT_FALSE(Body("maleTopArmShoot"));
}

// Here the gun comes first, so items take the shooting pose as they are put on. The sword then
// replaces the blaster directly, and because it is no gun, the idle pose returns without an
// unarmed step between.
TEST_F(OutfitTest, AShirtPutOnWhileAGunIsHeldTakesTheShootingPose) {
  Press("weapons", "Blaster");
  const auto& shirt = Press("shirt", "Male Shirt");
  const auto& gloves = Press("gloves", "Shoot Gloves");
  EXPECT_TRUE(Drawn(shirt.shoot));
  EXPECT_FALSE(Drawn(shirt.idle));
  EXPECT_TRUE(Drawn(gloves.shoot));
  Press("weapons", "Sword");
  EXPECT_TRUE(Drawn(shirt.idle));
  EXPECT_TRUE(Body("maleTopArm"));
  EXPECT_FALSE(Body("maleTopArmShoot"));
}

struct FemaleShirtCase {
  const char* shirt;
  bool gun;
  const char* shown;  // which pose visual the shirt shows
};

class FemaleShirt : public OutfitTest, public ::testing::WithParamInterface<FemaleShirtCase> {
 protected:
  FemaleShirt() : OutfitTest(true) {}
};

TEST_P(FemaleShirt, ShowsThePoseVisualTheRulesChoose) {
  const auto& c = GetParam();
  if (c.gun) Press("weapons", "Pistol");
  const auto& shirt = Press("shirt", c.shirt);
  // Pairs each pose visual with the name used in the cases, so one loop can check that the
  // expected one is drawn and the others are not.
  const std::map<std::string, const outfit::Visual*> poses = {
      {"idle", &shirt.idle}, {"shoot", &shirt.shoot}, {"fIdle", &shirt.fIdle}, {"fShoot", &shirt.fShoot}};
  for (const auto& [name, visual] : poses)
    if (*visual) {
      EXPECT_EQ(Drawn(*visual), name == c.shown) << name;
    }
  // The female body has an undershirt part of its own, which must be hidden by whatever shirt is
  // worn.
  EXPECT_FALSE(Body("femaleShirt"));
}

// The female poses come first, and a gun does not always change the look: Female Idle Shirt stays
// on fIdle with or without one. Male Shirt falls back to the common shoot and idle visuals.
INSTANTIATE_TEST_SUITE_P(Poses, FemaleShirt,
                         ::testing::Values(FemaleShirtCase{"Sleeve Shirt", true, "fShoot"},
                                           FemaleShirtCase{"Sleeve Shirt", false, "fIdle"},
                                           FemaleShirtCase{"Female Idle Shirt", true, "fIdle"},
                                           FemaleShirtCase{"Female Idle Shirt", false, "fIdle"},
                                           FemaleShirtCase{"Male Shirt", true, "shoot"},
                                           FemaleShirtCase{"Male Shirt", false, "idle"}),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.shirt)) name += std::isalnum(c) ? c : '_';
                           // The suffix is needed for unique names, because each shirt appears
                           // once with a gun and once without.
                           return name + (info.param.gun ? "_gun" : "_nogun");
                         });

// While the shirt is worn, a weapon shows ewpr in place of baseObj. The blaster is in hand but not
// drawn, so taking the shirt off has to make its main visual appear without another press of the
// weapon.
TEST_F(OutfitTest, AWeaponPutOnOverAnEpicKestraShirtShowsItsAlternativeVisual) {
  Press("epicKestra", "Kestra Shirt");
  const auto& pistol = Press("weapons", "Pistol");
  EXPECT_TRUE(Drawn(pistol.ewpr));
  EXPECT_FALSE(Drawn(pistol.baseObj));
  const auto& blaster = Press("weapons", "Blaster");
  EXPECT_FALSE(Drawn(blaster.baseObj)) << "a weapon without an alternative is not drawn";
  EXPECT_FALSE(Drawn(pistol.ewpr));
  Press("epicKestra", "Kestra Shirt");
  EXPECT_TRUE(Drawn(blaster.baseObj));
}

// The choice between baseObj and dumb is made when an item is put on. The shades went on before
// the hat, so they keep their normal visual, while the beard and mask pressed after it use dumb.
TEST_F(OutfitTest, UnderADumbHeadHatNewFaceItemsShowTheirDumbVisualAndOldOnesKeepTheirs) {
  const auto& shades = Press("glasses", "Shades");
  Press("hat", "Dumb Hat");
  EXPECT_TRUE(Drawn(shades.baseObj));
  EXPECT_FALSE(Drawn(shades.dumb));
  const auto& beard = Press("beard", "Long Beard");
  EXPECT_TRUE(Drawn(beard.dumb));
  EXPECT_FALSE(Drawn(beard.baseObj));
  const auto& mask = Press("masks", "Dumb Mask");
  EXPECT_TRUE(Drawn(mask.dumb));
  EXPECT_FALSE(Drawn(mask.baseObj));
}

// A mask can show baseObj and idle together, so replacing it has to turn off both.
TEST_F(OutfitTest, TheMaskShowsItsIdleLookAndHidesItsDumbVisualWithoutADumbHat) {
  const auto& mask = Press("masks", "Dumb Mask");
  EXPECT_TRUE(Drawn(mask.baseObj));
  EXPECT_TRUE(Drawn(mask.idle));
  EXPECT_FALSE(Drawn(mask.dumb));
  Press("masks", "Skull Mask");
  EXPECT_FALSE(Drawn(mask.baseObj));
  EXPECT_FALSE(rules_.shown(mask.idle));
}

// The bag starts in beard, nose and glasses. The dragon mask takes beard and glasses without
// hiding it, leaving the bag only nose. The long beard then claims the beard slot, and the dragon
// mask is removed by the ordinary rule.
TEST_F(OutfitTest, PaperBagAndDragonMaskShareAFaceSlotAndBothStayVisible) {
  const auto& bag = Press("beard", "Brown Paper Bag");
  const auto& dragon = Press("masks", "Dragon Hybrid Mask");
  EXPECT_TRUE(Drawn(bag.baseObj));
  EXPECT_TRUE(Drawn(dragon.baseObj));
  EXPECT_EQ(Worn(Slot::beard), &dragon);
  EXPECT_EQ(Worn(Slot::glasses), &dragon);
  EXPECT_EQ(Worn(Slot::nose), &bag) << "the bag keeps its other slots";
  const auto& beard = Press("beard", "Long Beard");
  EXPECT_FALSE(Drawn(dragon.baseObj)) << "any other pair replaces as usual";
  EXPECT_TRUE(Drawn(beard.baseObj));
}

// BreakAll switches the mode and returns whether the outfit was cleared: false on entering, true
// on leaving. Inside the mode the hat slot stays empty, so whether a press shows or hides an item
// depends on its being visible, not on the slot.
TEST_F(OutfitTest, InBreakModeItemsStackAndAVisibleOnePressedIsHidden) {
  EXPECT_FALSE(rules_.BreakAll());
  const auto& cap = Press("hat", "Red Cap");
  const auto& top = Press("hat", "Top Hat");
  EXPECT_TRUE(Drawn(cap.baseObj));
  EXPECT_TRUE(Drawn(top.baseObj));
  EXPECT_EQ(Worn(Slot::hat), nullptr);
  Press("hat", "Red Cap");
  EXPECT_FALSE(Drawn(cap.baseObj));
  EXPECT_TRUE(Drawn(top.baseObj));
  const auto& suit = Press("overalls", "Shadowsuit");
  EXPECT_EQ(Worn(Slot::body), &suit) << "the body slot keeps working";
  EXPECT_TRUE(rules_.BreakAll()) << "leaving break mode clears the outfit";
}

// Every section takes a record without optional visuals, and gives it back.
class PlainRecordEverySection : public ::testing::TestWithParam<int> {};

TEST_P(PlainRecordEverySection, IsPutOnAndTakenOff) {
  const Slot slot = Slot(GetParam());
  outfit::WearablesList list;
  outfit::WearablesData wd;
  wd.name = "Plain";
  wd.icon = "I/Plain";
  wd.baseObj.picture = "V/Plain";
  // kSlotFlags holds pointers to the flag members in slot order, so the parameter alone picks the
  // flag to set.
  wd.*outfit::kSlotFlags[int(slot)] = true;
  // The record goes into the hat list whatever slot is tested, since its flag and not its list
  // decides where it is worn.
  list.hat.push_back(wd);
  // Numbering comes after push_back because the list holds a copy of wd, and it is the copy's
  // visuals that are looked up by id.
  list.NumberVisuals();
  outfit::EquipRules rules(list, outfittest::kBase);
  rules.Start();
  rules.EquipThis(list.hat[0]);
  // The slot holds the address of the list's own record, so the comparison is with list.hat[0] and
  // not with wd.
  EXPECT_EQ(rules.slot(slot), &list.hat[0]);
  EXPECT_TRUE(rules.drawn(list.hat[0].baseObj));
  rules.EquipThis(list.hat[0]);
  EXPECT_EQ(rules.slot(slot), nullptr);
  EXPECT_FALSE(rules.drawn(list.hat[0].baseObj));
}

// Range leaves out its end value, so the slots run from 0 to kSlotCount - 1.
INSTANTIATE_TEST_SUITE_P(Slots, PlainRecordEverySection, ::testing::Range(0, outfit::kSlotCount),
                         [](const auto& info) { return std::string(outfit::SlotName(Slot(info.param))); });

}  // namespace
