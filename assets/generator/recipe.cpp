/*
 * Draws a list of manifest lines onto a canvas, each over the result of the last. A line first
 * gets its $variables, then its {expressions}, and is then split into words. Its name picks a
 * function from a fixed table, or is "use", which runs a template's lines the same way with extra
 * variables. The table's functions read the arguments, turn paint words into ramps and hand over
 * to the mask, pattern, effect and framing code. Random details start from the item's name. A
 * mistake travels up as an ArtError that gains the place of each line it passes through.
 */
#include "recipe.h"

#include <cctype>
#include <functional>

#include "art_error.h"
#include "effects.h"
#include "expression.h"
#include "framing.h"
#include "op_args.h"
#include "painter.h"
#include "patterns.h"
#include "random.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Depth is 0 for the item's own lines, so eight "use" steps may nest and a ninth throws. This also
// ends a template that uses itself.
constexpr int kMaxTemplateDepth = 8;

// What a step function sees.
struct Step {
  // References, so a Step is good only during the DrawStep call that built it. A function that
  // replaces the canvas thereby changes what the next line draws on.
  const OpArgs& args;
  Canvas& canvas;
  const Palettes& palettes;
  std::uint64_t itemSeed;

  Ramp Paint(std::size_t i) const { return PaintFrom(args.Text(i)); }
  Ramp PaintOption(std::string_view key, std::string_view fallback) const {
    return PaintFrom(args.TextOr(key, fallback));
  }
  // The message carries no place yet; DrawStep puts "file:line" in front as the exception passes
  // through it.
  Ramp PaintFrom(const std::string& text) const {
    std::string error;
    auto ramp = ParsePaint(text, palettes, &error);
    if (!ramp) throw ArtError(error);
    return *ramp;
  }
  // Steps of one item that give no seed= share a seed and so start from the same random values;
  // different seed= values set them apart. A negative one simply wraps in the unsigned arithmetic.
  std::uint64_t Seed() const { return itemSeed + std::uint64_t(args.IntOr("seed", 0)) * 0x9E3779B1ull; }
  Box Region() const {
    // The option gives a size but Box holds inclusive corners: rect=4,4,8,8 becomes 4,4 to 11,11.
    // A width or height of 0 puts the end before the start, which makes the box empty.
    const std::vector<int> rect = args.IntListOr("rect", {0, 0, canvas.width(), canvas.height()});
    if (rect.size() != 4) throw ArtError("rect= takes x,y,w,h");
    return {rect[0], rect[1], rect[0] + rect[2] - 1, rect[1] + rect[3] - 1};
  }
  Mask RegionMask() const {
    const Box box = Region();
    return RectMask(canvas.width(), canvas.height(), box.x0, box.y0, box.width(), box.height());
  }
  // Reads all the shading options at once, which is what lets CheckAllUsed accept them on any step
  // that paints a mask. The fallback applies only when style= is missing.
  PaintSettings Settings(PaintStyle fallback = PaintStyle::Flat) const {
    PaintSettings settings;
    settings.style = args.Has("style") ? ParsePaintStyle(args.TextOr("style", "")) : fallback;
    settings.grain = args.NumberOr("grain", 0);
    settings.cell = args.IntOr("cell", 8);
    settings.octaves = args.IntOr("octaves", 3);
    settings.contrast = args.NumberOr("contrast", 1);
    settings.seed = Seed();
    settings.dither = args.IntOr("dither", 0) != 0;
    return settings;
  }
  void PaintMask(const Mask& mask, std::size_t paintArg, PaintStyle fallback = PaintStyle::Flat) const {
    // Qualified because the member Paint hides the free function of the same name.
    assetgen::Paint(canvas, mask, Paint(paintArg), Settings(fallback));
  }
  int W() const { return canvas.width(); }
  int H() const { return canvas.height(); }
};

using StepFunction = std::function<void(const Step&)>;

StripeDirection ParseDirection(const std::string& text) {
  if (text == "h") return StripeDirection::Horizontal;
  if (text == "v") return StripeDirection::Vertical;
  if (text == "d") return StripeDirection::Down;
  if (text == "u") return StripeDirection::Up;
  throw ArtError("dir= is h, v, d or u, not \"" + text + "\"");
}

Sides ParseSides(const std::string& text) {
  // Begins with no side, since a default Sides has all four on. Repeated letters change nothing,
  // and an empty text leaves every side off.
  Sides sides{false, false, false, false};
  for (char c : text) {
    if (c == 't') sides.top = true;
    else if (c == 'b') sides.bottom = true;
    else if (c == 'l') sides.left = true;
    else if (c == 'r') sides.right = true;
    else throw ArtError("sides= takes the letters t, b, l and r");
  }
  return sides;
}

