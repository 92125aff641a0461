// The outfit screen around the character: the section grids, the name
// tips, the outfit list and its copy, the search box and its results, the
// clear prompt, the picture with its file names and notices, and the way
// back to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services/picture_file.h"
#include "platform/services/picture_writer.h"
#include "outfit/equip_handle.h"
#include "outfit/wearables_handle.h"
#include "outfit/wearables_render.h"
#include "outfit/wearables_search.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/image_file.h"
#include "platform/render/resources.h"
#include "platform/services/atomic_file.h"
#include "platform/services/clipboard.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "platform/services/file_clock.h"
#include "support/sleeping_window.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"

namespace {

namespace fs = std::filesystem;
using outfit::WearablesList;

// Close to midday in UTC, so the local date is still 3 March in zones from UTC-12 to UTC+11; the
// hour in a file name depends on the zone.
constexpr std::time_t kNoon = 1709467509;  // 3 March 2024, 12:05:09 UTC

// Loads the shipped scene before each test and finds components by type and objects by name.
// Lookups are made afresh on each call, so they hold after the scene restarts.
class OutfitScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    engine.screen = {1280, 800};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    ui.Frames(2);
  }

  // Gives the first component of the type in the active scene, or null if there is none; it does
  // not check that there is just one.
  template <class T>
  T* Only() {
    std::vector<T*> found;
    for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
    return found.empty() ? nullptr : found[0];
  }
  const outfit::WearablesList& Catalogue() { return Only<outfit::EquipHandle>()->rules().catalogue(); }
  void Choose(const char* gender) {
    ui.Click(gender);
    ui.Frames(1);
  }
  void PressItem(int section, const std::string& name) {
    ui.Click("section" + std::to_string(section));
    ui.Frames(1);
    ui.Click(name);
  }
  // A missing object or text gives a marker such as "<no nameTip>", so a comparison fails with a
  // readable message instead of reading through null.
  std::string Text(const std::string& name) {
    auto* object = ui.Find(name);
    auto* text = object ? object->GetComponentInChildren<platform::Text>() : nullptr;
    return text ? text->text : std::string("<no " + name + ">");
  }
  void Type(const std::string& field, const std::string& text) {
    ui.Click(field);
    engine.input.AddText(text);
    ui.Frames(2);
  }
  // One frame down and one frame up, so that two calls with the same key count as two presses.
  void Key(platform::KeyCode key) {
    engine.input.SetKey(key, true);
    ui.Frames(1);
    engine.input.SetKey(key, false);
    ui.Frames(1);
  }
  // Keeps the order of the search's own list, so the front is the best match.
  std::vector<std::string> ResultNames() {
    std::vector<std::string> names;
    for (auto* button : Only<outfit::WearablesSearch>()->current) names.push_back(button->name());
    return names;
  }
  // Fixes the clock as well as finding the component, so it has to be called before a picture is
  // taken; otherwise the file's name would not be the one PicturePath builds. Some tests call it
  // for that alone.
  outfit::WearablesRender& Picture() {
    auto* picture = Only<outfit::WearablesRender>();
    picture->clock = [] { return kNoon; };
    return *picture;
  }
  // Uses PNG, the format the scene's component writes, although a component made on its own starts
  // with Ppm. A test that changes the format must build its own path.
  fs::path PicturePath() {
    return platform::PictureFolder() / platform::PictureFileName("Player", platform::LocalTime(kNoon), platform::ImageFormat::Png);
  }

  // The engine is made after the temporary home and destroyed before it, and the driver, which
  // works on the engine, comes last.
  testsupport::TempHome home;
  platform::Engine engine;
  testsupport::UiDriver ui{engine};
};

TEST_F(OutfitScreen, TheGenderChoiceShowsTheCharacter) {
  EXPECT_TRUE(ui.Active("genderChoice"));
  EXPECT_FALSE(ui.Active("Character"));
  Choose("femaleBtn");
  EXPECT_FALSE(ui.Active("genderChoice"));
  EXPECT_TRUE(ui.Active("Character"));
  EXPECT_TRUE(Only<outfit::EquipHandle>()->female);
}

