// The outfit scene as a user meets it: the gender choice, item buttons that
// dress the character, break mode and clearing that start the scene again,
// and the background colour field.
#include "outfit_scene_fixture.h"

#include <filesystem>
#include <fstream>

#include "outfit/equip_handle.h"
#include "platform/render/camera.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/render/resources.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace {

class OutfitScene : public outfittest::OutfitSceneTest {
 protected:
  // Opens a section by its button and presses an item's button.
  void PressItem(int section, const std::string& name) {
    // Only the open section's grid is active, so the section is opened, and given a frame, before
    // the item in it is pressed.
    ui.Click("section" + std::to_string(section));
    ui.Frames(1);
    ui.Click(name);
  }
  // Types into the colour field and finishes the edit with Enter.
  void TypeColour(const std::string& text) {
    // The click gives the field the focus, the text is taken in the next frame, and Enter is held
    // for one frame and then released, so that a later call makes a fresh press of it.
    ui.Click("colorInput");
    engine.input.AddText(text);
    ui.Frames(1);
    engine.input.SetKey(platform::KeyCode::Return, true);
    ui.Frames(1);
    engine.input.SetKey(platform::KeyCode::Return, false);
    ui.Frames(2);
  }
  using OutfitSceneTest::Shown;
  // Looks the name up among the body ids and asks the fixture's version with the id found. That
  // version has to be brought in by name above, since this overload would otherwise hide it. An
  // unknown name is a failure in itself, so a misspelt one cannot satisfy an EXPECT_FALSE.
  bool Shown(const std::string& bodyObject) {
    for (int id = 0; id < outfit::kBodyIds; ++id)
      if (outfit::BodyObjectName(id) == bodyObject) return Shown(id);
    ADD_FAILURE() << "no body object " << bodyObject;
    return false;
  }
};

// A female character and a drawn gun together choose one look out of several: the shirt's base
// object stays on, fShoot is added, and the male shoot and female idle looks stay off.
TEST_F(OutfitScene, TheFemaleCharacterWithAGunShowsTheShootingArmAndTheShirtsFemaleShootVariant) {
  ASSERT_TRUE(ui.Active("genderChoice"));
  EXPECT_FALSE(ui.Active("Character"));
  ui.Click("femaleBtn");
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("genderChoice"));
  ASSERT_TRUE(ui.Active("Character"));
  PressItem(20, "Laser Pistol");
  PressItem(3, "Striped Sailor Shirt");
  const auto& shirt = Record(3, "Striped Sailor Shirt");
  // The record must have both shooting looks, or the checks below could not tell the female one
  // from the male one.
  ASSERT_TRUE(shirt.fShoot && shirt.shoot);
  EXPECT_TRUE(Shown("femaleTopArmShoot"));
  EXPECT_FALSE(Shown("femaleTopArm"));
  EXPECT_FALSE(Shown("maleHead"));
  EXPECT_TRUE(Shown(shirt.baseObj.id));
  EXPECT_TRUE(Shown(shirt.fShoot.id));
  EXPECT_FALSE(Shown(shirt.shoot.id));
  EXPECT_FALSE(Shown(shirt.fIdle.id));
  EXPECT_TRUE(Shown(Record(20, "Laser Pistol").baseObj.id));
}

TEST_F(OutfitScene, PressingAnItemButtonTwiceTakesTheItemOffAgain) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // Hats are the section open at the start, so the cap can be pressed without opening one.
  const auto& hat = Record(0, "Red Cap");
  ui.Click("Red Cap");
  EXPECT_TRUE(Shown(hat.baseObj.id));
  ui.Click("Red Cap");
  EXPECT_FALSE(Shown(hat.baseObj.id));
}