const std::map<std::string, StepFunction, std::less<>>& StepTable() {
  // Built on the first call and kept for the rest of the run. Each function checks the argument
  // count before reading any argument. Where a step draws with a paint, that is argument 0, so
  // coordinates start at 1.
  static const std::map<std::string, StepFunction, std::less<>> table = {
      // Areas (whole picture, or rect=x,y,w,h).
      {"fill", [](const Step& s) { s.args.RequireCount(1, 1); s.PaintMask(s.RegionMask(), 0); }},
      {"noise", [](const Step& s) { s.args.RequireCount(1, 1); s.PaintMask(s.RegionMask(), 0, PaintStyle::Noise); }},
      {"speckle",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         // The switch is inverted: without any=1, speckles land only on pixels already drawn.
         DrawSpeckles(s.canvas, s.Region(), s.Paint(0), s.args.NumberOr("density", 0.06), s.args.IntOr("size", 1),
                      s.args.IntOr("any", 0) == 0, s.Seed());
       }},
      {"lumps",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DrawLumps(s.canvas, s.Region(), s.Paint(0), s.args.IntOr("count", 5), s.args.NumberOr("size", 1.5), s.Seed());
       }},
      {"bricks",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         BrickLayout layout;
         layout.width = s.args.IntOr("w", 16);
         layout.height = s.args.IntOr("h", 8);
         // The default follows the width, so w= has to be read first: w=12 gives an offset of 6.
         layout.offset = s.args.IntOr("offset", layout.width / 2);
         layout.grain = s.args.NumberOr("grain", 0.1);
         DrawBricks(s.canvas, s.Region(), s.Paint(0), s.PaintOption("mortar", "#8a8478"), layout, s.Seed());
       }},
      {"planks",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         const Ramp wood = s.Paint(0);
         // Without seam= the gap is the wood's darkest shade made darker still, so it suits
         // whichever wood is named. Tiles and cobble choose their gap and mortar in the same way.
         const Rgba8 seam = s.args.Has("seam") ? s.PaintOption("seam", "").Middle() : Darken(wood.Shade(0), 0.3);
         // Any dir= other than h lays the planks along y.
         DrawPlanks(s.canvas, s.Region(), wood, seam, s.args.TextOr("dir", "h") == "h", s.args.IntOr("n", 4), s.Seed());
       }},
      {"tiles",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         const Ramp tile = s.Paint(0);
         const Rgba8 gap = s.args.Has("gap") ? s.PaintOption("gap", "").Middle() : Darken(tile.Shade(0), 0.3);
         DrawTiles(s.canvas, s.Region(), tile, gap, s.args.IntOr("n", 2));
       }},
      {"cobble",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         const Ramp stone = s.Paint(0);
         const Rgba8 mortar =
             s.args.Has("mortar") ? s.PaintOption("mortar", "").Middle() : Darken(stone.Shade(0), 0.35);
         DrawCobbles(s.canvas, s.Region(), stone, mortar, s.args.IntOr("stones", 9), s.Seed());
       }},
      {"stripes",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DrawStripes(s.canvas, s.Region(), s.Paint(0).Middle(), ParseDirection(s.args.TextOr("dir", "h")),
                     s.args.IntOr("period", 4), s.args.IntOr("width", 1), s.args.IntOr("phase", 0),
                     s.args.IntOr("over", 0) != 0);
       }},
      {"checker",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DrawChecker(s.canvas, s.Region(), s.Paint(0).Middle(), s.args.IntOr("size", 4));
       }},
      {"cracks",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DrawCracks(s.canvas, s.Region(), s.Paint(0).Middle(), s.args.IntOr("n", 3), s.args.IntOr("len", 9), s.Seed());
       }},
      {"cover",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DrawCover(s.canvas, s.Paint(0), s.args.IntOr("depth", 5), s.args.IntOr("shadow", 1) != 0, s.Seed());
       }},
      {"glow",
       [](const Step& s) {
         s.args.RequireCount(4, 4);
         DrawGlow(s.canvas, s.Paint(0), s.args.Number(1), s.args.Number(2), s.args.Number(3), s.args.IntOr("bands", 6),
                  s.args.IntOr("alpha", 200));
       }},
      // Changes to what is drawn.
      {"bevel",
       [](const Step& s) {
         s.args.RequireCount(0, 0);
         Bevel(s.canvas, s.Region(), s.args.IntOr("w", 1), s.args.NumberOr("light", 0.3), s.args.NumberOr("dark", 0.3));
       }},
      {"rim",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         Rim(s.canvas, s.Paint(0).Middle(), ParseSides(s.args.TextOr("sides", "tblr")));
       }},
      {"outline",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         Outline(s.canvas, s.Paint(0).Middle(), s.args.IntOr("diag", 0) != 0);
       }},
      {"shadow",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         DropShadow(s.canvas, s.Paint(0).Middle(), s.args.IntOr("dx", 1), s.args.IntOr("dy", 1));
       }},
      {"hue",
       [](const Step& s) {
         s.args.RequireCount(1, 1);
         AdjustHsv(s.canvas, s.Region(), s.args.Number(0), s.args.NumberOr("sat", 1), s.args.NumberOr("val", 1));
       }},
      {"recolor", [](const Step& s) { s.args.RequireCount(2, 2); Recolor(s.canvas, s.Paint(0), s.Paint(1)); }},
      {"mirror",
       [](const Step& s) {
         s.args.RequireCount(0, 0);
         Mirror(s.canvas, s.args.TextOr("dir", "h") == "h");
       }},
      {"shift",
       [](const Step& s) {
         s.args.RequireCount(2, 2);
         Shift(s.canvas, s.args.Int(0), s.args.Int(1), s.args.IntOr("wrap", 0) != 0);
       }},
      {"center",
       [](const Step& s) {
         s.args.RequireCount(0, 0);
         // With max= left out the scale is held to 1, so the drawing is moved but not enlarged.
         Center(s.canvas, s.args.IntOr("max", 1), s.args.IntOr("margin", 1));
       }},
      {"trim",
       [](const Step& s) {
         s.args.RequireCount(0, 0);
         // The canvas itself changes size here, so later steps count from the new top-left corner,
         // and a missing rect= covers the new area.
         Trim(s.canvas, s.args.IntOr("margin", 0));
       }},
      // Shapes; style= and grain= choose the shading.
      {"rect",
       [](const Step& s) {
         s.args.RequireCount(5, 5);
         s.PaintMask(RectMask(s.W(), s.H(), s.args.Int(1), s.args.Int(2), s.args.Int(3), s.args.Int(4)), 0);
       }},
      {"frame",
       [](const Step& s) {
         s.args.RequireCount(5, 5);
         s.PaintMask(FrameMask(s.W(), s.H(), s.args.Int(1), s.args.Int(2), s.args.Int(3), s.args.Int(4),
                               s.args.IntOr("t", 1)),
                     0);
       }},
      {"circle",
       [](const Step& s) {
         s.args.RequireCount(4, 4);
         const double r = s.args.Number(3);
         s.PaintMask(EllipseMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), r, r), 0);
       }},
      {"ellipse",
       [](const Step& s) {
         s.args.RequireCount(5, 5);
         s.PaintMask(EllipseMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), s.args.Number(3), s.args.Number(4)),
                     0);
       }},
      {"ring",
       [](const Step& s) {
         s.args.RequireCount(4, 4);
         s.PaintMask(RingMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), s.args.Number(3), s.args.NumberOr("t", 1)),
                     0);
       }},
      {"line",
       [](const Step& s) {
         s.args.RequireCount(5, 5);
         s.PaintMask(LineMask(s.W(), s.H(), {s.args.Number(1), s.args.Number(2)}, {s.args.Number(3), s.args.Number(4)},
                              s.args.IntOr("w", 1)),
                     0);
       }},
      {"poly",
       [](const Step& s) {
         // The paint and at least three points, the fewest that enclose an area; 63 points at
         // most.
         s.args.RequireCount(4, 64);
         s.PaintMask(PolygonMask(s.W(), s.H(), s.args.PointsFrom(1)), 0);
       }},
      {"pixels",
       [](const Step& s) {
         s.args.RequireCount(2, 256);
         Mask mask(s.W(), s.H());
         // Fractions are cut off, so 2.7 marks column 2. Mask::Set drops points outside the
         // picture.
         for (const Point& p : s.args.PointsFrom(1)) mask.Set(int(p.first), int(p.second));
         s.PaintMask(mask, 0);
       }},
      {"blob",
       [](const Step& s) {
         s.args.RequireCount(4, 4);
         // The added number gives the outline a seed apart from the one Settings hands on for
         // grain, so the two do not follow each other. Flame and ridge do likewise with numbers of
         // their own.
         s.PaintMask(BlobMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), s.args.Number(3),
                              s.args.NumberOr("rough", 0.25), s.Seed() + 17),
                     0, PaintStyle::Ball);
       }},
      {"flame",
       [](const Step& s) {
         s.args.RequireCount(5, 5);
         s.PaintMask(FlameMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), s.args.Number(3), s.args.Number(4),
                               s.Seed() + 23),
                     0, PaintStyle::Lit);
       }},
      {"ridge",
       [](const Step& s) {
         s.args.RequireCount(3, 3);
         s.PaintMask(RidgeMask(s.W(), s.H(), s.args.Number(1), s.args.Number(2), s.args.IntOr("waves", 3),
                               s.args.IntOr("sharp", 0) != 0, s.args.IntOr("top", 0) != 0, s.Seed() + 31),
                     0);
       }},
      {"text",
       [](const Step& s) {
         s.args.RequireCount(4, 4);
         // The text is a single word, because the line was already split at blanks.
         s.PaintMask(TextMask(s.W(), s.H(), s.args.Int(1), s.args.Int(2), s.args.Text(3), s.args.IntOr("scale", 1)), 0);
       }},
  };
  return table;
}

