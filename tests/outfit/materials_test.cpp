// Which material the skin, the eyebrows and the worn items are drawn with.
#include "outfit_fixture.h"

namespace {

using outfittest::BodyId;
using outfittest::OutfitTest;

// Materials are kept per visual id, for body parts and items alike, so the helpers all reduce to
// one lookup by id and compare material names. maleTorso stands for the whole skin.
class MaterialsTest : public OutfitTest {
 protected:
  std::string Of(int id) const { return rules_.material(id).name; }
  std::string Of(const outfit::Visual& v) const { return Of(v.id); }
  std::string Skin() const { return Of(BodyId("maleTorso")); }
  std::string Brows() const { return Of(BodyId("maleEyebrows")); }
  std::string Part(const outfit::WearablesData& wd, std::string_view name) const {
    for (const auto& part : wd.parts)
      if (part.name == name) return Of(part.visual);
    // ADD_FAILURE does not stop the test, so an empty name is returned and the caller's comparison
    // goes on with it.
    ADD_FAILURE() << "no part " << name;
    return {};
  }
};

// Slot order decides, and the shirt's material is not lost while the hat overrides it: taking the
// hat off gives Shirt Blue again. The eyebrows stay on Base throughout.
TEST_F(MaterialsTest, TheSkinMaterialOfTheLaterSlotWins) {
  Press("shirt", "Skin Shirt");
  EXPECT_EQ(Skin(), "Shirt Blue");
  Press("hat", "Green Hat");
  EXPECT_EQ(Skin(), "Hat Green") << "the hat comes after the shirt";
  for (const char* part : {"maleHead", "maleCute", "maleHoldBreath", "maleDumb", "maleTopArm", "maleTopArmShoot",
                           "maleBotArm", "maleLegs"})
    EXPECT_EQ(Of(BodyId(part)), "Hat Green") << part;
  EXPECT_EQ(Brows(), "Base");
  Press("hat", "Green Hat");
  EXPECT_EQ(Skin(), "Shirt Blue");
}

// The record sits in the ears list, but it is the nose slot it fills that keeps its material from
// reaching the skin.
TEST_F(MaterialsTest, AMaterialInTheNoseSlotChangesNothing) {
  Press("ears", "Clown Nose");
  EXPECT_EQ(Skin(), "Base");
}

// The tights follow the skin in both directions, and the jeans never leave Base.
TEST_F(MaterialsTest, WithASkinMaterialOnlyTexturedItemsTakeIt) {
  const auto& tights = Press("tights", "Stripe Tights");
  const auto& jeans = Press("pants", "Jeans");
  Press("hat", "Green Hat");
  EXPECT_EQ(Of(tights.baseObj), "Hat Green");
  EXPECT_EQ(Of(jeans.baseObj), "Base");
  Press("hat", "Green Hat");
  EXPECT_EQ(Of(tights.baseObj), "Base");
}

// The order matters: the snout comes off before the hat does. Recolouring passes over visuals that
// are not drawn, so the snout misses the return to Base.
TEST_F(MaterialsTest, HiddenVisualsKeepTheMaterialTheyHad) {
  const auto& snout = Press("masks", "Alien Snout");
  Press("hat", "Green Hat");
  EXPECT_EQ(Of(snout.baseObj), "Hat Green");
  Press("masks", "Alien Snout");
  Press("hat", "Green Hat");
  EXPECT_EQ(Of(snout.baseObj), "Hat Green") << "taken off while green, not drawn since";
}

// An eyebrow material leaves the skin alone. The scarf's skin-only material then overrides it on
// the brows and colours the skin as well.
TEST_F(MaterialsTest, EyebrowAndSkinOnlyMaterials) {
  Press("eyebrows", "Blue Brows");
  EXPECT_EQ(Brows(), "Brow Blue");
  EXPECT_EQ(Skin(), "Base");
  const auto& tights = Press("tights", "Stripe Tights");
  Press("neck", "Paint Scarf");
  EXPECT_EQ(Brows(), "Paint");
  EXPECT_EQ(Skin(), "Paint");
  EXPECT_EQ(Of(tights.baseObj), "Base") << "skin-only leaves textured items alone";
}

// The ears are an exception to the rule above, because they do take a skin-only material.
TEST_F(MaterialsTest, DarkSpriteMaskEarsTakeTheSkinOnlyMaterialAndOtherwiseTheBase) {
  const auto& mask = Press("masks", "Dark Sprite Mask");
  EXPECT_EQ(Part(mask, "ear_taunter_top"), "Base");
  Press("neck", "Paint Scarf");
  EXPECT_EQ(Part(mask, "ear_taunter_top"), "Paint");
  EXPECT_EQ(Part(mask, "ear_taunter_bottom"), "Paint");
}

// Pressing the hat first colours the eye pieces along with the rest of the mask. FixedMaterials
// then puts the named pieces back to Base and leaves baseObj green. It returns whether anything
// changed, so a second call gives false.
TEST_F(MaterialsTest, NamedPiecesKeepTheBaseMaterialEveryFrame) {
  const auto& dragon = Press("masks", "Dragon Hybrid Mask");
  const auto& orc = Press("teeth", "Orc Teeth");
  Press("hat", "Green Hat");
  EXPECT_EQ(Of(dragon.baseObj), "Hat Green");
  EXPECT_EQ(Part(dragon, "deepOne_eye"), "Hat Green");
  EXPECT_TRUE(rules_.FixedMaterials());
  for (const char* name : {"deepOne_eye", "deepOne_eye1", "eyeballs_deepOne"}) EXPECT_EQ(Part(dragon, name), "Base");
  EXPECT_EQ(Part(orc, "mouth_orc_happy"), "Base");
  EXPECT_EQ(Of(dragon.baseObj), "Hat Green");
  EXPECT_FALSE(rules_.FixedMaterials()) << "nothing left to change";
}

// The snout itself takes the hat's green, but its mouth piece is among those FixedMaterials
// resets.
TEST_F(MaterialsTest, TheSnoutsMouthKeepsTheBaseMaterial) {
  const auto& snout = Press("masks", "Alien Snout");
  Press("hat", "Green Hat");
  EXPECT_TRUE(rules_.FixedMaterials());
  EXPECT_EQ(Part(snout, "beard_TrunkNose_mouthSquare"), "Base");
}

}  // namespace
