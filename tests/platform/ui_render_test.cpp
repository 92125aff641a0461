/*
 * Draws canvases into bitmaps and judges the pixels, and measures text directly where a picture
 * would say too little. Label places text, Render paints the canvases on white, and InkOf reduces
 * the picture to the box around what was painted, so tests compare positions and not glyph shapes.
 * No engine frame is run here: each drawing or measurement reads the elements as they stand, so a
 * test can change a field and ask again. The text tests need an installed font.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/canvas_scaler.h"
#include "platform/core/engine.h"
#include "platform/render/font_library.h"
#include "platform/core/game_object.h"
#include "platform/base/utf8.h"
#include "platform/render/text_layout.h"
#include "platform/ui/ui_factory.h"

namespace platform {
namespace {

// Render fills with this colour and InkOf takes it as its default background; the two must agree,
// or the whole picture counts as ink.
constexpr Rgba8 kWhite{255, 255, 255, 255};

// The bounding box of the pixels that differ from the background.
struct Ink {
  // The corners start inside out, the minima far beyond a bitmap here and the maxima at -1, so the
  // first differing pixel sets all four. They mean nothing while any() is false, which is why
  // tests assert it first.
  int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, count = 0;
  bool any() const { return count > 0; }
};

Ink InkOf(const Bitmap& b, Rgba8 background = kWhite) {
  Ink ink;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x)
      if (!(b.at(x, y) == background)) {
        // Both ends are inclusive: ink in columns 0 to 49 gives x1 = 49, and the distance x1 - x0
        // is one less than the number of columns.
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x);
        // Rows count upward as on the canvas, so text at an upper anchor has the larger y.
        ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y);
        ++ink.count;
      }
  return ink;
}

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The same size as the bitmap in Render, so at scale 1 a canvas unit is a pixel and rectangles
    // can be compared with ink directly.
    engine.screen = {640, 400};
    canvas = ui.CreateCanvas("Canvas");
  }
  Text* Label(std::string text, TextAnchor alignment, Rect where, int size = 20) {
    Text* t = ui.CreateText("Label", &canvas->transform(), std::move(text), size, Color::Rgb(200, 30, 30), alignment);
    UiFactory::Place(*t->rectTransform(), {0, 0}, {where.x, where.y}, {where.width, where.height});
    return t;
  }
  Bitmap Render() {
    Bitmap screen(640, 400, kWhite);
    Canvas::RenderAll(screen);
    return screen;
  }
  Engine engine;
  UiFactory ui;
  Canvas* canvas = nullptr;
};

TEST_F(RenderTest, TextInkHasTheTextColourAndStaysInsideItsRectangle) {
  // Asserted and not merely expected: without the font there would be no ink, and the failures
  // below would hide the cause.
  ASSERT_NE(FontLibrary::Get(FontStyle::Normal, 20), nullptr) << "DejaVu Sans is installed";
  Label("Total: 17800", TextAnchor::MiddleCenter, {100, 100, 300, 60});
  const Bitmap screen = Render();
  const Ink ink = InkOf(screen);
  ASSERT_TRUE(ink.any());
  EXPECT_GE(ink.x0, 100);
  EXPECT_LE(ink.x1, 400);
  EXPECT_GE(ink.y0, 100);
  EXPECT_LE(ink.y1, 160);
  int solid = 0;
  // Counts exact matches in all four channels; pixels where a glyph's edge blends into the white
  // do not count.
  for (const Rgba8& p : screen.pixels()) solid += p == Rgba8{200, 30, 30, 255};
  EXPECT_GT(solid, 50) << "the glyphs' cores are the text colour itself";
}

struct AlignCase {
  TextAnchor anchor;
  int column;  // -1 left, 0 centre, 1 right
  int row;     // -1 bottom, 0 middle, 1 top
};

class TextAlignment : public RenderTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PutsTheInkWhereTheAnchorSays) {
  const AlignCase& c = GetParam();
  const Rect box{100, 100, 400, 200};
  Label("Hi", c.anchor, box);
  const Ink ink = InkOf(Render());
  ASSERT_TRUE(ink.any());
  // The middle of the ink is sorted into thirds of the box. In x the borders are at about 233 and
  // 367, in y at about 167 and 233, so a centre of (110, 290) reads as left and top: -1, 1.
  const float cx = (ink.x0 + ink.x1) / 2.f, cy = (ink.y0 + ink.y1) / 2.f;
  const float third = box.width / 3, thirdY = box.height / 3;
  EXPECT_EQ(cx < box.x + third ? -1 : (cx > box.xMax() - third ? 1 : 0), c.column);
  EXPECT_EQ(cy < box.y + thirdY ? -1 : (cy > box.yMax() - thirdY ? 1 : 0), c.row);
}

INSTANTIATE_TEST_SUITE_P(Nine, TextAlignment,
                         ::testing::Values(AlignCase{TextAnchor::UpperLeft, -1, 1}, AlignCase{TextAnchor::UpperCenter, 0, 1},
                                           AlignCase{TextAnchor::UpperRight, 1, 1}, AlignCase{TextAnchor::MiddleLeft, -1, 0},
                                           AlignCase{TextAnchor::MiddleCenter, 0, 0}, AlignCase{TextAnchor::MiddleRight, 1, 0},
                                           AlignCase{TextAnchor::LowerLeft, -1, -1}, AlignCase{TextAnchor::LowerCenter, 0, -1},
                                           AlignCase{TextAnchor::LowerRight, 1, -1}));

TEST_F(RenderTest, BulletCharacterIsDrawn) {
  Label("\xE2\x80\xA2", TextAnchor::MiddleCenter, {0, 0, 640, 400}, 40);
  const Ink ink = InkOf(Render());
  ASSERT_TRUE(ink.any());
  // The label's box is the full 640 wide, so centred ink has its middle near 320; the 4 pixels
  // allow for the glyph's own margins.
  EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 320, 4);
}

TEST_F(RenderTest, CanvasScaleDrawsLargerGlyphs) {
  Label("W", TextAnchor::LowerLeft, {0, 0, 200, 100});
  const Ink small = InkOf(Render());
  // Takes effect in the next Render without a frame between. The label's 200 x 100 box becomes 400
  // x 200 and still fits the bitmap, so the ink is not cut.
  canvas->gameObject().GetComponent<CanvasScaler>()->scaleFactor = 2;
  const Ink large = InkOf(Render());
  // Compares widths and not positions; the tolerance of 3 absorbs rounding to whole pixels at the
  // two sizes.
  EXPECT_NEAR(large.x1 - large.x0, 2 * (small.x1 - small.x0), 3);
}

TEST_F(RenderTest, WrappedTextTakesMoreLinesInANarrowBox) {
  Text* t = Label("one two three four", TextAnchor::UpperLeft, {0, 300, 80, 100});
  const float narrow = t->preferredHeight();
  // At 600 wide the text fits on one line, so more than twice that height means that 80 wide took
  // at least three lines.
  t->rectTransform()->sizeDelta.x = 600;
  EXPECT_GT(narrow, 2 * t->preferredHeight());
  // With overflow allowed the text no longer wraps, so its preferred width may exceed the box's
  // 80.
  t->horizontalOverflow = true;
  t->rectTransform()->sizeDelta.x = 80;
  EXPECT_GT(t->preferredWidth(), 80);
}

TEST_F(RenderTest, TheDrawnWidthHoldsTheTextAsPlacedAtThatScale) {
  Text* t = Label("Brush: fill a shape with the held item", TextAnchor::UpperLeft, {0, 300, 900, 40});
  t->horizontalOverflow = true;
  // Glyphs are set at the scaled size, where widths need not grow in step with the scale, so
  // fractions such as 0.96 are tried as well as whole scales.
  for (float scale : {0.96f, 0.8f, 1.0f, 1.5f, 2.0f}) {
    TextPlacement placed;
    // The 2000 wide rectangle leaves ample room, so the widest line is the whole text.
    ASSERT_TRUE(t->Place(t->text, {0, 0, 2000, 100}, scale, placed));
    const float drawn = float(TextLayout::WidestLine(placed.lines));
    // DrawnWidth answers in canvas units; multiplied by the scale it becomes pixels, as in the
    // placed lines, and may differ by at most half a pixel.
    EXPECT_NEAR(t->DrawnWidth(scale) * scale, drawn, 0.5f) << scale;
  }
}

TEST_F(RenderTest, BestFitShrinksTextToItsBox) {
  Text* t = Label("A long caption for a small button", TextAnchor::MiddleCenter, {0, 0, 120, 30});
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 6;
  t->resizeTextMaxSize = 40;
  const int fitted = t->EffectiveFontSize();
  EXPECT_GE(fitted, 6);
  // Below 20, the size Label gave it, so the text has really shrunk; the permitted range reaches
  // up to 40.
  EXPECT_LT(fitted, 20);
  // The larger box must yield a larger size from the same object, so the earlier result may not
  // stick.
  t->rectTransform()->sizeDelta = {600, 200};
  EXPECT_GT(t->EffectiveFontSize(), fitted);
}

TEST_F(RenderTest, ImagesFillOrShowASpriteAndLaterCanvasesDrawOnTop) {
  Image* panel = ui.CreatePanel("Back", &canvas->transform(), Color::Rgb(0, 0, 255));
  UiFactory::Place(*panel->rectTransform(), {0, 0}, {10, 10}, {100, 100});
  auto texture = std::make_shared<Texture>(2, 1);
  // The two texels are stretched over a picture from x 60 to 160: red up to 110, green beyond. The
  // blue panel spans 10 to 110, so x 70 tests the overlap and x 20 the panel alone.
  texture->image().at(0, 0) = {255, 0, 0, 255};
  texture->image().at(1, 0) = {0, 255, 0, 255};
  Canvas* top = ui.CreateCanvas("Top", {}, 0, 1);
  Image* picture = ui.CreateImage("Picture", &top->transform(), Sprite::Create(texture));
  UiFactory::Place(*picture->rectTransform(), {0, 0}, {60, 10}, {100, 100});
  const Bitmap screen = Render();
  EXPECT_EQ(screen.at(20, 50), (Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(screen.at(70, 50), (Rgba8{255, 0, 0, 255})) << "the higher canvas covers the panel";
  EXPECT_EQ(screen.at(150, 50), (Rgba8{0, 255, 0, 255}));
}

TEST_F(RenderTest, FilledImageShowsItsFillAmount) {
  Image* bar = ui.CreatePanel("Bar", &canvas->transform(), Color::Black());
  UiFactory::Place(*bar->rectTransform(), {0, 0}, {0, 0}, {200, 10});
  bar->type = Image::Type::Filled;
  bar->fillAmount = 0.25f;
  const Ink ink = InkOf(Render());
  EXPECT_EQ(ink.x0, 0);
  // A quarter of 200 is 50 columns, 0 to 49.
  EXPECT_EQ(ink.x1, 49);
}

TEST(TextLayout, BreaksAtSpacesAndInsideOverlongWords) {
  Font* font = FontLibrary::Get(FontStyle::Normal, 20);
  ASSERT_NE(font, nullptr);
  std::vector<TextLine> lines;
  const std::string text = "aa bb\ncc";
  const int aa = font->MeasureWidth("aa");
  // The width has room for "aa" but not for "aa bb", so the first break falls at the space and the
  // second at the newline. Neither character belongs to a line's range, whose end is exclusive.
  TextLayout::BreakLines(*font, text, aa + 2, lines);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(text.substr(lines[0].begin, lines[0].end - lines[0].begin), "aa");
  EXPECT_EQ(text.substr(lines[1].begin, lines[1].end - lines[1].begin), "bb");
  EXPECT_EQ(text.substr(lines[2].begin, lines[2].end - lines[2].begin), "cc");
  const std::string word = "mmmmmmmm";
  // Eight letters with room for three split into 3, 3 and 2. The vector is used again, so
  // BreakLines must replace the earlier lines and not add to them.
  TextLayout::BreakLines(*font, word, font->MeasureWidth("mmm"), lines);
  ASSERT_EQ(lines.size(), 3u);
  for (const TextLine& l : lines) EXPECT_LE(l.width, font->MeasureWidth("mmm"));
}

// What a line of a path shows, read back: its no-break spaces as spaces,
// its marks of a break left out.
std::string Readable(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    // Next moves i past the character it reads, which is why the loop has no step of its own.
    const char32_t cp = Utf8::Next(text, i);
    if (cp == U'\u00A0')
      plain += ' ';
    else if (cp != U'\u200B')
      Utf8::Append(plain, cp);
  }
  return plain;
}

TEST(TextLayout, APathWrapsOnlyAfterItsSeparators) {
  Font* font = FontLibrary::Get(FontStyle::Normal, 20);
  ASSERT_NE(font, nullptr);
  const struct {
    const char* path;
    // Measuring a sample text keeps the expected breaks independent of the font's actual widths.
    // In the first case the width holds "Quorvel Tools" after "Documents/" but not the whole
    // folder name, so the break goes back to the separator and not to the space.
    const char* widthOf;  // the wrap width: this text's
    std::vector<std::string> lines;
  } cases[] = {
      {"/home/ann/Documents/Quorvel Tools Data/Custom/readme.txt", "/home/ann/Documents/Quorvel Tools",
       {"/home/ann/Documents/", "Quorvel Tools Data/Custom/", "readme.txt"}},
      {"/home/ann/Documents/Quorvel Tools Data/Custom/readme.txt", "Quorvel Tools Data/C",
       {"/home/ann/", "Documents/", "Quorvel Tools Data/", "Custom/readme.txt"}},
      {"C:\\Users\\ann\\Quorvel Tools Data\\readme.txt", "C:\\Users\\ann\\Quorvel",
       {"C:\\Users\\ann\\", "Quorvel Tools Data\\", "readme.txt"}},
  };
  for (const auto& c : cases) {
    const std::string shown = TextLayout::PathBreakingAtSeparators(c.path);
    EXPECT_EQ(Readable(shown), c.path) << "it reads the same";
    std::vector<TextLine> lines;
    TextLayout::BreakLines(*font, shown, font->MeasureWidth(c.widthOf), lines);
    std::vector<std::string> texts;
    // Line offsets are bytes of the text with its added marks, so they must cut shown and not
    // c.path.
    for (const TextLine& l : lines) texts.push_back(Readable(shown.substr(l.begin, l.end - l.begin)));
    EXPECT_EQ(texts, c.lines) << c.path;
    // These breaks fall where no space is, yet a break at a mark must not be reported as a broken
    // word.
    EXPECT_FALSE(TextLayout::BreaksAWord(lines)) << c.path;
  }
}

}  // namespace
}  // namespace platform
