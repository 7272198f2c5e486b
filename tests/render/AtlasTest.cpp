// The atlas index: what the cooker wrote for the demo sprites (sidecar pivots, sheet cells),
// broken index files, and sprites read straight from PNG files under a resource root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/BuildPaths.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Atlas.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "render/RenderTestSupport.h"
#include "support/TempFolder.h"

namespace sd {
namespace {

namespace fs = std::filesystem;

TEST(AtlasTest, CookedIndexHoldsSidecarSettingsAndSheetCells) {
  test::UseProjectAssets();
  auto atlas = Atlas::Current();
  ASSERT_TRUE(atlas) << "build the cook_assets target first";
  const Atlas::Entry* runner = atlas->Find("sprites/demo/runner_run_0");
  ASSERT_TRUE(runner);
  EXPECT_FLOAT_EQ(runner->pivot.y, 0.08f) << "pivot from runner_run_0.json";
  EXPECT_EQ(runner->rect.width, 100);
  // tiles.svg is 128 x 64 with a 64 px grid: two cells, no whole-sheet sprite.
  EXPECT_TRUE(atlas->Find("sprites/demo/tiles/0"));
  EXPECT_TRUE(atlas->Find("sprites/demo/tiles/1"));
  EXPECT_FALSE(atlas->Find("sprites/demo/tiles/2"));
  EXPECT_FALSE(atlas->Find("sprites/demo/tiles"));
  auto grass = Resources::Load<Sprite>("sprites/demo/tiles/0");
  ASSERT_TRUE(grass);
  EXPECT_FALSE(grass->placeholder);
  EXPECT_FLOAT_EQ(grass->size().x, 1.0f) << "64 px at 64 px per unit";
  // The grass cell's top row is green in the page pixels.
  const uint32_t top = grass->page->Pixels().At(static_cast<int>(grass->rect.x) + 30,
                                                static_cast<int>(grass->rect.y) + 10);
  EXPECT_GT((top >> 16) & 0xff, 150u);
  // The panel's sidecar border (40 of 120 SVG pixels a side) arrives as fractions.
  auto panel = Resources::Load<Sprite>("sprites/ui/panel");
  ASSERT_TRUE(panel);
  EXPECT_NEAR(panel->border.left, 1.0f / 3, 1e-4);
  EXPECT_NEAR(panel->border.top, 1.0f / 3, 1e-4);
  EXPECT_FALSE(grass->border.any());
}

TEST(AtlasTest, BrokenIndexFilesAreRefusedWithAReason) {
  const struct {
    const char* json;
    const char* error;
  } cases[] = {
      {"not json", "atlas index is not valid JSON"},
      {R"({"pages": []})", "atlas index needs \"pages\" (array) and \"sprites\" (object)"},
      {R"({"pages": [1], "sprites": {}})", "atlas page names must be texts"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4}}})",
       "sprite \"s\": needs numbers page, x, y, w, h"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 1, "x": 0, "y": 0, "w": 4, "h": 4}}})",
       "sprite \"s\": page out of range"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 0, "h": 4}}})",
       "sprite \"s\": empty region"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4,
           "pixelsPerUnit": -1}}})",
       "sprite \"s\": pixelsPerUnit must be a positive number"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4,
           "border": [0.1, 0.1]}}})",
       "sprite \"s\": border must be [left, bottom, right, top]"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4,
           "border": [0.6, 0.1, 0.6, 0.1]}}})",
       "sprite \"s\": border parts overlap"},
      {R"({"pages": ["a.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4,
           "border": [0.1, -0.1, 0.1, 0.1]}}})",
       "sprite \"s\": border parts must be fractions from 0 to 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Atlas::Parse(c.json, "/nowhere", error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
  // A valid index whose page file is missing: that sprite fails with the file named.
  std::string error;
  auto atlas = Atlas::Parse(
      R"({"pages": ["gone.png"], "sprites": {"s": {"page": 0, "x": 0, "y": 0, "w": 4, "h": 4}}})",
      "/nowhere", error);
  ASSERT_TRUE(atlas) << error;
  EXPECT_FALSE(atlas->MakeSprite("s", error));
  EXPECT_NE(error.find("/nowhere/gone.png"), std::string::npos) << error;
}

TEST(AtlasTest, BrokenCookedIndexFallsBackToPlaceholdersAndPngFiles) {
  RegisterRenderComponents();
  sdtest::TempFolder folder("atlas");
  const fs::path& root = folder.path();
  fs::create_directories(root / "atlases");
  fs::create_directories(root / "sprites");
  { std::ofstream(root / "atlases" / "atlas.json") << "{ broken"; }
  PixelImage png;
  png.width = 2;
  png.height = 1;
  png.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  std::string error;
  ASSERT_TRUE(PixelImage::SavePng((root / "sprites" / "plain.png").string(), png, error)) << error;

  LogCapture log;
  Resources::SetSearchRoots({root});
  auto plain = Resources::Load<Sprite>("sprites/plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->placeholder);
  EXPECT_EQ(plain->page->Pixels().At(1, 0), 0x0000ffffu);
  EXPECT_EQ(log.Count("RENDER: atlas index \"" + (root / "atlases" / "atlas.json").string() +
                      "\" unusable: atlas index is not valid JSON"),
            1u);
  auto missing = Resources::Load<Sprite>("sprites/coin");
  ASSERT_TRUE(missing);
  EXPECT_TRUE(missing->placeholder);
  test::UseProjectAssets();
}

// Pages are decoded by the device that draws them first (an atlas page only has its size read
// when its sprites are made), and a second device (the UI draws apart from the world) still
// gets the picture after the first one's upload released the CPU copy.
TEST(AtlasTest, EveryDeviceGetsThePageAfterTheFirstUploadReleasedIt) {
  RegisterRenderComponents();
  const fs::path root = fs::path(::testing::TempDir()) / "render_atlas_two_devices";
  fs::remove_all(root);
  fs::create_directories(root / "sprites");
  PixelImage png;
  png.width = 2;
  png.height = 1;
  png.rgba = {255, 0, 0, 255, 0, 0, 255, 255};
  std::string error;
  ASSERT_TRUE(PixelImage::SavePng((root / "sprites" / "two_devices.png").string(), png, error))
      << error;
  Resources::SetSearchRoots({root, game::BuiltCookedDir()});
  auto fromFile = Resources::Load<Sprite>("sprites/two_devices");
  auto cooked = Resources::Load<Sprite>("sprites/demo/coin");
  test::UseProjectAssets();
  auto inMemory = Sprite::FromImage("made in code", png);
  ASSERT_TRUE(fromFile && cooked && inMemory);
  ASSERT_FALSE(cooked->placeholder);
  EXPECT_TRUE(cooked->page->image.empty()) << "decoded before anything draws it";
  EXPECT_GT(cooked->page->width, 0);

  LogCapture log;
  auto world = RenderSystem::CreateHeadless(8, 8);
  auto ui = RenderSystem::CreateHeadless(8, 8);
  for (const auto& sprite : {fromFile, cooked, inMemory}) {
    SCOPED_TRACE(sprite->name);
    const Texture* first = world->TextureOf(sprite->page);
    const Texture* second = ui->TextureOf(sprite->page);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(second->width(), sprite->page->width);
    EXPECT_EQ(second->height(), sprite->page->height);
  }
  for (const LogLine& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace
}  // namespace sd
