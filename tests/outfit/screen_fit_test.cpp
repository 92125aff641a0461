// The outfit screen on a small and a large window and on a phone: the name
// tips stay whole inside the window (every one of the 24 section buttons,
// the top row's going below it, and the item icons of the first row), and
// each section's scroll bar shows how much of the grid is in view, or is
// not drawn when all of it is; the hint and every notice stand in bands
// the character keeps out of, on boxes readable over any background; the
// tools' captions fit their buttons on one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "outfit/body_layout.h"
#include "outfit/equip_handle.h"
#include "outfit/wearables_list.h"
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/runs/scene_lookup.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/text.h"
#include "scenes/scenes.h"
#include "support/temp_home.h"
#include "support/ui_driver.h"
#include "support/wait_for.h"

namespace {

// One screen to test on. The text in what only serves the failure messages; the platform decides
// between the desktop and the phone expectations.
struct Window {
  const char* what;
  int width, height;
  platform::Platform platform;
};

// Each test starts in the outfit scene with a male character, on the window given by the
// parameter. The tests compare rectangles in screen pixels, so whatever moves or resizes an
// element has to be followed by frames or a layout rebuild before it is measured.
class OutfitScreenFit : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    platform::Resources::SetRoot(QT_RESOURCES_DIR);
    // Platform and window size are set before the scene is loaded, so that the screen is built for
    // them from the start.
    platform::Application::SetPlatformForTesting(GetParam().platform);
    engine.screen = {GetParam().width, GetParam().height};
    scenes::RegisterScenes(engine.scenes);
    engine.scenes.LoadSceneNow(scenes::kSetScene);
    ui.Frames(2);
    ui.Click("maleBtn");
    ui.Frames(1);
  }
  // The platform override is static and would otherwise carry over into the tests that run next in
  // this process.
  void TearDown() override { platform::Application::ResetPlatformForTesting(); }

  // Points at the element and checks the tip names it, whole in the window.
  void ExpectTipInside(const std::string& element, const std::string& name) {
    ui.PointAt(ui.CentreOf(element));
    ui.Frames(2);
    ASSERT_TRUE(ui.Active("nameTip")) << element;
    EXPECT_EQ(ui.Find("nameTip")->GetComponentInChildren<platform::Text>()->text, name);
    // The tip's text was set only just now; the rebuild makes its box match that text before it is
    // measured.
    platform::Canvas::RebuildLayouts();
    const platform::Rect tip = ui.Find("nameTip")->GetComponent<platform::RectTransform>()->ScreenRect();
    const platform::Rect control = ui.Find(element)->GetComponent<platform::RectTransform>()->ScreenRect();
    const char* what = GetParam().what;
    EXPECT_GE(tip.x, 0) << name << " on " << what;
    EXPECT_GE(tip.y, 0) << name << " on " << what;
    // Half a pixel is allowed for rounding here and in the checks below.
    EXPECT_LE(tip.xMax(), GetParam().width + 0.5f) << name << " on " << what;
    EXPECT_LE(tip.yMax(), GetParam().height + 0.5f) << name << " on " << what;
    // Only a tip wholly above or wholly below its button counts as apart; one standing beside it
    // does not. For a button from y 700 to 740 the tip must start at 739.5 or higher, or end at
    // 700.5 or lower.
    const bool apart = tip.y >= control.yMax() - 0.5f || tip.yMax() <= control.y + 0.5f;
    EXPECT_TRUE(apart) << "the tip of " << name << " covers its button on " << what;
  }

  testsupport::TempHome home;
  platform::Engine engine;
  // Declared after the engine because it holds a reference to it, and so it is also destroyed
  // before it.
  testsupport::UiDriver ui{engine};
};

TEST_P(OutfitScreenFit, EverySectionButtonsTipIsInsideTheWindow) {
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i)
    ExpectTipInside("section" + std::to_string(i), std::string(outfit::WearablesList::SectionName(i)));
}

TEST_P(OutfitScreenFit, AnItemsTipIsInsideTheWindow) {
  for (const char* item : {"Red Cap", "Green Cap", "Purple Top Hat"}) ExpectTipInside(item, item);
}

