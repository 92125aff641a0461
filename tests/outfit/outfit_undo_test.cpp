// Undo and redo in the designer, and the outfit kept when the user leaves:
// each press, clearing, break mode and background change is one step, by
// the buttons or by Ctrl+Z / Ctrl+Y; the designer opens again with the
// outfit it was left with.
#include "outfit_scene_fixture.h"

#include "outfit/equip_handle.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/key_code.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/services/clipboard.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace {

using platform::KeyCode;

// Drives the designer the way a user does, by clicks and simulated keys, and reads the result back
// from what the screen holds: the visuals shown, the buttons' state and the camera's background.
// The helpers run frames after each input because input takes effect only as frames pass, so a
// check made without them could see the state before the press.
class OutfitUndo : public outfittest::OutfitSceneTest {
 protected:
  // Judges a record by the id of its main visual alone; the list number and the name together pick
  // the record, so the same name in another list is a different one.
  bool Worn(int list, const std::string& name) { return Shown(Record(list, name).baseObj.id); }
  // The modifiers go down before the key, and all are held through one frame so that it sees them
  // together. The second frame runs with everything up, so a following Chord with the same key
  // counts as a new press. Releasing Shift changes nothing when it was not pressed.
  void Chord(KeyCode key, bool shift = false) {
    engine.input.SetKey(KeyCode::LeftControl, true);
    if (shift) engine.input.SetKey(KeyCode::LeftShift, true);
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    engine.input.SetKey(KeyCode::LeftShift, false);
    engine.input.SetKey(KeyCode::LeftControl, false);
    ui.Frames(1);
  }
  // A missing object also answers false, so a false alone does not tell a disabled button from an
  // absent one.
  bool Interactable(const std::string& name) {
    auto* object = ui.Find(name);
    return object && object->GetComponent<platform::Button>()->interactable();
  }
  // The click gives the field the focus first. The text then has a frame of its own before Return
  // goes down, so typing and confirming do not fall into the same frame.
  void TypeColour(const std::string& code) {
    ui.Click("colorInput");
    engine.input.AddText(code);
    ui.Frames(1);
    engine.input.SetKey(KeyCode::Return, true);
    ui.Frames(1);
    engine.input.SetKey(KeyCode::Return, false);
    ui.Frames(2);
  }
  platform::Color Background() { return platform::Camera::main()->backgroundColor; }
};

TEST_F(OutfitUndo, EveryPressAndColourIsOneStepBackAndForth) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // The gender has been chosen by now and undo is still disabled, so that choice is not a step of
  // its own.
  EXPECT_FALSE(Interactable("undoBtn")) << "nothing to undo yet";
  EXPECT_FALSE(Interactable("redoBtn"));
  const platform::Color start = Background();
  // Three steps are made here: the cap, the hat that replaces it and the colour. Three undos must
  // therefore empty the history, and three redos must use it up again.
  ui.Click("Red Cap");
  ui.Click("Top Hat");
  TypeColour("#336699");
  ASSERT_EQ(Background(), platform::Color::Rgb(0x33, 0x66, 0x99));
  EXPECT_TRUE(Interactable("undoBtn"));

  Chord(KeyCode::Z);
  EXPECT_EQ(Background(), start);
  EXPECT_TRUE(Worn(0, "Top Hat"));
  ui.Click("undoBtn");
  ui.Frames(1);
  // The second undo must bring back the cap that the hat had replaced, not merely take the hat
  // off.
  EXPECT_TRUE(Worn(0, "Red Cap"));
  EXPECT_FALSE(Worn(0, "Top Hat"));
  Chord(KeyCode::Z);
  EXPECT_FALSE(Worn(0, "Red Cap"));
  EXPECT_FALSE(Interactable("undoBtn"));
  EXPECT_TRUE(Interactable("redoBtn"));

  Chord(KeyCode::Y);
  EXPECT_TRUE(Worn(0, "Red Cap"));
  ui.Click("redoBtn");
  ui.Frames(1);
  EXPECT_TRUE(Worn(0, "Top Hat"));
  EXPECT_FALSE(Worn(0, "Red Cap"));
  Chord(KeyCode::Z, true);
  EXPECT_EQ(Background(), platform::Color::Rgb(0x33, 0x66, 0x99)) << "Ctrl+Shift+Z redoes too";
  EXPECT_FALSE(Interactable("redoBtn"));
}

TEST_F(OutfitUndo, APressAfterAnUndoDropsWhatWasUndone) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  Chord(KeyCode::Z);
  // The undone cap could still be redone up to here; this press starts a new course and must
  // discard it.
  ui.Click("Top Hat");
  EXPECT_FALSE(Interactable("redoBtn"));
  // With nothing left to redo the keys must do nothing. Had the old step survived, the cap would
  // now replace the hat.
  Chord(KeyCode::Y);
  EXPECT_TRUE(Worn(0, "Top Hat"));
  EXPECT_FALSE(Worn(0, "Red Cap"));
}

