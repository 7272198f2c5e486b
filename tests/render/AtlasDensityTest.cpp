// Sprites cooked at several densities of the reference screen (the run scene's 7 world units on a
// 720 px window): the density picked for 360, 720, 1080 and 1440 px windows, the plain picture
// kept where no density is near, broken density lists refused, and a sprite drawn from the
// picked density lands on screen unscaled.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Atlas.h"
#include "platform/render/SpriteRenderer.h"
#include "render/RenderTestSupport.h"
#include "ui/TestRenderDevice.h"

namespace sd {
namespace {

constexpr float kUnitsHigh = 7;  // the run scene's view

std::shared_ptr<Sprite> CookedCoin() {
  test::UseProjectAssets();
  auto coin = Resources::Load<Sprite>("sprites/demo/coin");
  EXPECT_TRUE(coin && !coin->placeholder);
  return coin;
}

TEST(AtlasDensity, TheDensityNearestTheWindowIsPicked) {
  auto coin = CookedCoin();
  ASSERT_TRUE(coin);
  ASSERT_EQ(coin->variants.size(), 4u) << "cooked at 0.5, 1, 1.5 and 2";
  const struct {
    int windowHeight;
    float density;
  } cases[] = {{360, 0.5f}, {720, 1}, {1080, 1.5f}, {1440, 2}, {1100, 1.5f}, {740, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.windowHeight);
    const SpriteVariant* v =
        coin->VariantFor({c.windowHeight / kUnitsHigh, c.windowHeight / kUnitsHigh});
    ASSERT_TRUE(v);
    EXPECT_FLOAT_EQ(v->density, c.density);
    // Its texels per unit are the window's pixels per unit at the reference height times that.
    EXPECT_NEAR(v->pixelsPerUnit, 720 / kUnitsHigh * c.density, 1e-3);
    EXPECT_NEAR(v->rect.width, coin->size().x * v->pixelsPerUnit, 1) << "the same world size";
  }
  // Drawn at the plain picture's own density, or stretched far from every cooked one: the plain
  // picture (a variant would cost memory and still be scaled).
  EXPECT_EQ(coin->VariantFor({coin->pixelsPerUnit, coin->pixelsPerUnit}), nullptr);
  EXPECT_EQ(coin->VariantFor({720 / kUnitsHigh * 7, 720 / kUnitsHigh * 7}), nullptr);
  EXPECT_EQ(coin->VariantFor({720 / kUnitsHigh * 2, 720 / kUnitsHigh * 1.4f}), nullptr)
      << "squashed: no density is near on both axes";
  EXPECT_EQ(coin->VariantFor({720 / kUnitsHigh * 0.25f, 720 / kUnitsHigh * 0.25f}), nullptr);
}

TEST(AtlasDensity, BrokenDensityListsAreRefused) {
  const std::string page =
      R"("pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4}})";
  const struct {
    std::string json;
    std::string error;
  } cases[] = {
      {"{" + page + R"(, "densities": {}})", "atlas \"densities\" must be an array"},
      {"{" + page + R"(, "densities": [{"density": 0, "pixelsPerUnit": 50, )" + page + "}]}",
       "atlas densities need positive \"density\" and \"pixelsPerUnit\""},
      {"{" + page + R"(, "densities": [{"density": 2, )" + page + "}]}",
       "atlas densities need positive \"density\" and \"pixelsPerUnit\""},
      {"{" + page + R"(, "densities": [{"density": 2, "pixelsPerUnit": 200, "pages": []}]})",
       "density 2: atlas index needs \"pages\" (array) and \"sprites\" (object)"},
      {"{" + page +
           R"(, "densities": [{"density": 2, "pixelsPerUnit": 200, "pages": ["b.png"], "sprites": {"s": {"page": 3, "x": 0, "y": 0, "w": 8, "h": 8}}}]})",
       "density 2: sprite \"s\": page out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(Atlas::Parse(c.json, "/nowhere", error));
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_TRUE(Atlas::Parse("{" + page + "}", "/nowhere", error)) << "densities are optional";
}

class DensityDrawTest : public ::testing::TestWithParam<int> {};

TEST_P(DensityDrawTest, ASpriteDrawnFromThePickedDensityLandsUnscaled) {
  const int height = GetParam(), width = height * 16 / 9;
  auto coin = CookedCoin();
  ASSERT_TRUE(coin);
  Engine engine;
  auto device = std::make_unique<uitest::TestRenderDevice>(width, height);
  uitest::TestRenderDevice* recorded = device.get();
  engine.AddSystem(std::make_unique<RenderSystem>(std::move(device), DrawMode::OnRequest));
  SceneObject& cam = engine.CreateObject("Main Camera");
  cam.tag = "MainCamera";
  cam.AddComponent<Camera>().orthographicSize = kUnitsHigh / 2;
  SceneObject& o = engine.CreateObject("coin");
  o.transform().SetPosition({0.37f, -0.21f, 0});
  o.AddComponent<SpriteRenderer>().sprite = coin;
  PixelImage unused;
  engine.GetSystem<RenderSystem>()->CaptureNow(unused);
  ASSERT_EQ(recorded->draws.size(), 1u);
  const DrawQuad& q = recorded->draws[0];
  const SpriteVariant* v = coin->VariantFor({height / kUnitsHigh, height / kUnitsHigh});
  ASSERT_TRUE(v);
  EXPECT_EQ(q.texture->width(), v->page->width) << "drawn from the picked density's page";
  EXPECT_EQ(q.source.width, v->rect.width);
  EXPECT_NEAR(q.dest.width, q.source.width, 0.01f);
  EXPECT_NEAR(q.dest.height, q.source.height, 0.01f);
  Screen::SetSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(WindowHeights, DensityDrawTest, ::testing::Values(720, 1080, 1440));

}  // namespace
}  // namespace sd