TEST_P(OutfitScreenFit, EachSectionsScrollThumbIsTheShownPartOfItsGrid) {
  int scrolling = 0;
  for (int i = 0; i < outfit::WearablesList::kListCount; ++i) {
    ui.Click("section" + std::to_string(i));
    ui.Frames(2);
    auto* view = ui.Find("itemScroll")->GetComponent<platform::ScrollRect>();
    // The thumb's size is a fraction of the bar: a view 300 pixels high on a grid of 1200 must
    // give 0.25.
    const float shown = view->ViewRect().height;
    const float grid = view->content.assigned()->ScreenRect().height;
    platform::Scrollbar* bar = view->verticalScrollbar.assigned();
    const std::string section(outfit::WearablesList::SectionName(i));
    // A grid that fits has no fraction worth showing, so the bar must be switched off and the size
    // is not compared.
    if (grid <= shown + 0.5f) {
      EXPECT_FALSE(bar->gameObject().activeSelf()) << section << ": nothing to scroll on " << GetParam().what;
      continue;
    }
    ++scrolling;
    EXPECT_TRUE(bar->gameObject().activeSelf()) << section << " on " << GetParam().what;
    EXPECT_NEAR(bar->size(), shown / grid, 0.01) << section << " on " << GetParam().what;
  }
  // On a desktop window it is accepted that no section scrolls. On a phone at least one must, or
  // the comparison of the thumb would never have run there.
  if (GetParam().platform != platform::Platform::Desktop) {
    EXPECT_GT(scrolling, 0) << "a phone's grid is short";
  }
}