TEST_F(OutfitUndo, ClearingIsUndoneWithTheGenderAndEverythingWorn) {
  ui.Click("femaleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  ui.Click("clearBtn");
  ui.Frames(1);
  ui.Click("clearYes");
  ui.Frames(2);
  // Clearing leads back to the gender choice, so its undo has to restore the gender and the
  // character's display as well as the cap.
  ASSERT_TRUE(ui.Active("genderChoice"));
  Chord(KeyCode::Z);
  EXPECT_FALSE(ui.Active("genderChoice"));
  ASSERT_TRUE(ui.Active("Character"));
  EXPECT_TRUE(Handle()->female);
  EXPECT_TRUE(Worn(0, "Red Cap"));
  Chord(KeyCode::Y);
  ui.Frames(2);
  EXPECT_TRUE(ui.Active("genderChoice")) << "redo clears again";
}

TEST_F(OutfitUndo, BreakModeIsUndoneWithWhatItDrew) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // Entering break mode is a step too, so with the two hats there are three steps to take back.
  ui.Click("breakBtn");
  ui.Click("Red Cap");
  ui.Click("Top Hat");
  EXPECT_TRUE(Worn(0, "Red Cap"));
  EXPECT_TRUE(Worn(0, "Top Hat"));
  Chord(KeyCode::Z);
  EXPECT_FALSE(Worn(0, "Top Hat"));
  EXPECT_TRUE(Worn(0, "Red Cap"));
  // The first of these undos takes off the cap, and the second leaves break mode itself.
  Chord(KeyCode::Z);
  Chord(KeyCode::Z);
  EXPECT_FALSE(Handle()->rules().breakMe);
  EXPECT_FALSE(ui.Active("breakerTxt"));
  EXPECT_TRUE(ui.Active("baseObj")) << "the hint is back outside break mode";
  ui.Click("Red Cap");
  ui.Click("Top Hat");
  EXPECT_FALSE(Worn(0, "Red Cap")) << "outside break mode the new hat replaces the old";
}

TEST_F(OutfitUndo, TheKeysLeaveATextFieldBeingTypedInAlone) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  ui.Click("colorInput");
  ui.Frames(1);
  // The cap is the latest step, so it would come off if the designer took the keys while the field
  // has the focus.
  Chord(KeyCode::Z);
  EXPECT_TRUE(Worn(0, "Red Cap"));
}

TEST_F(OutfitUndo, LeavingAndComingBackKeepsTheOutfitAndItsHistory) {
  ui.Click("femaleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  TypeColour("#102030");
  ui.Click("backBtn");
  // Leaving for the menu takes a number of frames; the check of the active scene below makes sure
  // it has ended before the designer is opened again.
  ui.Frames(30);
  ASSERT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kMenuScene);
  OpenDesigner();
  EXPECT_FALSE(ui.Active("genderChoice")) << "the kept outfit is shown at once";
  ASSERT_TRUE(ui.Active("Character"));
  EXPECT_TRUE(Handle()->female);
  EXPECT_TRUE(Worn(0, "Red Cap"));
  EXPECT_EQ(Background(), platform::Color::Rgb(0x10, 0x20, 0x30));
  // The two undos take back the colour and then the cap, both made before the scene was left.
  Chord(KeyCode::Z);
  Chord(KeyCode::Z);
  EXPECT_FALSE(Worn(0, "Red Cap"));
}

TEST_F(OutfitUndo, ACopiedCodePastesTheOutfitBackAsOneStep) {
  ui.Click("femaleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  TypeColour("#224466");
  ui.Click("copyCodeBtn");
  ui.Frames(1);
  const std::string code = platform::Clipboard::GetText();
  EXPECT_FALSE(code.empty());
  ASSERT_TRUE(ui.Active("outfitNotice"));
  EXPECT_EQ(ui.Find("outfitNotice")->GetComponentInChildren<platform::Text>()->text,
            "Outfit code copied to the clipboard (" + std::to_string(code.size()) + " characters)");

  // A different outfit is built before the paste, with another gender, another hat and no typed
  // colour, so the code has to bring back all three.
  ui.Click("clearBtn");
  ui.Frames(1);
  ui.Click("clearYes");
  ui.Frames(2);
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("Top Hat");
  ui.Click("pasteCodeBtn");
  ui.Frames(1);
  EXPECT_TRUE(Handle()->female);
  EXPECT_TRUE(Worn(0, "Red Cap"));
  EXPECT_FALSE(Worn(0, "Top Hat"));
  EXPECT_EQ(Background(), platform::Color::Rgb(0x22, 0x44, 0x66));
  // One undo must reverse gender, hat and background together; a paste recorded piece by piece
  // would still leave part of the pasted outfit.
  Chord(KeyCode::Z);
  EXPECT_FALSE(Handle()->female) << "undo goes back to the outfit before the paste";
  EXPECT_TRUE(Worn(0, "Top Hat"));
}

TEST_F(OutfitUndo, PastingTextThatIsNoCodeSaysSoAndChangesNothing) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  platform::Clipboard::SetText("a red cap, please");
  ui.Click("pasteCodeBtn");
  ui.Frames(1);
  EXPECT_EQ(ui.Find("outfitNotice")->GetComponentInChildren<platform::Text>()->text,
            "The clipboard holds no outfit code");
  EXPECT_TRUE(Worn(0, "Red Cap"));
  ui.Seconds(4);
  EXPECT_FALSE(ui.Active("outfitNotice")) << "the notice goes by itself";
}

}  // namespace
