/*
 * Drives the planner's custom block panel as a user would and checks the slots, the notice, the
 * stored world and the placed items against each other. A picture file in the custom folder
 * becomes an offered slot; applying it stores its bytes in the world under a numbered name, and
 * the slot then hands the block out for placing. Files, stored worlds and the platform have to be
 * set up before Open, which reads them. The world data changes on the click itself, while the
 * slots are checked after a further frame. RemovingTest starts from a world that already holds
 * three blocks and follows removal, renumbering, undo and redo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "custom/custom_category.h"
#include "custom_planner.h"
#include "platform/base/utf8.h"
#include "placement/undo_redo.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tools/prompt_storer.h"

namespace custom {
namespace {

namespace fs = std::filesystem;
using testing::CustomPlannerTest;
using testing::kBlue;
using testing::kCyan;
using testing::kGreen;
using testing::kRed;
using testing::Png;

// An unset reference counts as inactive, so a true result proves both that the object exists and
// that its own flag is on. The state of its parents is not looked at.
bool Active(const platform::Ref<platform::GameObject>& object) { return object.get() && object->activeSelf(); }
bool Shown(const platform::Ref<platform::Image>& image) { return image.get() && image->gameObject().activeSelf(); }

// The name comes from the slot number, so a block has to be added at the place in the world's list
// that its number says.
storage::CustomData Block(int slotNum, platform::Rgba8 colour, int type = 0) {
  return {CustomName(slotNum), type, Png(32, 32, colour), std::nullopt};
}

// All items made here lie on row 0; x alone tells them apart.
storage::BlockData PlacedBlock(const std::string& name, const std::string& sprite, float x) {
  return {name, sprite, storage::ItemType::Blocks, 3, x, 0, 0};
}

class CustomSlotsTest : public CustomPlannerTest {};

// The notice as it reads: the path's no-break spaces as spaces, its marks
// of where a line may break left out.
std::string Readable(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    // Next moves i past the character it reads, which is why the loop header has no step of its
    // own.
    const char32_t cp = platform::Utf8::Next(text, i);
    if (cp == U'\u00A0')
      plain += ' ';
    else if (cp != U'\u200B')
      platform::Utf8::Append(plain, cp);
  }
  return plain;
}

TEST_F(CustomSlotsTest, NewSlotsOfferTheirCategoriesAndThePlaceholderNothing) {
  AddPicture("CustomA.png", kRed);
  AddPicture("CustomAalt.png", kCyan);
  AddPicture("CustomB.png", kGreen);
  Open();
  ToggleCustoms();
  // Three files make two offers, because CustomAalt.png joins CustomA.png as its alternative. The
  // third slot is the placeholder.
  ASSERT_EQ(SlotCount(), 3);

  CustomBlocks& withAlt = *Slot(1);
  EXPECT_EQ(withAlt.title->text, "Custom Slot 1: CustomA.png") << "a new slot names its file";
  // A picture with an alternative is fixed to the blocks category, so its dropdown shows that
  // choice and cannot be changed.
  EXPECT_TRUE(withAlt.lockToBlock);
  EXPECT_EQ(withAlt.dropdown->value(), kBlocksChoice);
  EXPECT_FALSE(withAlt.dropdown->interactable());
  EXPECT_TRUE(Shown(withAlt.altImage));
  EXPECT_FALSE(Active(withAlt.altUnavailable));

  CustomBlocks& plain = *Slot(2);
  EXPECT_FALSE(plain.lockToBlock);
  EXPECT_TRUE(plain.dropdown->interactable());
  EXPECT_EQ(plain.dropdown->options.size(), kCustomCategories.size());
  EXPECT_TRUE(Shown(plain.normalImage));
  EXPECT_TRUE(Active(plain.altUnavailable));
  // Until it is applied, a picture has no block in the world to hand out or to remove, so apply is
  // the one button of the three that works.
  for (CustomBlocks* slot : {&withAlt, &plain}) {
    EXPECT_TRUE(slot->apply->interactable());
    EXPECT_FALSE(slot->remove->interactable());
    EXPECT_FALSE(slot->slotBtn->interactable());
  }

  CustomBlocks& placeholder = *Slot(3);
  EXPECT_FALSE(placeholder.apply->interactable());
  EXPECT_FALSE(placeholder.remove->interactable());
  EXPECT_FALSE(placeholder.slotBtn->interactable());
  EXPECT_FALSE(placeholder.dropdown->interactable());
  EXPECT_FALSE(Shown(placeholder.normalImage));
  EXPECT_TRUE(Active(placeholder.normalUnavailable));
  EXPECT_TRUE(Active(placeholder.altUnavailable));
}

TEST_F(CustomSlotsTest, TheNoticeNamesTheReadMeOfTheCustomFolder) {
  Open();
  EXPECT_EQ(Readable(logic->notice->text),
            "For more information: Please check the readme.txt in \n" + Folder().string() + "/readme.txt");
  EXPECT_EQ(logic->customHolder->transform().GetChild(0)->gameObject().name(), kNoticeName);
}

TEST_F(CustomSlotsTest, TheReadMesPathWrapsOnlyAfterASeparator) {
  Open();
  ToggleCustoms();
  platform::Text& notice = *logic->notice;
  const platform::Rect screen = notice.rectTransform()->ScreenRect();
  platform::TextPlacement placed;
  // The last argument before the result is the scale from the text's own units to screen pixels,
  // so the lines break where they do on screen.
  ASSERT_TRUE(notice.Place(notice.text, screen, screen.width / notice.rectTransform()->rect().width, placed));
  // Skips the sentence before the line break; the lines that start from here on hold the path.
  const std::size_t pathStart = notice.text.find('\n') + 1;
  int pathLines = 0;
  for (const platform::TextLine& line : placed.lines) {
    if (line.begin < pathStart) continue;
    ++pathLines;
    // The last line ends with the file name, not at a separator, so it is exempt.
    if (line.end == notice.text.size()) continue;
    // Looking at one byte is enough, as both separators are ASCII and such a byte never occurs
    // inside a longer UTF-8 character. A line range that took in the break mark would fail here.
    const char last = notice.text[line.end - 1];
    EXPECT_TRUE(last == '/' || last == char(std::filesystem::path::preferred_separator)) << Readable(notice.text.substr(line.begin, line.end - line.begin));
  }
  // With a single path line the check in the loop would never run and the test would prove
  // nothing.
  EXPECT_GE(pathLines, 2) << "the path is longer than the panel is wide";
}

TEST_F(CustomSlotsTest, TheNoticeNamesEachFilePassedOverAndWhy) {
  // One file is a real picture with sides of 16 instead of 32, the other has the right ending but
  // no picture data, so two different reasons for passing a file over are met.
  AddPicture("CustomSmall.png", kRed, 16);
  testing::WriteBytes(Folder() / "CustomText.png", {'n', 'o', 't'});
  AddPicture("CustomTree.png", kGreen);
  Open();
  ToggleCustoms();
  const std::string& text = logic->notice->text;
  EXPECT_NE(text.find("CustomSmall.png was passed over: it "), std::string::npos) << text;
  EXPECT_NE(text.find("CustomText.png was passed over: it "), std::string::npos) << text;
  EXPECT_EQ(text.find("CustomTree.png"), std::string::npos) << "a usable file is no news";
  // The reasons come before the standing text about the readme, which stays whole at the end.
  EXPECT_TRUE(text.ends_with(CustomLogic::NoticeText(Folder())));
  EXPECT_EQ(Slot(1)->title->text, "Custom Slot 1: CustomTree.png");
}

TEST_F(CustomSlotsTest, OnAPhoneThePicturesComeFromTheDataFoldersCustomFolder) {
  // Read before the platform changes, since Folder() answers for the current platform. The picture
  // has to be added after the change, or it would land in the desktop folder.
  const fs::path desktopFolder = Folder();
  platform::Application::SetPlatformForTesting(platform::Platform::Android);
  ASSERT_NE(Folder(), desktopFolder);
  AddPicture("CustomTree.png", kGreen);
  Open();
  ToggleCustoms();
  EXPECT_EQ(Slot(1)->normalByte, Png(32, 32, kGreen));
  EXPECT_EQ(Readable(logic->notice->text),
            "For more information: Please check the readme.txt in \n" + Folder().string() + "/readme.txt");
}

TEST_F(CustomSlotsTest, ApplyingAPropsBlockStoresItsTypeMovesItsFileAndHandsOutProps) {
  const auto bytes = Png(32, 32, kGreen);
  testing::WriteBytes(Folder() / "CustomTree.png", bytes);
  Open();
  ToggleCustoms();
  // The category has to be chosen before the click on apply: afterwards the dropdown is locked to
  // the stored type. Choice 1 is Props, as the item handed out below shows.
  Slot(1)->dropdown->set_value(1);
  ClickOn(1, "apply");
  ui.Frames(1);

  ASSERT_EQ(xml->worldList.custom.size(), 1u);
  const storage::CustomData& stored = xml->worldList.custom[0];
  // The stored name comes from the block's place in the world, not from the file name
  // CustomTree.png.
  EXPECT_EQ(stored.name, "Custom1");
  EXPECT_EQ(stored.type, 1);
  EXPECT_EQ(stored.normal, bytes);
  EXPECT_FALSE(stored.alt);
  // The file has to leave the folder, or it would be found there again beside the stored block.
  EXPECT_FALSE(fs::exists(Folder() / "CustomTree.png"));
  EXPECT_EQ(platform::ReadFile(Folder() / "applied" / "CustomTree.png"), bytes);
  EXPECT_EQ(logic->notice->text, "Custom1 applied: it is saved with this world.\n" + CustomLogic::NoticeText(Folder()));

  CustomBlocks& slot = *Slot(1);
  EXPECT_TRUE(slot.fromData);
  EXPECT_FALSE(slot.apply->interactable());
  EXPECT_TRUE(slot.remove->interactable());
  EXPECT_TRUE(slot.slotBtn->interactable());
  EXPECT_EQ(slot.dropdown->value(), 1);
  EXPECT_FALSE(slot.dropdown->interactable());
  EXPECT_EQ(SlotCount(), 3);  // the folder now offers nothing: two placeholders

  // Removal mode is switched on first to show that picking a block from a slot ends it.
  build->remove = true;
  ClickOn(1, "slotBtn");
  ASSERT_TRUE(build->item);
  EXPECT_EQ(build->item->name, "Custom1");
  EXPECT_EQ(build->item->spriteName(), "Custom1");
  EXPECT_EQ(build->item->type, storage::ItemType::Props);
  EXPECT_EQ(build->item->ZIndex, 4);
  EXPECT_FALSE(build->remove);
}

TEST_F(CustomSlotsTest, AnAppliedBlockIsPlacedAndComesBackStoredAfterSaveAndReopen) {
  AddPicture("CustomTree.png", kGreen);
  Open();
  ToggleCustoms();
  ClickOn(1, "apply");
  ui.Frames(1);
  ClickOn(1, "slotBtn");
  // Puts the panel away again before anything is placed.
  ToggleCustoms();
  PlaceAt({5, 0});
  PlaceAt({7, 0});
  ASSERT_EQ(PlacedNamed("Custom1").size(), 2u);
  EXPECT_EQ(ShownColour(*PlacedNamed("Custom1")[0]), kGreen);
  Save();

  Open();
  ToggleCustoms();
  ASSERT_EQ(SlotCount(), 3);
  // The file went to the applied folder, so after reopening the picture can come from the saved
  // world alone.
  EXPECT_TRUE(Slot(1)->fromData);
  EXPECT_TRUE(Slot(1)->remove->interactable());
  auto placed = PlacedNamed("Custom1");
  ASSERT_EQ(placed.size(), 2u);
  for (auto* item : placed) EXPECT_EQ(ShownColour(*item), kGreen);
}

// Blocks applied out of the order of their slots keep the names of their
// places in the world, so a stored slot always hands out its own picture.
TEST_F(CustomSlotsTest, ALaterSlotAppliedFirstTakesTheFirstNumber) {
  AddPicture("CustomA.png", kRed);
  AddPicture("CustomB.png", kBlue);
  Open();
  ToggleCustoms();
  ClickOn(2, "apply");
  // The number follows the order of applying: CustomB.png was offered in slot 2 but is the first
  // entry of the world's list, so it becomes Custom1.
  ASSERT_EQ(xml->worldList.custom.size(), 1u);
  EXPECT_EQ(xml->worldList.custom[0].name, "Custom1");
  EXPECT_EQ(xml->worldList.custom[0].normal, Png(32, 32, kBlue));
  ui.Frames(1);
  // Stored blocks come before offered files, so after the frame the blue block moves up to slot 1
  // and the red file, still waiting, drops to slot 2.
  EXPECT_TRUE(Slot(1)->fromData);
  EXPECT_EQ(Slot(1)->normalByte, Png(32, 32, kBlue));
  EXPECT_FALSE(Slot(2)->fromData);
  EXPECT_EQ(Slot(2)->normalByte, Png(32, 32, kRed));
}

TEST_F(CustomSlotsTest, AFileThatCannotMoveStaysButIsNotOfferedAgain) {
  AddPicture("CustomTree.png", kGreen);
  // A plain file under the name "applied" takes the place of the folder, so the picture cannot be
  // moved there.
  testing::WriteBytes(Folder() / "applied", {'x'});
  testing::LogLines log;
  Open();
  ToggleCustoms();
  ClickOn(1, "apply");
  // A failed move does not undo the apply: the block is in the world, and the file stays behind
  // with one line in the log.
  EXPECT_EQ(xml->worldList.custom.size(), 1u);
  EXPECT_TRUE(fs::exists(Folder() / "CustomTree.png"));
  EXPECT_EQ(log.CountMentioning("stays in the custom folder"), 1);
  ui.Frames(1);
  EXPECT_EQ(SlotCount(), 3);
  EXPECT_TRUE(Slot(1)->fromData);
  // Both remaining slots are placeholders, although the file is still in the folder.
  EXPECT_TRUE(Slot(2)->normalByte.empty());
  EXPECT_TRUE(Slot(3)->normalByte.empty());
}

// The next time the planner opens, the file that could not move is still in
// the folder; the panel says why, and the world never gets it twice.
TEST_F(CustomSlotsTest, AnAppliedPictureThatCouldNotMoveIsNeverAppliedTwice) {
  AddPicture("CustomTree.png", kGreen);
  testing::WriteBytes(Folder() / "applied", {'x'});
  Open();
  ToggleCustoms();
  ClickOn(1, "apply");
  ui.Frames(1);
  const std::string why = "\"applied\" in the custom folder is a file, not a folder, so applied pictures stay";
  EXPECT_NE(logic->notice->text.find(why), std::string::npos) << logic->notice->text;
  // The block has to be in the saved world, since that is what the file left behind is matched
  // with on the next opening.
  Save();

  Open();
  ToggleCustoms();
  EXPECT_EQ(xml->worldList.custom.size(), 1u);
  EXPECT_EQ(SlotCount(), 3);
  EXPECT_TRUE(Slot(1)->fromData);
  EXPECT_TRUE(Slot(2)->normalByte.empty()) << "the picture is not offered again";
  const std::string& text = logic->notice->text;
  EXPECT_NE(text.find("CustomTree.png was passed over: it is Custom1 of this world already"), std::string::npos) << text;
  EXPECT_NE(text.find(why), std::string::npos) << text;
}

TEST_F(CustomSlotsTest, AStoredBlockWhosePictureDoesNotDecodeCanStillBeRemoved) {
  storage::WorldData world;
  // Four bytes that are no picture, stored as they are: the slot gets its entry but no image.
  world.custom.Add({"Custom1", 0, {'n', 'o', 'p', 'e'}, std::nullopt});
  StoreWorld(world);
  Open();
  ToggleCustoms();
  CustomBlocks& slot = *Slot(1);
  EXPECT_FALSE(slot.normal);
  EXPECT_TRUE(Active(slot.normalUnavailable));
  EXPECT_FALSE(slot.apply->interactable());
  EXPECT_FALSE(slot.slotBtn->interactable());
  // Removal needs the entry and not the image, so it stays possible while applying and picking are
  // off.
  ASSERT_TRUE(slot.remove->interactable());
  ClickOn(1, "remove");
  ui.Click("removeYes");
  EXPECT_TRUE(xml->worldList.custom.empty());
}

class RemovingTest : public CustomPlannerTest {
 protected:
  // Three stored blocks, red, green and blue (the blue one with a cyan
  // alternative), placed once, twice and twice.
  void SetUp() override {
    // The base fixture is set up first, as StoreWorld and Open work on what it prepares.
    CustomPlannerTest::SetUp();
    storage::WorldData world;
    world.custom.Add(Block(1, kRed));
    world.custom.Add(Block(2, kGreen));
    storage::CustomData blue = Block(3, kBlue);
    blue.alt = Png(32, 32, kCyan);
    world.custom.Add(blue);
    world.list.Add(PlacedBlock("Custom1", "Custom1", 0));
    world.list.Add(PlacedBlock("Custom2", "Custom2", 2));
    world.list.Add(PlacedBlock("Custom2", "Custom2", 4));
    // Two copies of the blue block show both of its pictures: nothing lies above the one at 6, so
    // it takes the alternative, while the soil at (8, 1) keeps the one at 8 plain.
    world.list.Add(PlacedBlock("Custom3", "Custom3", 6));
    world.list.Add(PlacedBlock("Custom3", "Custom3", 8));
    world.list.Add({"Soil Block", "Soil Block", storage::ItemType::Blocks, 3, 8, 1, 0});  // covers the second blue one
    StoreWorld(world);
    Open();
    ToggleCustoms();
    ui.Frames(2);
  }
  // Looked up on each call, so no test holds a prompt from before a reopening. The panel has to be
  // found, as the result is used at once.
  platform::Ref<tools::PromptStorer> Prompt() const {
    return platform::GameObject::Find(tools::kPromptPanelName)->GetComponent<tools::PromptStorer>();
  }
  // The keys go down together and are released in a frame of their own. Without that release, a
  // second call with the same keys would not be a new press, and two undos in a row need one.
  void PressKeys(std::initializer_list<platform::KeyCode> keys) {
    for (auto k : keys) engine.input.SetKey(k, true);
    ui.Frames(1);
    for (auto k : keys) engine.input.SetKey(k, false);
    ui.Frames(1);
  }
  void Undo() { PressKeys({platform::KeyCode::LeftControl, platform::KeyCode::Z}); }
  void Redo() { PressKeys({platform::KeyCode::LeftControl, platform::KeyCode::Y}); }
  // The saved world's items as "name/picture@x,y", in a fixed order.
  std::vector<std::string> SavedItems() {
    // Saves as a side effect, so the list shows the world as it stands at the call. Sorting makes
    // two lists comparable whatever order the items were saved in.
    Save();
    std::vector<std::string> items;
    for (const storage::BlockData& item : SavedWorld().list)
      items.push_back(item.name + "/" + item.sprite + "@" + std::to_string(int(item.x)) + "," + std::to_string(int(item.y)));
    std::sort(items.begin(), items.end());
    return items;
  }
};

TEST_F(RemovingTest, AnsweringNoChangesNothing) {
  // A full copy, so later changes to the world cannot reach it.
  const storage::WorldData before = xml->worldList;
  ClickOn(2, "remove");
  ASSERT_TRUE(Prompt()->removePrompt->activeSelf());
  ui.Click("removeNo");
  EXPECT_FALSE(Prompt()->removePrompt->activeSelf());
  // Answering no has to drop the waiting yes as well; a listener left behind would remove this
  // block when a later question is answered yes.
  EXPECT_EQ(Prompt()->removeYes->onClick.listenerCount(), 0);
  EXPECT_EQ(xml->worldList.custom, before.custom);
  EXPECT_EQ(PlacedNamed("Custom2").size(), 2u);
  EXPECT_EQ(PlacedNamed("Custom3").size(), 2u);
  EXPECT_EQ(SlotCount(), 4);
  EXPECT_TRUE(Slot(2)->normal);
}

TEST_F(RemovingTest, ThePromptNamesTheBlockAndHowManyCopiesGoWithIt) {
  const struct {
    int slot;
    const char* question;
  } cases[] = {{1, "Remove Custom1 and its 1 placed copy?"}, {2, "Remove Custom2 and its 2 placed copies?"}};
  for (const auto& c : cases) {
    ClickOn(c.slot, "remove");
    ASSERT_TRUE(Prompt()->removePrompt->activeSelf());
    EXPECT_EQ(Prompt()->question->text, c.question);
    ui.Click("removeNo");
  }
  // Takes the one copy out of the scene without touching the saved world, which shows that the
  // question counts the items standing now and not the stored ones.
  for (platform::GameObject* item : PlacedNamed("Custom1")) platform::Destroy(item);
  ui.Frames(1);
  ClickOn(1, "remove");
  EXPECT_EQ(Prompt()->question->text, "Remove Custom1? It is not placed anywhere.");
}

TEST_F(RemovingTest, RemovingTheSecondOfThreeRenamesTheThirdWithItsPicturesThroughSaveAndReopen) {
  // The green block goes with its copies at 2 and 4. The blue one moves from number 3 to 2, and
  // its copies at 6 and 8 have to follow in name and picture.
  ClickOn(2, "remove");
  ui.Click("removeYes");
  ui.Frames(1);

  EXPECT_FALSE(Prompt()->removePrompt->activeSelf());
  EXPECT_EQ(build->item->name, "Soil Block");
  ASSERT_EQ(xml->worldList.custom.size(), 2u);
  EXPECT_EQ(xml->worldList.custom[0].normal, Png(32, 32, kRed));
  EXPECT_EQ(xml->worldList.custom[1].name, "Custom2");
  EXPECT_EQ(xml->worldList.custom[1].normal, Png(32, 32, kBlue));
  EXPECT_TRUE(PlacedNamed("Custom3").empty());
  EXPECT_EQ(SlotCount(), 3);
  EXPECT_EQ(Slot(2)->normalByte, Png(32, 32, kBlue));
  Save();

  std::vector<std::string> saved;
  for (const storage::BlockData& item : SavedWorld().list)
    saved.push_back(item.name + "/" + item.sprite + "@" + std::to_string(int(item.x)));
  // The copy at 6 keeps its alternative under the new number, Custom3alt becoming Custom2alt, and
  // no green copy is left at 2 or 4.
  EXPECT_EQ(saved, (std::vector<std::string>{"Custom1/Custom1@0", "Custom2/Custom2alt@6", "Custom2/Custom2@8",
                                             "Soil Block/Soil Block alt@8"}));

  // Reopening proves that the new names lead to the blue block's pictures when they are read back,
  // and not just in the running scene.
  Open();
  ui.Frames(2);
  auto blue = PlacedNamed("Custom2");
  ASSERT_EQ(blue.size(), 2u);
  EXPECT_EQ(ShownColour(*blue[0]), kCyan);  // uncovered: its own alternative
  EXPECT_EQ(ShownColour(*blue[1]), kBlue);
  EXPECT_EQ(ShownColour(*PlacedNamed("Custom1")[0]), kRed);
}

TEST_F(RemovingTest, UndoAndRedoAfterARemovalNeverMakeAnItemUnderANumberAnotherBlockNowHas) {
  // Places a blue block at (10, 10) and a green one at (11, 10), so the history holds steps made
  // under numbers 3 and 2 before the removal changes what those numbers mean.
  Slot(3)->SetBlock();
  ToggleCustoms();
  PlaceAt({10, 10});
  Slot(2)->SetBlock();
  PlaceAt({11, 10});
  ASSERT_EQ(PlacedNamed("Custom3").size(), 3u);
  ToggleCustoms();
  ClickOn(2, "remove");
  ui.Click("removeYes");
  ui.Frames(1);
  auto* undo = build->undoredo.get();
  // Takes the removal back, and the redo below carries it out again, so number 2 belongs to green
  // in between and to blue at the end.
  undo->ActionUndo();
  ui.Frames(1);
  undo->ActionRedo();
  ui.Frames(1);
  for (platform::GameObject* item : PlacedNamed("Custom2")) {
    // Green here would mean that an item came back under its old number and now stands for the
    // wrong block.
    const platform::Rgba8 shown = ShownColour(*item);
    EXPECT_TRUE(shown == kBlue || shown == kCyan) << "the blue block or its alternative";
  }
  EXPECT_TRUE(PlacedNamed("Custom3").empty());
  Save();
  std::vector<std::string> at10;
  for (const storage::BlockData& item : SavedWorld().list) {
    EXPECT_NE(item.name, "Custom3") << "no number the world no longer has";
    // The blocks from SetUp lie on rows 0 and 1, so row 10 holds just what this test placed.
    if (int(item.y) == 10) at10.push_back(item.name + "/" + item.sprite + "@" + std::to_string(int(item.x)));
  }
  EXPECT_EQ(at10, std::vector<std::string>{"Custom2/Custom2alt@10"}) << "the blue block, under its new number";
}

TEST_F(RemovingTest, UndoingARemovalBringsThePictureAndEveryCopyBackAndRedoTakesThemAgain) {
  Slot(2)->SetBlock();
  ToggleCustoms();
  // A third copy, placed by hand, gives the history a step older than the removal. The last undo
  // of this test relies on it.
  PlaceAt({11, 10});
  ToggleCustoms();
  const storage::WorldData before = xml->worldList;
  const std::vector<std::string> itemsBefore = SavedItems();
  ClickOn(2, "remove");
  ui.Click("removeYes");
  ui.Frames(1);
  // Taken as the goal for the redo, which has to reach the same items as the first removal did.
  const std::vector<std::string> itemsAfter = SavedItems();
  ASSERT_EQ(xml->worldList.custom.size(), 2u);

  Undo();
  EXPECT_EQ(build->undoredo->notice->text, "Undo: removed Custom2 and its 3 placed copies");
  EXPECT_EQ(xml->worldList.custom.items(), before.custom.items()) << "the picture is back at its number, the later block at its own";
  // Compares names, pictures and positions, so the blue copies have to be back under number 3 as
  // well as the green ones under 2.
  EXPECT_EQ(SavedItems(), itemsBefore);
  for (platform::GameObject* item : PlacedNamed("Custom2")) EXPECT_EQ(ShownColour(*item), kGreen);
  ASSERT_EQ(PlacedNamed("Custom3").size(), 2u);
  EXPECT_EQ(ShownColour(*PlacedNamed("Custom3")[0]), kCyan);
  ui.Frames(2);
  ASSERT_EQ(SlotCount(), 4);
  EXPECT_EQ(Slot(2)->normalByte, Png(32, 32, kGreen));
  EXPECT_TRUE(Slot(2)->fromData);

  Redo();
  EXPECT_EQ(xml->worldList.custom.size(), 2u);
  EXPECT_EQ(xml->worldList.custom[1].normal, Png(32, 32, kBlue));
  EXPECT_EQ(SavedItems(), itemsAfter);

  // The first undo takes back the repeated removal and the second the placing at (11, 10), which
  // leaves the two green copies from SetUp.
  Undo();
  Undo();
  EXPECT_EQ(build->undoredo->notice->text, "Undo: placed Custom2") << "the history before the removal is kept";
  EXPECT_EQ(PlacedNamed("Custom2").size(), 2u);
}

TEST_F(RemovingTest, ABlockPlacedNowhereComesBackByUndoToo) {
  // Destroyed directly and not through the history, so the removal is the latest step and its undo
  // has no red copy to bring back.
  for (platform::GameObject* item : PlacedNamed("Custom1")) platform::Destroy(item);
  ui.Frames(1);
  const storage::WorldData before = xml->worldList;
  ClickOn(1, "remove");
  ui.Click("removeYes");
  ui.Frames(1);
  ASSERT_EQ(xml->worldList.custom.size(), 2u);
  // With red gone, green takes number 1 and blue number 2, so the two items now called Custom1 are
  // the green ones.
  ASSERT_EQ(PlacedNamed("Custom1").size(), 2u) << "the green block moved up to the first number";
  Undo();
  // With no copies to restore, the notice leaves out the part that counts them.
  EXPECT_EQ(build->undoredo->notice->text, "Undo: removed Custom1");
  EXPECT_EQ(xml->worldList.custom.items(), before.custom.items());
  // The green copies have to give number 1 back to red, which is stored again but still placed
  // nowhere.
  EXPECT_TRUE(PlacedNamed("Custom1").empty());
  EXPECT_EQ(PlacedNamed("Custom2").size(), 2u);
  EXPECT_EQ(PlacedNamed("Custom3").size(), 2u);
}

}  // namespace
}  // namespace custom