// Rebuilds what each grid should offer by filtering the catalogue's list with Wearable, then
// compares count, names and order.
TEST_F(OutfitScreen, EachSectionGridHoldsItsListsWearableRecordsInOrder) {
  Choose("maleBtn");
  auto* handle = Only<outfit::WearablesHandle>();
  // Checked with ASSERT because the loops index the grids by list number.
  ASSERT_EQ(handle->grids().size(), 24u);
  for (int i = 0; i < WearablesList::kListCount; ++i) {
    const platform::GameObject& grid = *handle->grids()[i];
    EXPECT_EQ(grid.name(), WearablesList::SectionName(i));
    std::vector<const outfit::WearablesData*> offered;
    for (const auto& wd : Catalogue().List(i))
      if (outfit::Wearable(wd)) offered.push_back(&wd);
    // The counts must agree before the children are read by position.
    ASSERT_EQ(grid.transform().childCount(), int(offered.size())) << grid.name();
    for (std::size_t r = 0; r < offered.size(); ++r)
      EXPECT_EQ(grid.transform().GetChild(int(r))->gameObject().name(), offered[r]->name) << grid.name();
  }
  EXPECT_EQ(ui.Find("Lucky Charm"), nullptr) << "a record that takes no slot is no button that does nothing";
  EXPECT_TRUE(handle->grids()[0]->activeSelf()) << "Hats open first";
  ui.Click("section5");
  EXPECT_EQ(handle->openSection(), 5);
  for (int i = 0; i < WearablesList::kListCount; ++i) EXPECT_EQ(handle->grids()[i]->activeSelf(), i == 5);
  // Sections run from 0 to 23, so 24 is the first index beyond them.
  handle->ChangeSection(24);
  for (auto* grid : handle->grids()) EXPECT_FALSE(grid->activeSelf()) << "an index beyond the sections shows none";
}

// The mark is a child of the button that is there from the start and is switched on and off, so
// the same button can be looked at before and after the press.
TEST_F(OutfitScreen, AWornItemIsMarkedInTheGridAndHoveringAnIconShowsItsName) {
  Choose("maleBtn");
  auto* button = ui.Find("Red Cap");
  ASSERT_TRUE(button);
  EXPECT_FALSE(button->transform().Find("worn")->gameObject().activeSelf());
  ui.Click("Red Cap");
  ui.Frames(1);
  EXPECT_TRUE(button->transform().Find("worn")->gameObject().activeSelf());
  ui.PointAt(ui.CentreOf("Top Hat"));
  ui.Frames(2);
  EXPECT_TRUE(ui.Active("nameTip"));
  EXPECT_EQ(Text("nameTip"), "Top Hat");
  // Section buttons have a tip too, with the section's title in place of an item's name.
  ui.PointAt(ui.CentreOf("section3"));
  ui.Frames(2);
  EXPECT_EQ(Text("nameTip"), "Shirts");
  // A point away from the buttons, where the tip has nothing to name.
  ui.PointAt({400, 400});
  ui.Frames(2);
  EXPECT_FALSE(ui.Active("nameTip"));
}

// One way of dressing the character, with words for the failure message. The last press has to be
// an item, since it is split at its colon to find the button.
struct MarkCase {
  const char* what;
  // "section:Item" presses, "break" for the Break button; the last press's
  // item is the one looked at.
  std::vector<std::string> presses;
};

class WornMark : public OutfitScreen, public ::testing::WithParamInterface<MarkCase> {
 protected:
  // Splits a step at its first colon: "17:Kestra Gold Armour" becomes section 17 and the item
  // "Kestra Gold Armour".
  void Press(const std::string& step) {
    if (step == "break") return ui.Click("breakBtn");
    PressItem(std::stoi(step.substr(0, step.find(':'))), step.substr(step.find(':') + 1));
  }
  // Opens the item's section before reading the mark, as an earlier press may have left another
  // section open.
  bool Marked(const std::string& step) {
    ui.Click("section" + step.substr(0, step.find(':')));
    ui.Frames(1);
    platform::GameObject* button = ui.Find(step.substr(step.find(':') + 1));
    return button && button->transform().Find("worn")->gameObject().activeSelf();
  }
};

// Marked whenever it is on the character, whatever look draws it, or when
// nothing draws it; pressing it again takes it off and the mark goes.
TEST_P(WornMark, MarksAnItemOnTheCharacterUntilItIsPressedAgain) {
  Choose("maleBtn");
  for (const std::string& step : GetParam().presses) Press(step);
  // The mark is read after a frame, so that it has caught up with the presses.
  ui.Frames(1);
  const std::string& item = GetParam().presses.back();
  EXPECT_TRUE(Marked(item)) << GetParam().what;
  // The same press that put the item on now takes it off, whichever look was drawing it, even when
  // nothing was.
  Press(item);
  ui.Frames(1);
  EXPECT_FALSE(Marked(item)) << GetParam().what << ", pressed again";
}

