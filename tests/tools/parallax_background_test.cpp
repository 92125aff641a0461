// A scrolling layer on its own: a picture 4 units wide at 32 pixels a unit
// under a camera that the test moves.
#include "tools/parallax_background.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

namespace tools {
namespace {

using platform::GameObject;

class ParallaxTest : public ::testing::Test {
 protected:
  ParallaxTest() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->transform().set_localPosition({0, 0, -10});
    cameraObject->AddComponent<platform::Camera>();
    camera = &cameraObject->transform();
    auto* object = GameObject::Create("layer");
    object->transform().set_localPosition({0, 2, 0});
    auto* renderer = object->AddComponent<platform::SpriteRenderer>();
    // The picture is 128 pixels at 32 a unit, so 128 / 32 = 4 units, the width that the anchor
    // steps by.
    renderer->sprite =
        platform::Sprite::Create(std::make_shared<platform::Texture>(platform::Bitmap(128, 32)), 32, {0.5f, 0.5f});
    layer = object->AddComponent<ParallaxBackground>();
    layer->parallaxFactor = 0.5f;
    // The first frame runs after the camera, the sprite and the factor are set, because the tests
    // read startpos, length and cam without another frame.
    engine.Frame(1.0 / 60);
  }
  // The layer follows in the frame, not when the camera is moved, so a position read before the
  // frame would still be the old one.
  void CameraTo(float x) {
    camera->set_localPosition({x, 0, -10});
    engine.Frame(1.0 / 60);
  }
  float LayerX() { return layer->transform().position().x; }

  platform::Engine engine;
  platform::Transform* camera = nullptr;
  ParallaxBackground* layer = nullptr;
};

TEST_F(ParallaxTest, StartsAnchoredWhereItStandsWithItsPictureWidth) {
  EXPECT_FLOAT_EQ(layer->startpos, 0);
  EXPECT_FLOAT_EQ(layer->length, 4);
  EXPECT_TRUE(layer->cam);
}

// At half speed the camera leaves the layer behind by half its own
// movement; each time that passes half a width (2 units) beyond the anchor,
// the anchor steps one width (4 units), for the next frame.
TEST_F(ParallaxTest, FollowsHalfTheCameraAndItsAnchorStepsByOneWidth) {
  // The rows depend on their order, as each starts from the anchor the row before left. Camera 4.5
  // puts the layer at 0 + 2.25; the camera's lead is also 2.25, past 0 + 2, so the anchor becomes
  // 4 and camera 5 gives 4 + 2.5 = 6.5. A lead of exactly 2, at camera 4, does not step.
  struct Step {
    float camera, layerX, anchorAfter;
  } steps[] = {
      {1, 0.5f, 0}, {3, 1.5f, 0}, {4, 2, 0}, {4.5f, 2.25f, 4}, {5, 6.5f, 4}, {8, 8, 4},
      {12.5f, 10.25f, 8}, {13, 14.5f, 8}, {3, 9.5f, 4}, {2, 5, 0}, {-4.5f, -2.25f, -4},
  };
  for (const Step& step : steps) {
    CameraTo(step.camera);
    EXPECT_FLOAT_EQ(LayerX(), step.layerX) << "camera at " << step.camera;
    EXPECT_FLOAT_EQ(layer->startpos, step.anchorAfter) << "camera at " << step.camera;
    EXPECT_FLOAT_EQ(layer->transform().position().y, 2) << "the layer keeps its height";
  }
}

TEST_F(ParallaxTest, SnapsUpToTheNextArtworkPixelAndKeepsItsOwnHeight) {
  struct Case {
    // The result is rounded up, not to the nearest pixel: 1.01 * 32 = 32.32 becomes 33, -1.01 * 32
    // = -32.32 becomes -32, and 2.5 * 32 = 80 is kept.
    float x, expectedX;
  } cases[] = {{1.01f, 33.f / 32}, {1, 1}, {-1.01f, -32.f / 32}, {0.001f, 1.f / 32}, {2.5f, 2.5f}};
  for (const Case& c : cases) {
    const platform::Vector3 snapped = layer->PixelPerfectClamp({c.x, 7, 0.01f}, 32);
    EXPECT_FLOAT_EQ(snapped.x, c.expectedX) << c.x;
    EXPECT_FLOAT_EQ(snapped.y, 2) << "the location's y is not used";
    EXPECT_FLOAT_EQ(snapped.z, 1.f / 32);
  }
  layer->parallaxFactor = 1;
  CameraTo(1.01f);
  EXPECT_FLOAT_EQ(LayerX(), 33.f / 32) << "drawn at 33 of 32 pixels a unit";
}

TEST_F(ParallaxTest, AFactorOfZeroStaysInTheWorldAndOneMovesWithTheCamera) {
  layer->parallaxFactor = 0;
  // At factor 0 the lead is the whole 1.5, still within half a width, so the anchor stays at 0.
  CameraTo(1.5f);
  EXPECT_FLOAT_EQ(LayerX(), 0);
  layer->parallaxFactor = 1;
  CameraTo(30);
  EXPECT_FLOAT_EQ(LayerX(), 30);
  EXPECT_FLOAT_EQ(layer->startpos, 0) << "a layer that moves with the camera never falls behind";
}

}  // namespace
}  // namespace tools
