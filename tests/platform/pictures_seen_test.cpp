#include "platform/render/pictures_seen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace platform {
namespace {

constexpr Rgba8 kRed{255, 0, 0, 255};
constexpr Rgba8 kBlue{0, 0, 255, 255};

// What a camera's kept looks rely on: the part of a picture a sprite shows
// (here the 4 x 4 pixels at (2, 2) of an 8 x 8 picture, with fractional
// edges that reach into the pixels around them) holds still.
TEST(PicturesSeen, TellsWhenAPartSeenChanges) {
  struct Case {
    const char* name;
    std::function<void(TexturePtr&)> change;
    bool unchanged;
  };
  const Case cases[] = {
      {"nothing", [](TexturePtr&) {}, true},
      {"a pixel of the part", [](TexturePtr& t) { t->image().at(5, 4) = kBlue; }, false},
      {"a pixel its fractional edge reaches", [](TexturePtr& t) { t->image().at(6, 6) = kBlue; }, false},
      {"a pixel outside it", [](TexturePtr& t) { t->image().at(7, 0) = kBlue; }, true},
      {"the picture's size", [](TexturePtr& t) { t->image() = Bitmap(8, 9, kRed); }, false},
      {"the texture, gone", [](TexturePtr& t) { t = std::make_shared<Texture>(Bitmap(8, 8, kRed)); }, false},
  };
  for (const Case& c : cases) {
    TexturePtr texture = std::make_shared<Texture>(Bitmap(8, 8, kRed));
    PicturesSeen seen;
    seen.Remember(texture, {2, 2, 4, 4});
    seen.Remember(texture, {2.5f, 2.5f, 3.9f, 3.9f});
    EXPECT_TRUE(seen.Unchanged()) << c.name;
    c.change(texture);
    EXPECT_EQ(seen.Unchanged(), c.unchanged) << c.name;
    seen.Clear();
    EXPECT_TRUE(seen.Unchanged()) << c.name;
  }
}

TEST(PicturesSeen, EveryTextureRememberedIsCompared) {
  TexturePtr first = std::make_shared<Texture>(Bitmap(4, 4, kRed));
  TexturePtr second = std::make_shared<Texture>(Bitmap(4, 4, kRed));
  PicturesSeen seen;
  for (int n = 0; n < 3; ++n) {
    seen.Remember(first, {0, 0, 4, 4});
    seen.Remember(second, {0, 0, 4, 4});
  }
  second->image().at(0, 0) = kBlue;
  EXPECT_FALSE(seen.Unchanged());
  second->image().at(0, 0) = kRed;
  EXPECT_TRUE(seen.Unchanged());
  first->image().at(3, 3) = kBlue;
  EXPECT_FALSE(seen.Unchanged());
}

// Beyond what is worth comparing every frame, it says no rather than keep
// a part it has no copy of.
TEST(PicturesSeen, TooManyPixelsAreNeverUnchanged) {
  TexturePtr big = std::make_shared<Texture>(Bitmap(1100, 1000, kRed));
  PicturesSeen seen;
  seen.Remember(big, {0, 0, 1024, 1000});
  EXPECT_TRUE(seen.Unchanged());
  seen.Remember(big, {0, 0, 1100, 1000});
  EXPECT_FALSE(seen.Unchanged());
  seen.Clear();
  EXPECT_TRUE(seen.Unchanged());
}

}  // namespace
}  // namespace platform