// The cases differ in what draws the last item: itself, the armour, the head, nothing, or break
// mode. They are named by index, 0 to 4, because test names may hold only letters, digits and
// underscores, and the descriptions have spaces.
INSTANTIATE_TEST_SUITE_P(
    Looks, WornMark,
    ::testing::Values(MarkCase{"its own look", {"0:Red Cap"}},
                      MarkCase{"a gun drawn as the armour's weapon", {"17:Kestra Gold Armour", "20:Laser Pistol"}},
                      MarkCase{"a beard drawn by the dumb head's look", {"0:Dunce Cap", "8:Brown Beard"}},
                      MarkCase{"a weapon without an armour look, not drawn", {"17:Kestra Night Armour", "20:Magic Wand"}},
                      MarkCase{"a hat drawn in break mode", {"break", "0:Blue Cap", "0:Top Hat"}}),
    [](const auto& info) { return std::to_string(info.index); });

// With nothing worn the panel shows a hint and the copy button is off. Otherwise each item stands
// on its own line after a bullet, with no line break after the last, and the clipboard gets
// exactly the text shown.
TEST_F(OutfitScreen, TheOutfitListNamesThreeItemsAndCopiesThem) {
  Choose("femaleBtn");
  ui.Click("infoBtn");
  EXPECT_EQ(Text("statsTxt"), "Equip some items first before using this.");
  EXPECT_FALSE(ui.Find("copyBtn")->GetComponent<platform::Button>()->interactable());
  ui.Click("exitStats");
  EXPECT_FALSE(ui.Active("statsPanel"));
  PressItem(0, "Wizard Hat");
  PressItem(3, "Striped Sailor Shirt");
  PressItem(20, "Laser Pistol");
  ui.Click("infoBtn");
  EXPECT_EQ(Text("statsTxt"), " \u2022 Wizard Hat\n \u2022 Striped Sailor Shirt\n \u2022 Laser Pistol");
  ui.Click("copyBtn");
  EXPECT_EQ(platform::Clipboard::GetText(), " \u2022 Wizard Hat\n \u2022 Striped Sailor Shirt\n \u2022 Laser Pistol");
  EXPECT_FALSE(ui.Active("statsPanel"));
  EXPECT_TRUE(ui.Active("copied"));
  // The "copied" message is gone again within a second.
  ui.Seconds(1);
  EXPECT_FALSE(ui.Active("copied"));
}

TEST_F(OutfitScreen, SearchShowsTenResultsBestFirstAndKeepsThemWhileTheRankingStands) {
  Choose("maleBtn");
  Type("searchInput", "red cap");
  EXPECT_TRUE(ui.Active("searchGrid"));
  std::vector<std::string> names = ResultNames();
  ASSERT_EQ(names.size(), 10u);
  EXPECT_EQ(names.front(), "Red Cap") << "the best match stands first";
  // A copy of the button pointers. Comparing them after more frames shows that the very same
  // buttons stand there, where comparing names would also pass if they had been rebuilt.
  const auto before = Only<outfit::WearablesSearch>()->current;
  ui.Frames(3);
  EXPECT_EQ(Only<outfit::WearablesSearch>()->current, before) << "the same ten names touch no button";
  // Deletes the seven characters of "red cap" one press at a time. Each pass runs a frame with the
  // key down and a frame with it up, then sets it down for the next. After the seventh pass it is
  // down once more, but is released before a frame runs, so there is no eighth press.
  engine.input.SetKey(platform::KeyCode::Backspace, true);
  for (int i = 0; i < 7; ++i) {
    ui.Frames(1);
    engine.input.SetKey(platform::KeyCode::Backspace, false);
    ui.Frames(1);
    engine.input.SetKey(platform::KeyCode::Backspace, true);
  }
  engine.input.SetKey(platform::KeyCode::Backspace, false);
  ui.Frames(2);
  EXPECT_TRUE(ResultNames().empty()) << "an empty box removes the results";
  EXPECT_FALSE(ui.Active("searchGrid"));
}

