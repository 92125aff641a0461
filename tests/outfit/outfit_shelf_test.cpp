// Saved outfits on the outfit screen: saved under a typed name, listed with
// a picture, opened as one undo step, renamed and deleted; a damaged file is
// listed with its reason and cannot be opened.
#include <filesystem>
#include <fstream>

#include "outfit_scene_fixture.h"
#include "platform/input/key_code.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "storage/data_folder.h"

namespace {

// Works the shelf through its prompt and its rows. A row is an object named after the outfit, so
// renaming an outfit also changes the name its row is found by.
class OutfitShelf : public outfittest::OutfitSceneTest {
 protected:
  std::filesystem::path Folder() { return storage::DataFolder() / "Outfits"; }
  std::string TextOf(const std::string& name) {
    auto* object = ui.Find(name);
    auto* text = object ? object->GetComponentInChildren<platform::Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  // Gives null when either the row or the part is missing, so callers that expect it must check or
  // be sure of it.
  platform::GameObject* RowPart(const std::string& row, const std::string& part) {
    auto* object = ui.Find(row);
    auto* found = object ? object->transform().Find(part) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  // Sets the name field's text as a whole instead of typing into it. It does not check that saving
  // worked: a refused name leaves the prompt open for the test to look at.
  void SaveAs(const std::string& name) {
    ui.Click("saveOutfitBtn");
    ui.Frames(1);
    ui.Find("nameInput")->GetComponent<platform::InputField>()->set_text(name);
    ui.Click("saveYes");
    ui.Frames(1);
  }
  // The rows have buttons of the same names, so the button is found within its row and its handler
  // called directly, without a pointer click. The ASSERT ends only this helper, not the test that
  // calls it.
  void ClickRowButton(const std::string& row, const std::string& button) {
    platform::GameObject* part = RowPart(row, button);
    ASSERT_TRUE(part) << row << " has no " << button;
    part->GetComponent<platform::Button>()->onClick.Invoke();
    ui.Frames(1);
  }
};

// Saves with the Red Cap on, changes to the Top Hat, then opens the saved outfit. That takes one
// hat off and puts another on, yet a single undo brings the Top Hat back, so opening counts as one
// step.
TEST_F(OutfitShelf, AnOutfitIsSavedListedWithItsPictureAndOpenedAsOneStep) {
  ui.Click("femaleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  SaveAs("Caps");
  EXPECT_FALSE(ui.Active("savePrompt"));
  EXPECT_EQ(TextOf("outfitNotice"), "Saved the outfit as \"Caps\"");
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Caps.json"));

  ui.Click("Red Cap");
  ui.Click("Top Hat");
  ui.Click("outfitsBtn");
  ui.Frames(2);
  ASSERT_TRUE(ui.Active("Caps"));
  EXPECT_TRUE(RowPart("Caps", "picture")->GetComponent<platform::Image>()->sprite) << "the row shows the outfit";
  EXPECT_TRUE(Shown(Record(0, "Top Hat").baseObj.id)) << "drawing the picture leaves the character as it was";
  ClickRowButton("Caps", "openOutfit");
  EXPECT_FALSE(ui.Active("outfitsPanel"));
  EXPECT_TRUE(Shown(Record(0, "Red Cap").baseObj.id));
  EXPECT_FALSE(Shown(Record(0, "Top Hat").baseObj.id));
  ui.Click("undoBtn");
  ui.Frames(1);
  EXPECT_TRUE(Shown(Record(0, "Top Hat").baseObj.id));
}

TEST_F(OutfitShelf, ABadNameIsRefusedInThePromptAndNothingIsWritten) {
  ui.Click("maleBtn");
  ui.Frames(1);
  // The slash would lead out of the outfits folder. The name is refused before that folder is even
  // created, as the check below shows.
  SaveAs("../escape");
  EXPECT_TRUE(ui.Active("savePrompt"));
  EXPECT_EQ(TextOf("nameProblem"), "A name may not hold / or \\ or control characters");
  EXPECT_FALSE(std::filesystem::exists(Folder()));
  ui.Click("saveNo");
  ui.Frames(1);
  EXPECT_FALSE(ui.Active("savePrompt"));
}

TEST_F(OutfitShelf, ADamagedFileIsListedWithItsReasonAndCannotBeOpened) {
  std::filesystem::create_directories(Folder());
  // The JSON stops in the middle of a string. The file is written after the scene has loaded and
  // is still listed, so the folder is read later than that.
  std::ofstream(Folder() / "Broken.json") << "{\"version\": 1, \"background\": \"#00";
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("outfitsBtn");
  ui.Frames(2);
  ASSERT_TRUE(ui.Active("Broken"));
  EXPECT_EQ(RowPart("Broken", "label")->GetComponent<platform::Text>()->text,
            "Broken\ndamaged: not an outfit file (no JSON object)");
  // An outfit that cannot be read keeps its row and its reason, but its open button is switched
  // off.
  EXPECT_FALSE(RowPart("Broken", "openOutfit")->GetComponent<platform::Button>()->interactable());
}

TEST_F(OutfitShelf, AnOutfitIsRenamedAndDeletedFromTheList) {
  ui.Click("maleBtn");
  ui.Frames(1);
  ui.Click("Red Cap");
  SaveAs("Caps");
  ui.Click("outfitsBtn");
  ui.Frames(2);
  // Renaming uses the same prompt as saving, filled with the present name, so saveYes here moves
  // the outfit to the new name and leaves no file under the old one.
  ClickRowButton("Caps", "renameOutfit");
  ASSERT_TRUE(ui.Active("savePrompt"));
  EXPECT_EQ(ui.Find("nameInput")->GetComponent<platform::InputField>()->text(), "Caps");
  ui.Find("nameInput")->GetComponent<platform::InputField>()->set_text("Party");
  ui.Click("saveYes");
  ui.Frames(2);
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Party.json"));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Caps.json"));
  ASSERT_TRUE(ui.Active("Party"));
  ClickRowButton("Party", "deleteOutfit");
  EXPECT_TRUE(std::filesystem::exists(Folder() / "Party.json")) << "the first press only asks";
  // The second press on the same row confirms and deletes the file. The row is found again by
  // name, and both it and the file must then be gone.
  ClickRowButton("Party", "deleteOutfit");
  ui.Frames(1);
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Party.json"));
  EXPECT_FALSE(ui.Active("Party"));
}

}  // namespace