// Goes through both answers of the prompt: No keeps break mode and the drawn hats, Yes loads the
// scene afresh, back to the gender choice.
TEST_F(OutfitScene, LeavingBreakModeStartsTheSceneAgainWithNothingWorn) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("breakBtn");
  EXPECT_FALSE(ui.Active("baseObj")) << "the hint is hidden in break mode";
  ui.Click("Red Cap");
  ui.Click("Top Hat");
  // In break mode a second hat does not replace the first; both stay drawn.
  EXPECT_TRUE(Shown(Record(0, "Red Cap").baseObj.id));
  EXPECT_TRUE(Shown(Record(0, "Top Hat").baseObj.id));
  ui.Click("breakBtn");
  ui.Frames(1);
  ASSERT_TRUE(ui.Active("breakPrompt")) << "leaving would take the drawn hats off: it asks first";
  ui.Click("breakNo");
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("breakPrompt"));
  EXPECT_TRUE(Shown(Record(0, "Top Hat").baseObj.id)) << "staying keeps what is drawn";
  EXPECT_TRUE(ui.Active("breakerTxt"));
  ui.Click("breakBtn");
  ui.Frames(1);
  ui.Click("breakYes");
  ui.Frames(2);
  EXPECT_TRUE(ui.Active("genderChoice"));
  EXPECT_FALSE(ui.Active("Character"));
  // Asks for the object's own flag: Shown also reads false when a parent is inactive, which would
  // hide a hat left on. The handle and record are fetched again because the scene was reloaded.
  EXPECT_FALSE(Handle()->object(Record(0, "Red Cap").baseObj.id)->activeSelf());
  EXPECT_TRUE(ui.Active("baseObj"));
}

// With nothing drawn there is nothing to lose, so the second press of the button restarts the
// scene at once.
TEST_F(OutfitScene, LeavingBreakModeWithNothingDrawnDoesNotAsk) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("breakBtn");
  ui.Frames(1);
  ui.Click("breakBtn");
  ui.Frames(2);
  EXPECT_FALSE(ui.Active("breakPrompt"));
  EXPECT_TRUE(ui.Active("genderChoice"));
}

TEST_F(OutfitScene, ATypedColourCodeSetsTheBackgroundAndTheHintShowsIt) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // The doubled # and small letters are accepted: the digits give 0x33, 0x66 and 0xcc, that is 51,
  // 102 and 204, and the placeholder shows the code tidied to one # and capitals.
  TypeColour("##3366cc");
  EXPECT_EQ(platform::Camera::main()->backgroundColor, platform::Color::Rgb(0x33, 0x66, 0xcc));
  auto* field = ui.Find("colorInput");
  ASSERT_TRUE(field);
  auto* placeholder = field->transform().Find("Placeholder");
  ASSERT_TRUE(placeholder);
  EXPECT_EQ(placeholder->gameObject().GetComponent<platform::Text>()->text, "#3366CC");
}

TEST_F(OutfitScene, TextThatIsNoColourSaysSoAndKeepsTheBackgroundAndTheText) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // A copy, not a reference, so it still holds the old colour after the edit.
  const platform::Color before = platform::Camera::main()->backgroundColor;
  TypeColour("reddish");
  EXPECT_EQ(platform::Camera::main()->backgroundColor, before);
  ASSERT_TRUE(ui.Active("outfitNotice"));
  EXPECT_EQ(ui.Find("outfitNotice")->GetComponentInChildren<platform::Text>()->text,
            "\"reddish\" is no colour: type a code such as #5C94CC or a name such as navy");
  EXPECT_EQ(ui.Find("colorInput")->GetComponent<platform::InputField>()->text(), "reddish") << "nothing typed is lost";
}

// Stands outside the fixture, because the fixture opens the scene with the shipped resources,
// while here the root must point at the broken catalogue before the scene loads.
TEST(OutfitSceneBroken, ABrokenCatalogueStopsTheSceneWithTheFileLineAndRecord) {
  testsupport::TempHome home;
  const auto resources = home.root() / "resources";
  std::filesystem::create_directories(resources / "Outfit");
  std::ofstream(resources / "Outfit" / "wearables.json")
      << "{\"hat\": [\n  {\"name\": \"Red Cap\", \"icon\": \"Outfit/Icons/Red Cap\", \"baseObj\": \"Outfit/Hat/Red Cap\"}\n]}\n";
  platform::Resources::SetRoot(resources);
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
  scenes::RegisterScenes(engine.scenes);
  engine.scenes.LoadSceneNow(scenes::kSetScene);
  ui.Frames(2);
  EXPECT_FALSE(ui.Active("Character"));
  auto* note = ui.Find("loadError");
  ASSERT_TRUE(note);
  EXPECT_EQ(note->GetComponent<platform::Text>()->text,
            "The wearables could not be loaded:\nOutfit/wearables.json:2: record \"Red Cap\" in \"hat\": \"icon\": "
            "there is no picture \"Outfit/Icons/Red Cap\"");
  EXPECT_TRUE(ui.Active("backBtn")) << "the way back stays";
  // The root is shared by the whole process and outlives this test, so it is set back.
  platform::Resources::SetRoot(QT_RESOURCES_DIR);
}

}  // namespace