// Pastes values in as plain text before any arithmetic is done: with k = 3, "{$k*2}" becomes
// "{3*2}". A pasted value is not searched for further variables.
std::string Substitute(const std::string& text, const std::map<std::string, std::string, std::less<>>& variables) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '$') {
      out += text[i];
      continue;
    }
    // Takes the longest run of letters, digits and underscores, so "$k2" asks for a variable k2,
    // not for k followed by a 2.
    std::size_t end = i + 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
    const std::string name = text.substr(i + 1, end - i - 1);
    const auto found = variables.find(name);
    if (found == variables.end()) throw ArtError("unknown variable $" + name);
    out += found->second;
    // The loop's ++i then lands on the first character after the name.
    i = end - 1;
  }
  return out;
}

}  // namespace

// The seed depends on the name alone: an item keeps its random details when other items are added
// or moved, and gets new ones when it is renamed.
Recipe::Recipe(const Manifest& manifest, std::string_view itemName) : manifest_(manifest), seed_(HashName(itemName)) {}

// The number becomes $k, by which pictures sharing one set of lines differ. It does not enter the
// seed, so random details stay the same from frame to frame unless a line asks otherwise, for
// example with seed=$k.
void Recipe::Draw(const std::vector<OpLine>& ops, int number, Canvas& canvas) const {
  DrawSteps(ops, {{"k", std::to_string(number)}}, 0, canvas);
}