TEST_F(OutfitScreen, PressingAWornResultTakesItOffAndClosesTheSearch) {
  Choose("maleBtn");
  ui.Click("Red Cap");
  // Kept across the clicks; it refers to the catalogue's record, and the scene is not reloaded
  // here.
  const auto& cap = *Catalogue().Find(0, "Red Cap");
  ASSERT_TRUE(Only<outfit::EquipHandle>()->rules().shown(cap.baseObj));
  Type("searchInput", "Red Cap");
  ASSERT_FALSE(ResultNames().empty());
  // Both checks must hold before the front result is clicked, or the click could land on another
  // item or on none.
  ASSERT_EQ(ResultNames().front(), "Red Cap");
  // Clicked by position, because the button in the hat grid has the same name as the result and a
  // click by name could not tell them apart.
  ui.ClickAt(Only<outfit::WearablesSearch>()->current.front()->GetComponent<platform::RectTransform>()->ScreenRect().center());
  EXPECT_FALSE(Only<outfit::EquipHandle>()->rules().shown(cap.baseObj));
  EXPECT_TRUE(ResultNames().empty());
  EXPECT_FALSE(ui.Active("searchGrid"));
  EXPECT_EQ(ui.Find("searchInput")->GetComponent<platform::InputField>()->text(), "");
}

// Enter acts on the marked result, which is the first until Down moves it. Wearing the item also
// empties the box, so the second half starts from a fresh search.
TEST_F(OutfitScreen, EnterPutsOnTheFirstResultAndDownMovesTheMark) {
  Choose("maleBtn");
  Type("searchInput", "hat");
  ASSERT_GE(ResultNames().size(), 2u);
  ASSERT_EQ(ResultNames()[0], "Top Hat");
  Key(platform::KeyCode::Return);
  EXPECT_TRUE(Only<outfit::EquipHandle>()->rules().shown(Catalogue().Find(0, "Top Hat")->baseObj));
  EXPECT_TRUE(ResultNames().empty());
  EXPECT_EQ(ui.Find("searchInput")->GetComponent<platform::InputField>()->text(), "");

  Type("searchInput", "hat");
  // Copied as text, because Enter removes the results and their buttons. The name is looked up in
  // list 0 below, so the second match for "hat" has to be a hat.
  const std::string second = ResultNames()[1];
  Key(platform::KeyCode::DownArrow);
  Key(platform::KeyCode::Return);
  EXPECT_TRUE(Only<outfit::EquipHandle>()->rules().shown(Catalogue().Find(0, second)->baseObj)) << second;
}

// The first Escape clears the text and closes the results but keeps the focus; only the second, on
// an empty box, gives the focus up.
TEST_F(OutfitScreen, EscapeEmptiesTheSearchBoxThenLeavesIt) {
  Choose("maleBtn");
  Type("searchInput", "red");
  auto* box = ui.Find("searchInput")->GetComponent<platform::InputField>();
  Key(platform::KeyCode::Escape);
  EXPECT_EQ(box->text(), "");
  EXPECT_TRUE(box->isFocused());
  EXPECT_FALSE(ui.Active("searchGrid"));
  Key(platform::KeyCode::Escape);
  EXPECT_FALSE(box->isFocused());
}

// Each result is made whole in the frame that makes it: its face in its
// resting tint, its icon, and its name on one line inside the button.
TEST_F(OutfitScreen, LongNamesStayInsideTheirResultsFromTheFirstFrame) {
  Choose("maleBtn");
  ui.Click("searchInput");
  engine.input.AddText("kestra armour");
  // One frame only, where Type runs two, so that the results are looked at in the frame that made
  // them.
  ui.Frames(1);
  auto& results = Only<outfit::WearablesSearch>()->current;
  ASSERT_FALSE(results.empty());
  // Brings the rectangles up to date, since the checks below measure them without waiting for
  // another frame.
  platform::Canvas::RebuildLayouts();
  for (platform::GameObject* result : results) {
    auto* button = result->GetComponent<platform::Button>();
    auto* face = result->GetComponent<platform::Image>();
    // The face must already have its normal colour, not be on the way to it from another tint.
    EXPECT_EQ(face->stateTint(), button->colors.normalColor) << result->name();
    platform::Transform* icon = result->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon->gameObject().GetComponent<platform::Image>()->sprite, nullptr) << result->name();
    auto* label = result->GetComponentInChildren<platform::Text>();
    const platform::Rect area = label->rectTransform()->ScreenRect();
    platform::TextPlacement placed;
    // Lays the name out again in the label's own area: it must take one line, and its widest line
    // may not be wider than that area.
    ASSERT_TRUE(label->Place(label->text, area, 1, placed));
    EXPECT_EQ(placed.lines.size(), 1u) << result->name();
    EXPECT_LE(platform::TextLayout::WidestLine(placed.lines), area.width) << result->name();
    EXPECT_TRUE(result->GetComponent<platform::RectTransform>()->ScreenRect().Contains(area.center()));
  }
}

