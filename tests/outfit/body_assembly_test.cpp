// Which body, ghost, suit, face and base objects show for an outfit.
#include "outfit_fixture.h"

namespace {

using outfit::Slot;
using outfittest::OutfitTest;

// Passing true starts the outfit on the female body, so a test on this fixture differs from one on
// OutfitTest only in the starting body.
class FemaleOutfitTest : public OutfitTest {
 protected:
  FemaleOutfitTest() : OutfitTest(true) {}
};

// Female base parts that must all be hidden under a full suit. The list also holds the alternative
// faces, the dumb pupils and the shooting arm, so a rule that turns one of those on beneath a suit
// fails too. A part left out of this list is not checked by the suit test.
const char* const kFemaleBaseBody[] = {
    "femaleHead",   "femaleTorso",  "femaleTopArm",     "femaleTopArmShoot", "femaleBotArm",       "femaleLegs",
    "femalePupils1", "femalePupils2", "femaleEyeballs", "femaleEyebrows",    "femaleEyelash",      "femaleUndergarment",
    "femaleShirt",  "femaleCute",   "femaleHoldBreath", "femaleDumb",        "femaleDumbPupils1",  "femaleDumbPupils2"};

// Nothing is pressed here, so the expectations describe the state the fixture starts in. The part
// name is streamed into each expectation because a failure inside the loop would otherwise not say
// which part was wrong.
TEST_F(OutfitTest, TheStartStateShowsTheMaleBodyAndTheNormalBase) {
  for (const char* name : {"maleHead", "maleTorso", "maleTopArm", "maleBotArm", "maleLegs", "malePupils1",
                           "malePupils2", "maleEyeballs", "maleEyebrows", "maleUndergarment"})
    EXPECT_TRUE(Body(name)) << name;
  // These parts wait for an item: the shooting arm for a gun, the cute and breath faces for a
  // beard, the dumb head for its hat and the ghost head for a ring.
  for (const char* name : {"maleTopArmShoot", "maleCute", "maleHoldBreath", "maleDumb", "ghostHead", "mmaleTorso"})
    EXPECT_FALSE(Body(name)) << name;
  EXPECT_EQ(ShownBase(), "normalBase");
}

TEST_F(FemaleOutfitTest, ChoosingTheFemaleBodyHidesTheMaleOne) {
  for (const char* name : {"maleHead", "maleTorso", "maleTopArm", "maleLegs", "maleEyebrows"})
    EXPECT_FALSE(Body(name)) << name;
  for (const char* name : {"femaleHead", "femaleEyelash", "femaleShirt", "femaleUndergarment"})
    EXPECT_TRUE(Body(name)) << name;
}

// The gun swap has to act on the suit's own arm: gffemaleTopArm gives way to gffemaleTopArmShoot,
// just as a bare body swaps its base arm.
TEST_F(FemaleOutfitTest, GreenFullsuitReplacesTheWholeFemaleBodyAndRaisesItsArmForAGun) {
  Press("overalls", "Green Fullsuit");
  for (const char* name : {"gffemaleTorso", "gffemaleTopArm", "gffemaleBotArm", "gffemaleLegs"})
    EXPECT_TRUE(Body(name)) << name;
  for (const char* name : kFemaleBaseBody) EXPECT_FALSE(Body(name)) << name;
  Press("weapons", "Pistol");
  EXPECT_TRUE(Body("gffemaleTopArmShoot"));
  EXPECT_FALSE(Body("gffemaleTopArm"));
  // Checked a second time because the gun changes the arms. Choosing the shooting arm without
  // regard to the suit would bring femaleTopArmShoot out beside the suit's arm.
  for (const char* name : kFemaleBaseBody) EXPECT_FALSE(Body(name)) << name;
}

// The ring goes on first and its ghost is seen, so the suit has to withdraw parts that were
// already showing, not merely keep them from appearing.
TEST_F(OutfitTest, ASuitWinsOverAGhostRing) {
  Press("gloves", "Ghost Ring");
  EXPECT_TRUE(Body("ghostHead"));
  Press("overalls", "Shadowsuit");
  EXPECT_TRUE(Body("ssmaleTorso"));
  EXPECT_FALSE(Body("ghostHead"));
  EXPECT_FALSE(Body("ghostTorso"));
  // Hiding the ghost must not let the base torso return underneath the suit.
  EXPECT_FALSE(Body("maleTorso"));
}

// The second field is the prefix of the ghost's part names: "blueGhost" joined to "Torso" gives
// the body part "blueGhostTorso".
struct RingCase {
  const char* ring;
  const char* set;
};

class GhostRing : public OutfitTest, public ::testing::WithParamInterface<RingCase> {};

// Runs one ring through three stages: the plain ghost, the ghost with a beard face, and the ghost
// holding a gun. Face and arm swaps must stay within the ring's own set, so for the blue ring the
// beard exchanges blueGhostHead for blueGhostCute.
TEST_P(GhostRing, ShowsItsGhostAndTheCuteFaceForADiffHeadBeard) {
  const std::string set = GetParam().set;
  Press("gloves", GetParam().ring);
  for (const char* part : {"Head", "Torso", "TopArm", "BotArm", "Pupils1", "Pupils2", "Eyeballs", "Eyebrows"})
    EXPECT_TRUE(Body(set + part)) << set + part;
  EXPECT_FALSE(Body("maleHead"));
  Press("beard", "Cute Beard");
  EXPECT_TRUE(Body(set + "Cute"));
  EXPECT_FALSE(Body(set + "Head"));
  EXPECT_FALSE(Body("maleCute")) << "the base body's faces stay hidden under a ghost";
  Press("weapons", "Pistol");
  EXPECT_TRUE(Body(set + "TopArmShoot"));
  EXPECT_FALSE(Body(set + "TopArm"));
}

INSTANTIATE_TEST_SUITE_P(Rings, GhostRing,
                         ::testing::Values(RingCase{"Ghost Ring", "ghost"}, RingCase{"Blue Ghost Ring", "blueGhost"},
                                           RingCase{"Purple Ghost Ring", "purpleGhost"}));

// The coat pushes the ring out of its slot, so the ghost goes and the base head comes back. The
// base torso stays hidden, because the coat now covers it.
TEST_F(OutfitTest, TheMaleCharacterLosesHisRingToAnItemCoveringTheTorso) {
  const auto& ring = Press("gloves", "Ghost Ring");
  Press("familiars", "Heavy Coat");
  EXPECT_EQ(Worn(Slot::gloves), nullptr);
  EXPECT_FALSE(Drawn(ring.baseObj));
  EXPECT_FALSE(Body("ghostHead"));
  EXPECT_TRUE(Body("maleHead"));
  EXPECT_FALSE(Body("maleTorso"));
}

// Same presses as for the male character, with another outcome: the gloves slot still holds the
// very same ring record, and only the ghost part beneath the coat disappears.
TEST_F(FemaleOutfitTest, TheFemaleCharacterKeepsHerRingAndTheGhostTorsoIsHidden) {
  const auto& ring = Press("gloves", "Ghost Ring");
  Press("familiars", "Heavy Coat");
  EXPECT_EQ(Worn(Slot::gloves), &ring);
  EXPECT_TRUE(Body("ghostHead"));
  EXPECT_FALSE(Body("ghostTorso"));
}

class SuitLegs : public OutfitTest, public ::testing::WithParamInterface<bool> {
 protected:
  // GetParam can be used this early because gtest sets the parameter before it constructs the
  // fixture. The body has to be chosen here, as the base class takes it in its constructor.
  SuitLegs() : OutfitTest(GetParam()) {}
};

// The gender completes the part name, so false looks at "gfmaleLegs" and true at "gffemaleLegs".
// The torso is checked last to show that the pants hide one part of the suit and do not take the
// suit off.
TEST_P(SuitLegs, AnItemCoveringTheLegsHidesTheSuitLegs) {
  const std::string gender = GetParam() ? "female" : "male";
  Press("overalls", "Green Fullsuit");
  EXPECT_TRUE(Body("gf" + gender + "Legs"));
  Press("pants", "Long Pants");
  EXPECT_FALSE(Body("gf" + gender + "Legs"));
  EXPECT_TRUE(Body("gf" + gender + "Torso"));
}

INSTANTIATE_TEST_SUITE_P(Genders, SuitLegs, ::testing::Bool());

class DumbHead : public OutfitTest, public ::testing::WithParamInterface<bool> {
 protected:
  // True selects the female body, matching the prefix the test builds from the same parameter.
  DumbHead() : OutfitTest(GetParam()) {}
};

// The second press of the same hat takes it off. Head and pupils are separate parts, so both must
// switch over and both must switch back.
TEST_P(DumbHead, TakingTheHatOffBringsTheNormalHeadBack) {
  const std::string g = GetParam() ? "female" : "male";
  Press("hat", "Dumb Hat");
  EXPECT_TRUE(Body(g + "Dumb"));
  EXPECT_TRUE(Body(g + "DumbPupils1"));
  EXPECT_FALSE(Body(g + "Head")) << "the hat covers the head, the dumb head shows anyway";
  EXPECT_FALSE(Body(g + "Pupils1"));
  Press("hat", "Dumb Hat");
  EXPECT_TRUE(Body(g + "Head"));
  EXPECT_TRUE(Body(g + "Pupils1"));
  EXPECT_FALSE(Body(g + "Dumb"));
  EXPECT_FALSE(Body(g + "DumbPupils2"));
}

INSTANTIATE_TEST_SUITE_P(Genders, DumbHead, ::testing::Bool());

// The dumb head and its pupils follow separate rules. A beard face replaces maleDumb but leaves
// the dumb pupils showing, while a full suit or hair over the eyes hides the pupils.
TEST_F(OutfitTest, TheDumbHeadGivesWayToBeardFacesFullsuitsAndCoveredPupils) {
  Press("hat", "Dumb Hat");
  Press("beard", "Cute Beard");
  EXPECT_FALSE(Body("maleDumb"));
  EXPECT_TRUE(Body("maleDumbPupils1"));
  EXPECT_TRUE(Body("maleCute"));
  Press("overalls", "Mannequin Mask");
  EXPECT_FALSE(Body("maleDumbPupils1"));
  // Takes the suit off again, so that the hair alone accounts for the hidden pupils below.
  Press("overalls", "Mannequin Mask");
  Press("hairs", "Blind Hair");
  EXPECT_FALSE(Body("maleDumbPupils1"));
  EXPECT_FALSE(Body("maleDumbPupils2"));
}

// Each beard replaces the one before it, so every step also checks that the earlier beard's face
// is dropped. The last beard calls for neither face.
TEST_F(OutfitTest, BeardsChooseTheCuteOrTheHoldBreathFace) {
  Press("beard", "Breath Beard");
  EXPECT_TRUE(Body("maleHoldBreath"));
  EXPECT_FALSE(Body("maleCute"));
  Press("beard", "Cute Beard");
  EXPECT_TRUE(Body("maleCute"));
  EXPECT_FALSE(Body("maleHoldBreath"));
  Press("beard", "Long Beard");
  EXPECT_FALSE(Body("maleCute"));
  EXPECT_FALSE(Body("maleHoldBreath"));
}

// Each pair is the list and the record name handed to Press.
class Browless : public OutfitTest, public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(Browless, HidesTheEyebrows) {
  Press(GetParam().first, GetParam().second);
  EXPECT_FALSE(Body("maleEyebrows"));
}

// The last pair comes from the hat list, so losing the eyebrows does not depend on wearing a mask.
INSTANTIATE_TEST_SUITE_P(Names, Browless,
                         ::testing::Values(std::pair{"masks", "Dark Sprite Mask"}, std::pair{"masks", "Pixel Head"},
                                           std::pair{"masks", "Turtle Mask"}, std::pair{"masks", "Skull Mask"},
                                           std::pair{"masks", "Bunnynator Mask"}, std::pair{"masks", "Flaming Mask"},
                                           std::pair{"hat", "Alien In Head"}));

TEST_F(OutfitTest, OtherMasksKeepTheEyebrows) {
  Press("masks", "Dumb Mask");
  EXPECT_TRUE(Body("maleEyebrows"));
}

// The shirt and the shoes are the two inputs to the choice of base, and the last field names the
// one base expected.
struct BaseCase {
  const char* shoes;
  bool kestra;
  const char* base;
};

class Bases : public OutfitTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(Bases, ExactlyTheBaseTheShirtAndShoesCallForIsShown) {
  const auto& c = GetParam();
  if (c.kestra) Press("epicKestra", "Kestra Shirt");
  // Tests the first character, so a case with an empty shoe name presses no shoes at all.
  if (*c.shoes) Press("shoes", c.shoes);
  EXPECT_EQ(ShownBase(), c.base);
}

// Shoes with a base of their own win over the shirt: Frost Skates with the shirt give frostBase,
// while Sneakers with it leave specialBase. The last row guards against matching by prefix, since
// Space Warrior Jet Boots must not get the base of Space Warrior Jet.
INSTANTIATE_TEST_SUITE_P(
    Shoes, Bases,
    ::testing::Values(BaseCase{"", false, "normalBase"}, BaseCase{"", true, "specialBase"},
                      BaseCase{"Sneakers", true, "specialBase"}, BaseCase{"Sneakers", false, "normalBase"},
                      BaseCase{"Green Bouncer Shoes", false, "bouncerBase"}, BaseCase{"Frost Skates", true, "frostBase"},
                      BaseCase{"Black Roller Blades", false, "rollerBase"},
                      BaseCase{"Cybernatic Pants", false, "cybernaticBase"},
                      BaseCase{"Bird Tribe Legs", false, "birdTribeBase"},
                      BaseCase{"Robochick Suit", false, "roboChickBase"},
                      BaseCase{"Roborooster Suit", true, "roboRoosterBase"},
                      BaseCase{"Space Warrior Jet", false, "spaceWarriorBase"},
                      BaseCase{"Magic Egg", false, "magicEggBase"}, BaseCase{"Horse", true, "mountBase"},
                      BaseCase{"Space Warrior Jet Boots", false, "normalBase"}),
    [](const auto& info) {
      // gtest needs unique test names made of letters, digits and underscores. The suffix keeps
      // the two Sneakers rows apart, and Frost Skates with the shirt becomes Frost_Skates_kestra.
      std::string name = std::string(info.param.shoes) + (info.param.kestra ? "_kestra" : "");
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      // A case with neither shoes nor shirt would leave the name empty, which gtest rejects.
      return name.empty() ? std::string("none") : name;
    });

// The second press takes the skates off. The base must then be worked out again from the shirt,
// which is still worn, and not fall back to normalBase.
TEST_F(OutfitTest, TakingTheShoesOffReturnsToTheShirtsBase) {
  Press("epicKestra", "Kestra Shirt");
  Press("shoes", "Frost Skates");
  Press("shoes", "Frost Skates");
  EXPECT_EQ(ShownBase(), "specialBase");
}

}  // namespace