// The first line that throws ends the list, leaving the canvas with whatever was drawn up to then.
void Recipe::DrawSteps(const std::vector<OpLine>& ops, const Variables& variables, int depth, Canvas& canvas) const {
  for (const OpLine& op : ops) DrawStep(op, variables, depth, canvas);
}

void Recipe::DrawStep(const OpLine& op, const Variables& variables, int depth, Canvas& canvas) const {
  try {
    // The order matters: arithmetic needs values in place of the variables, and splitting earlier
    // would cut an expression apart at its blanks.
    const OpArgs args(SplitWords(ResolveExpressions(Substitute(op.text, variables))));
    if (args.name() == "use") {
      args.RequireCount(1, 1);
      const auto found = manifest_.templates.find(args.Text(0));
      if (found == manifest_.templates.end()) throw ArtError("unknown template \"" + args.Text(0) + "\"");
      if (depth >= kMaxTemplateDepth) throw ArtError("templates nest too deeply");
      // A copy, so a template's options do not leak into the caller's later lines. The caller's
      // variables, $k among them, stay visible inside unless an option has the same name. In frame
      // 2, x=$k on the "use" line arrives as x=2, because the line was resolved before this point.
      Variables inner = variables;
      for (const auto& [key, value] : args.options()) inner[key] = value;
      DrawSteps(found->second, inner, depth + 1, canvas);
      // Leaves before CheckAllUsed, since the options of a "use" line are variables for the
      // template and are taken as a whole, not read one by one.
      return;
    }
    const auto step = StepTable().find(args.name());
    if (step == StepTable().end()) throw ArtError("unknown step \"" + args.name() + "\"");
    step->second(Step{args, canvas, manifest_.palettes, seed_});
    // Has to come after the step, because only running it shows which options it reads. The canvas
    // has changed by then, but the exception ends this drawing anyway.
    args.CheckAllUsed();
  } catch (const ArtError& error) {
    // A step inside a template adds its own place after the "use" line's.
    throw ArtError(op.where + ": " + error.what());
  }
}

}  // namespace assetgen
