// Backdrops: the parallax layer's share of the camera's motion and its wrap, the texture scrolls
// driven by the running speed and by time, the random looks, and the followers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Camera.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "presentation/BGScroller.h"
#include "presentation/BackgroundScroll.h"
#include "presentation/BackgroundScroll2.h"
#include "presentation/ParallaxBackground.h"
#include "support/SceneTest.h"

namespace {

using presentation::ParallaxBackground;

// A sprite of the given size in world units (100 pixels per unit).
std::shared_ptr<sd::Sprite> SpriteOfSize(int widthUnits, int heightUnits) {
  // Every byte is 255, so the picture is plain opaque white. The cast makes the byte count a
  // size_t product: 20 x 10 units give 2000 x 1000 pixels and 8,000,000 bytes.
  sd::PixelImage image;
  image.width = widthUnits * 100;
  image.height = heightUnits * 100;
  image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
  return sd::Sprite::FromImage("layer", image);
}

// The tests never hand the camera to a layer, so the fixture creates and tags it before any layer
// exists.
class BackgroundsTest : public sdtest::SceneTest {
 protected:
  BackgroundsTest() {
    camera_ = &engine().CreateObject("Main Camera");
    camera_->tag = "MainCamera";
    camera_->AddComponent<sd::Camera>();
  }
  // Moves are relative and add up within a test.
  void MoveCamera(sd::Vec3 by) {
    camera_->transform().SetPosition(camera_->transform().position() + by);
  }
  // Wrapping is switched on only by a positive wrapScale.x, so the default gives a layer that just
  // follows its multiplier. The fields are set after the component is added, and a test must step
  // once before it measures anything.
  ParallaxBackground& Layer(sd::Vec2 multiplier, sd::Vec2 wrapScale = {}) {
    sd::SceneObject& o = engine().CreateObject("Layer");
    o.AddComponent<sd::SpriteRenderer>().sprite = SpriteOfSize(20, 10);
    auto& layer = o.AddComponent<ParallaxBackground>();
    layer.parallaxBackgroundMultiplier = multiplier;
    layer.textureScaleOffset = wrapScale;
    layer.infiniteHorizontal = wrapScale.x > 0;
    return layer;
  }
  sd::SceneObject* camera_ = nullptr;
};

TEST_F(BackgroundsTest, ParallaxLayerMovesByItsShareOfTheCameraMotion) {
  // Each axis has its own share: in the last case -10 x 0.2 gives -2 across and 4 x 0.5 gives 2
  // up.
  struct Case {
    sd::Vec2 multiplier;
    sd::Vec3 cameraMove;
    sd::Vec2 layerMove;
  } cases[] = {
      {{0.5f, 0}, {10, 0, 0}, {5, 0}},  // half of a move to the right
      {{0.5f, 0}, {0, 10, 0}, {0, 0}},  // nothing of a move up
      {{1, 1}, {3, -2, 0}, {3, -2}},    // fixed to the camera
      {{0, 0}, {7, 7, 0}, {0, 0}},      // fixed to the world
      {{0.2f, 0.5f}, {-10, 4, 0}, {-2, 2}},
  };
  for (const Case& c : cases) {
    ParallaxBackground& layer = Layer(c.multiplier);
    // The camera keeps its place from the previous case, so the new layer gets one step to settle
    // before its position is taken, and only the difference is compared.
    Step();
    sd::Vec3 before = layer.transform().position();
    MoveCamera(c.cameraMove);
    Step();
    sd::Vec3 after = layer.transform().position();
    EXPECT_NEAR(after.x - before.x, c.layerMove.x, 1e-4) << c.multiplier.x;
    EXPECT_NEAR(after.y - before.y, c.layerMove.y, 1e-4) << c.multiplier.y;
    // Removes this case's layer, with a step to let that finish before the next one is created.
    sd::Destroy(&layer.gameObject());
    Step();
  }
}

TEST_F(BackgroundsTest, EndlessLayerJumpsByWholeTexturesBehindTheCamera) {
  // With a multiplier of 0 the layer takes no share of the camera's motion, so any change of its
  // position comes from the wrap alone.
  ParallaxBackground& layer = Layer({0, 0}, {1, 0});  // wraps every 20 units
  Step();
  EXPECT_FLOAT_EQ(layer.textureUnitSizeX, 20);
  MoveCamera({19.9f, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(layer.transform().position().x, 0) << "less than a texture away: stays";
  MoveCamera({0.4f, 0, 0});  // 20.3 units right of the layer
  Step();
  EXPECT_NEAR(layer.transform().position().x, 20.0f, 1e-4) << "one whole texture on, 0.3 behind";
  // The camera goes from 20.3 to -20.7 while the layer stands at 20. All whole textures must go in
  // one step: 40 of the 40.7 units, leaving the layer at -20 with 0.7 to spare; a single jump
  // would leave it at 0.
  MoveCamera({-41.0f, 0, 0});  // 40.7 units left of it: two textures back
  Step();
  EXPECT_NEAR(layer.transform().position().x, -20.0f, 1e-4);
  // A layer whose wrap scale was left at 0 never wraps (the distance would be 0).
  ParallaxBackground& still = Layer({0, 0});
  // Set by hand, because Layer() leaves wrapping off when the scale is 0.
  still.infiniteHorizontal = true;
  Step();
  MoveCamera({50, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(still.transform().position().x, 0);
}

TEST_F(BackgroundsTest, ScrollsFollowTheRunningSpeedOrTheClock) {
  sd::SceneObject& player = engine().CreateObject("Player");
  player.tag = "Player";
  auto& body = player.AddComponent<sd::PhysicsBody>();
  // A kinematic body is not slowed or pulled by forces, so the speed stays at 10 for the whole
  // second.
  body.SetKinematic(true);
  body.SetVelocity({10, 0});
  sd::SceneObject& quad = engine().CreateObject("Backdrop");
  auto& scroller = quad.AddComponent<sd::TextureScroller>();
  auto& byRunning = quad.AddComponent<presentation::BackgroundScroll>();
  byRunning.bgMesh = &scroller;
  byRunning.SetScrollSpeed(1);
  sd::SceneObject& clouds = engine().CreateObject("Clouds");
  auto& cloudQuad = clouds.AddComponent<sd::TextureScroller>();
  auto& byTime = clouds.AddComponent<presentation::BackgroundScroll2>();
  byTime.bgMesh = &cloudQuad;
  byTime.scrollSpeed = 0.25f;
  // With a single entry the random choice can have only one result.
  byTime.materials = {SpriteOfSize(1, 1)};
  Step(60);
  // The tolerance leaves room for one frame more or less, which is 1/60 or about 0.017.
  EXPECT_NEAR(scroller.offset.x, 1.0f, 0.02f) << "10 units per second x 1 x 0.1";
  EXPECT_NEAR(cloudQuad.offset.x, 0.25f, 0.01f);
  EXPECT_EQ(cloudQuad.texture, byTime.materials[0]) << "its one look";
}

TEST_F(BackgroundsTest, BackdropUnderTheCharacterSharesOneLookAtItsDepth) {
  sd::SceneObject& player = engine().CreateObject("Runner");
  player.transform().SetPosition({12, 3, 0});
  sd::SceneObject& backdrop = engine().CreateObject("Backdrop");
  backdrop.transform().SetPosition({0, -4, 0});
  auto& a = engine().CreateObject("PieceA").AddComponent<sd::TextureScroller>();
  auto& b = engine().CreateObject("PieceB").AddComponent<sd::TextureScroller>();
  auto& scroller = backdrop.AddComponent<presentation::BGScroller>();
  scroller.playerTransform = &player.transform();
  // Any of the three may be picked, so the checks ask only that both pieces show the same one.
  scroller.bgMaterials = {SpriteOfSize(1, 1), SpriteOfSize(2, 1), SpriteOfSize(3, 1)};
  scroller.meshRenderers = {&a, &b};
  Step();
  EXPECT_NE(a.texture, nullptr);
  EXPECT_EQ(a.texture, b.texture);
  // Only x is taken from the character: y stays at the backdrop's own -4 rather than 3, and z
  // becomes the fixed depth.
  EXPECT_EQ(backdrop.transform().position(), (sd::Vec3{12, -4, presentation::BGScroller::kDepth}));
}

}  // namespace