// Clearing asks first: No closes the prompt and leaves the hat on, Yes restarts the scene at the
// gender choice.
TEST_F(OutfitScreen, TheClearPromptsNoKeepsTheOutfit) {
  Choose("maleBtn");
  ui.Click("Red Cap");
  ui.Click("clearBtn");
  EXPECT_TRUE(ui.Active("clearerPrompt"));
  ui.Click("clearNo");
  EXPECT_FALSE(ui.Active("clearerPrompt"));
  EXPECT_TRUE(Only<outfit::EquipHandle>()->rules().shown(Catalogue().Find(0, "Red Cap")->baseObj));
  ui.Click("clearBtn");
  ui.Click("clearYes");
  ui.Frames(2);
  EXPECT_TRUE(ui.Active("genderChoice")) << "clearing starts the scene again";
}

TEST_F(OutfitScreen, ThePictureIsAPlayerFileOfTheSceneSizeWithTheBackgroundColour) {
  Choose("femaleBtn");
  PressItem(0, "Wizard Hat");
  // An unusual colour set just before the picture, so that the corner pixel can be compared
  // exactly.
  platform::Camera::main()->backgroundColor = platform::Color::Rgb(10, 200, 30);
  Picture();
  // Set before the click, because the file and the notice are both read only two frames after it.
  platform::PictureWriter::Current().awaitReports = true;
  ui.Click("renderBtn");
  ui.Frames(2);
  // A search for the prefix at position 0 only, which means "starts with". The time of day is left
  // out because it follows the local zone.
  EXPECT_EQ(PicturePath().filename().string().rfind("Player_20240303_", 0), 0u);
  ASSERT_TRUE(fs::exists(PicturePath()));
  EXPECT_EQ(Text("pictureNotice"), "Wrote screenshot to " + PicturePath().string());
  auto picture = platform::DecodeImage(*platform::ReadFile(PicturePath()));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width(), Picture().captureWidth);
  EXPECT_EQ(picture->height(), Picture().captureHeight);
  EXPECT_EQ(picture->at(0, 0), (platform::Rgba8{10, 200, 30, 255})) << "the background is the colour set";
  // For a picture of 2880 by 2160 this is the pixel at 1440, 1080. It only has to differ from the
  // background; its own colour is not fixed.
  const platform::Rgba8 middle = picture->at(picture->width() / 2, picture->height() / 2);
  EXPECT_NE(middle, picture->at(0, 0)) << "the character is in the middle";
  // Slightly more than the notice's two seconds, so that the check does not fall on the boundary.
  ui.Seconds(2.1);
  EXPECT_FALSE(ui.Active("pictureNotice")) << "the notice goes after two seconds";
}

// An idle engine reports how long it may sleep. Asking for a picture must bring that down to zero,
// or the request would wait until something else woke the window.
TEST_F(OutfitScreen, AskingForAPictureWakesAWindowThatSleeps) {
  Choose("maleBtn");
  testsupport::SleepUntilNothingDueWithin(engine, 1, 1.0 / 60);
  ASSERT_GT(engine.SecondsUntilWork(), 1) << "a still outfit screen has nothing due soon";
  // Called directly instead of by its button, since a click is input and would wake the window by
  // itself.
  Picture().CaptureScreenshot();
  EXPECT_EQ(engine.SecondsUntilWork(), 0) << "the picture is taken in the next frame, not at the next input";
  ASSERT_TRUE(testsupport::SleepUntilWorkThenFrame(engine, 1.0 / 60));
  // The file is finished apart from the frame that took the picture, so the writer is waited for
  // before the file is looked for.
  platform::PictureWriter::Current().WaitForAll();
  EXPECT_TRUE(fs::exists(PicturePath()));
}

