// The drawing part of the demo scene rendered headless to a PNG, read back from the file and
// checked at known spots: sky, a scrolling cloud backdrop, the grass tile map, cooked coins,
// the runner driven by its animator, and a coin-sparkle particle burst.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "platform/render/TileMap.h"
#include "render/RenderTestSupport.h"
#include "support/TempFolder.h"

namespace sd {
namespace {

class DemoSceneRenderTest : public test::RenderFixture {};

TEST_F(DemoSceneRenderTest, RendersToPngWithEveryPieceInPlace) {
  camera->backgroundColor = Color32(120, 190, 240);

  auto& clouds = engine.CreateObject("Clouds").AddComponent<TextureScroller>();
  clouds.transform().SetPosition({0, 2.5f, 10});
  clouds.texture = Resources::Load<Sprite>("sprites/demo/cloud");
  clouds.size = {16, 2};
  clouds.tiling = {4, 1};
  clouds.offset = {0.125f, 0};
  clouds.sortingLayerName = "Background";

  auto& ground = engine.CreateObject("Ground").AddComponent<TileMap>();
  ground.tileset = "sprites/demo/tiles";
  ground.origin = {-8, -4.5f};
  for (int x = 0; x < 16; ++x) {
    ground.SetTile(x, 0, 1);  // earth
    ground.SetTile(x, 1, 0);  // grass on top
  }

  for (int i = 0; i < 3; ++i) {
    SceneObject& coin = engine.CreateObject("Coin");
    coin.transform().SetPosition({2.0f + 1.5f * i, 0, 0});
    coin.transform().SetLocalScale({1.5f, 1.5f, 1});
    coin.AddComponent<SpriteRenderer>().sprite = Resources::Load<Sprite>("sprites/demo/coin");
  }

  SceneObject& player = engine.CreateObject("Player");
  player.transform().SetPosition({-4, -2.5f, 0});
  player.transform().SetLocalScale({2, 2, 1});
  auto& body = player.AddComponent<SpriteRenderer>();
  body.sortingLayerName = "Foreground";
  auto& anim = player.AddComponent<Animator>();
  anim.controller = Resources::Load<AnimatorController>("animators/runner");
  ASSERT_TRUE(anim.controller);

  SceneObject& sparkObj = engine.CreateObject("Sparkle");
  sparkObj.transform().SetPosition({0, 2, 0});
  auto& spark = sparkObj.AddComponent<ParticleEffect>();
  spark.sprite = Resources::Load<Sprite>("sprites/demo/spark");
  spark.burst = 40;
  spark.rate = 0;
  spark.speed = 3;
  spark.speedRandom = 0.6f;
  spark.startSize = 0.35f;
  spark.endSize = 0.1f;
  spark.startColor = Color32(255, 230, 60);
  spark.endColor = Color32(255, 140, 0, 0);
  spark.Play();

  anim.SetTrigger("jump");
  for (int i = 0; i < 12; ++i) engine.Frame(1.0f / 60);
  ASSERT_EQ(body.sprite->name, "sprites/demo/runner_jump");

  sdtest::TempFolder out("render-demo");
  const std::string path = (out.path() / "render_demo.png").string();
  ASSERT_TRUE(render->SaveScreenshot(path));
  PixelImage img;
  std::string error;
  ASSERT_TRUE(PixelImage::LoadPng(path, img, error)) << error;
  ASSERT_EQ(img.width, kWidth);
  ASSERT_EQ(img.height, kHeight);
  std::printf("demo frame written to %s\n", path.c_str());

  EXPECT_EQ(Rgb(img, 300, 8), 0x78bef0u) << "sky in the top-right corner";
  const uint32_t grass = Rgb(img, 250, 143);  // top band of the grass row (y = -3.5 .. -2.5)
  EXPECT_GT((grass >> 8) & 0xff, 150u);
  EXPECT_LT(grass >> 16, 140u);
  const uint32_t earth = Rgb(img, 250, 175);
  EXPECT_EQ(earth, 0x9a6334u) << "earth row";
  const uint32_t coin = Rgb(img, 200, 90);  // centre of the first coin at (2, 0)
  EXPECT_GT(coin >> 16, 200u);
  EXPECT_GT((coin >> 8) & 0xff, 180u);
  EXPECT_LT(coin & 0xff, 170u);
  const uint32_t cloud = Rgb(img, 110, 42);  // the second cloud of the band at y = 2.5
  EXPECT_GT(cloud & 0xff, 240u);
  EXPECT_GT(cloud >> 16, 200u) << "white cloud, not sky";
  int sparkPixels = 0;  // warm yellow pixels around the emitter
  for (int y = 30; y < 90; ++y)
    for (int x = 120; x < 200; ++x) {
      const uint32_t c = Rgb(img, x, y);
      if ((c >> 16) > 200 && ((c >> 8) & 0xff) > 120 && (c & 0xff) < 100) ++sparkPixels;
    }
  EXPECT_GT(sparkPixels, 20);
  const uint32_t scarf = Rgb(img, 82, 118);  // the runner's body left of centre (-4, -1.4)
  EXPECT_NE(scarf, 0x78bef0u) << "the runner covers the sky there";
}

}  // namespace
}  // namespace sd