namespace {

// The character's frame on the screen, in pixels.
platform::Rect CharacterRect(platform::Engine& engine) {
  // The handle is searched from every root of the active scene, and at(0) throws if there is none,
  // so a missing character fails the test instead of giving an empty frame.
  std::vector<outfit::EquipHandle*> found;
  for (auto& root : engine.scenes.GetActiveScene().roots()) root->GetComponentsInChildren(found, true);
  const platform::Transform& character = found.at(0)->transform();
  const platform::Vector3 corner = character.position();
  // Turns frame pixels into world units: a localScale.x of 64 gives a scale of 2, and the frame is
  // then kFrameWidth * 2 units wide.
  const float scale = character.localScale().x / 32;
  const platform::Camera& camera = *platform::Camera::main();
  // The character's position is the frame's top-left corner, and the frame extends right and down
  // from it. Screen y grows upward, so the lower corner supplies the rectangle's y and the height
  // is top minus bottom.
  const platform::Vector3 topLeft = camera.WorldToScreenPoint(corner);
  const platform::Vector3 bottomRight = camera.WorldToScreenPoint(
      {corner.x + outfit::kFrameWidth * scale, corner.y - outfit::kFrameHeight * scale, 0});
  return {topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y};
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one ending at x 10
// and one starting there are apart.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Relative luminance as WCAG defines it for sRGB, from 0 for black to 1 for white. Alpha is
// ignored, so a transparent colour has to go through Over first.
float Luminance(platform::Color c) {
  auto channel = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The lighter colour is put on top of the fraction, so the order of the arguments does not matter.
// Black against white gives 1.05 / 0.05 = 21, and equal colours give 1.
float Contrast(platform::Color a, platform::Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Blends a colour over one that is taken to be opaque, whatever its alpha, and the result is
// opaque. Black with alpha 0.5 over white gives 0.5 in each channel.
platform::Color Over(platform::Color top, platform::Color below) {
  return {top.r * top.a + below.r * (1 - top.a), top.g * top.a + below.g * (1 - top.a),
          top.b * top.a + below.b * (1 - top.a), 1};
}

}  // namespace

TEST_P(OutfitScreenFit, TheHintAndEveryNoticeKeepOffTheCharacterAndReadOverAnyBackground) {
  ui.Click("renderBtn");
  // The picture's notice appears only some frames after the click, so the test waits for it
  // instead of counting frames.
  ASSERT_TRUE(testsupport::FramesUntil(engine, [&] { return ui.Active("pictureNotice"); }));
  // These notices are switched on directly, without the actions that normally show them, so that
  // all of them can be measured in one layout.
  for (const char* shown : {"breakerTxt", "copied", "outfitNotice"}) {
    platform::GameObject* notice = platform::SceneLookup::FindFirst(engine, [&](platform::GameObject& o) { return o.name() == shown; });
    ASSERT_TRUE(notice) << shown;
    notice->SetActive(true);
  }
  ui.Frames(1);
  platform::Canvas::RebuildLayouts();
  const platform::Rect character = CharacterRect(engine);
  // Without this a tiny character would keep clear of every notice and the test would say little.
  EXPECT_GT(character.height, GetParam().height / 2.f) << "the character stays large on " << GetParam().what;
  for (const char* name : {"baseObj", "breakerTxt", "copied", "outfitNotice", "pictureNotice"}) {
    platform::GameObject* notice = ui.Find(name);
    ASSERT_TRUE(notice) << name;
    const platform::Rect area = notice->GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_FALSE(Overlap(area, character)) << name << " covers the character on " << GetParam().what;
    auto* box = notice->GetComponent<platform::Image>();
    auto* label = notice->GetComponentInChildren<platform::Text>();
    ASSERT_TRUE(box && label) << name << " stands on a box of its own";
    const platform::Color back = box->color;
    const platform::Color text = label->color;
    // White and black are the extremes a background can have, and any other tints a see-through
    // box by an amount between theirs. The box is blended over the background first and the text
    // over that result, as they are drawn. The bound 4.5 is WCAG's minimum for normal text.
    for (platform::Color background : {platform::Color::White(), platform::Color::Black()})
      EXPECT_GE(Contrast(Over(text, Over(back, background)), Over(back, background)), 4.5f) << name;
  }
}

// An item's icon is drawn over most of its cell, in its own proportions.
TEST_P(OutfitScreenFit, EveryItemsIconFillsItsCell) {
  for (int section : {0, 11, 20, 23}) {
    ui.Click("section" + std::to_string(section));
    ui.Frames(1);
    platform::RectTransform* grid = ui.Find("itemScroll")->GetComponent<platform::ScrollRect>()->content.assigned();
    // An empty grid would let the loop below pass without looking at a single icon.
    ASSERT_TRUE(grid && grid->transform().childCount() > 0);
    for (int i = 0; i < grid->transform().childCount(); ++i) {
      platform::GameObject& slot = grid->transform().GetChild(i)->gameObject();
      auto* icon = slot.transform().Find("icon")->gameObject().GetComponent<platform::Image>();
      ASSERT_TRUE(icon && icon->sprite) << slot.name();
      EXPECT_TRUE(icon->preserveAspect) << slot.name();
      const platform::Rect cell = slot.GetComponent<platform::RectTransform>()->rect();
      const platform::Rect box = icon->rectTransform()->rect();
      // With the proportions kept, the tighter direction limits the scale. A 40 x 20 sprite in a
      // 60 x 60 box gets min(1.5, 3) = 1.5 and is drawn 60 wide, which is enough for a cell of up
      // to 80.
      const float fit = std::min(box.width / icon->sprite->rect.width, box.height / icon->sprite->rect.height);
      const float drawn = fit * std::max(icon->sprite->rect.width, icon->sprite->rect.height);
      EXPECT_GE(drawn, 0.75f * cell.width) << slot.name() << " on " << GetParam().what;
    }
  }
}

// A phone's one row of eight buttons may take two lines a caption.
TEST_P(OutfitScreenFit, EveryToolsCaptionFitsItsButtonOnOneLine) {
  const bool phone = GetParam().platform != platform::Platform::Desktop;
  for (const char* tool : {"clearBtn", "breakBtn", "infoBtn", "renderBtn", "undoBtn", "redoBtn", "copyCodeBtn",
                           "pasteCodeBtn", "saveOutfitBtn", "outfitsBtn"}) {
    platform::Text* caption = ui.Find(tool)->GetComponentInChildren<platform::Text>();
    const platform::Rect box = caption->rectTransform()->rect();
    // The height must fit on every window; the phone leaves the loop after this, since its
    // captions may wrap.
    EXPECT_LE(caption->preferredHeight(), box.height + 0.5f) << tool << " on " << GetParam().what;
    if (phone) continue;
    EXPECT_LE(caption->preferredWidth(), box.width + 0.5f) << tool << " on " << GetParam().what;
    // One line is lower than one and a half font sizes and two lines are higher: at size 14 the
    // limit is 21, while two lines need about 28.
    EXPECT_LE(caption->preferredHeight(), caption->EffectiveFontSize() * 1.5f) << tool << " wraps on " << GetParam().what;
    EXPECT_GE(caption->EffectiveFontSize(), 12) << tool << " is too small to read on " << GetParam().what;
  }
}

// The cases are named by their index because the descriptions contain spaces, which test names may
// not.
INSTANTIATE_TEST_SUITE_P(Windows, OutfitScreenFit,
                         ::testing::Values(Window{"a small window", 1024, 768, platform::Platform::Desktop},
                                           Window{"a large window", 2560, 1440, platform::Platform::Desktop},
                                           Window{"a wide low window", 1920, 640, platform::Platform::Desktop},
                                           Window{"a phone", 2400, 1080, platform::Platform::Android}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