// The fixed clock gives both pictures the same file name, so two writes go to one path. The file
// must end as the second picture, complete and with nothing left over from the first.
TEST_F(OutfitScreen, TwoPicturesInOneSecondEndWithTheLaterOneWhole) {
  Choose("maleBtn");
  auto& picture = Picture();
  // A portable pixmap is a short header and then three plain bytes for each pixel, so length and
  // colour can be checked without decoding.
  picture.format = platform::ImageFormat::Ppm;
  platform::Camera::main()->backgroundColor = platform::Color::Rgb(200, 0, 0);
  ui.Click("renderBtn");
  ui.Frames(1);
  platform::Camera::main()->backgroundColor = platform::Color::Rgb(0, 0, 200);
  ui.Click("renderBtn");
  ui.Frames(1);
  platform::PictureWriter::Current().WaitForAll();
  const fs::path path =
      platform::PictureFolder() / platform::PictureFileName("Player", platform::LocalTime(kNoon), platform::ImageFormat::Ppm);
  const auto bytes = platform::ReadFile(path);
  ASSERT_TRUE(bytes);
  const std::string header = "P6\n" + std::to_string(picture.captureWidth) + " " +
                             std::to_string(picture.captureHeight) + "\n255\n";
  // At 2880 by 2160 the header is 17 bytes and the pixels 18,662,400, so the file has 18,662,417.
  // A cut or overlong file fails here.
  ASSERT_EQ(bytes->size(), header.size() + std::size_t(picture.captureWidth) * picture.captureHeight * 3);
  EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + header.size()), header);
  // The first pixel follows the header as red, green and blue: 0 for red here and 200 for blue two
  // bytes on, where the earlier picture had 200 and 0.
  EXPECT_EQ((*bytes)[header.size()], 0) << "the later picture's blue corner";
  EXPECT_EQ((*bytes)[header.size() + 2], 200);
}

// Checks the values a component has before a scene sets it up; the one in the outfit scene
// differs, as it writes PNG.
TEST(WearablesRender, ANewComponentTakesFullSizePortablePixmapsAndKeepsItsTarget) {
  const outfit::WearablesRender picture;
  EXPECT_EQ(picture.captureWidth, 2880);
  EXPECT_EQ(picture.captureHeight, 2160);
  EXPECT_EQ(picture.format, platform::ImageFormat::Ppm);
  EXPECT_TRUE(picture.optimizeForManyScreenshots);
}

TEST_F(OutfitScreen, OnTheDesktopNoMediaScanIsAsked) {
  Choose("maleBtn");
  std::vector<std::string> scanned;
  Picture().mediaScanner = [&](const std::string& path) { scanned.push_back(path); };
  platform::PictureWriter::Current().awaitReports = true;
  ui.Click("renderBtn");
  ui.Frames(2);
  // The picture has to exist first, since an empty scan list would prove nothing if none had been
  // written.
  ASSERT_TRUE(fs::exists(PicturePath()));
  EXPECT_TRUE(scanned.empty());
}

TEST_F(OutfitScreen, APictureThatCannotBeWrittenSaysSo) {
  Choose("maleBtn");
  Picture();
  // Makes only the parent folder, then puts a plain file where the picture folder belongs. The
  // folder then cannot be made or entered, and the notice has to give the path and the reason.
  fs::create_directories(platform::PictureFolder().parent_path());
  ASSERT_TRUE(platform::WriteTextFileAtomic(platform::PictureFolder(), "in the way"));
  platform::PictureWriter::Current().awaitReports = true;
  ui.Click("renderBtn");
  ui.Frames(2);
  EXPECT_EQ(Text("pictureNotice"), "Could not write screenshot to " + PicturePath().string() + ": not a directory");
}

TEST_F(OutfitScreen, BackGoesToTheMenuBehindTheLoadingBar) {
  ui.Click("backBtn");
  EXPECT_TRUE(ui.Active("loading"));
  // Loading takes a number of frames that is not fixed, so the loop stops as soon as the menu is
  // active and gives up after 120, leaving the check below to fail.
  for (int i = 0; i < 120 && engine.scenes.GetActiveScene().buildIndex() != scenes::kMenuScene; ++i) ui.Frames(1);
  EXPECT_EQ(engine.scenes.GetActiveScene().buildIndex(), scenes::kMenuScene);
}

}  // namespace
