// The play scene shows the backdrop of the level's world, found from the level's number, and lays
// it out around the camera.
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platformer/LevelMapType.h"
#include "platformer/WorldBackdrop.h"
#include "support/SceneTest.h"

namespace {

using platformer::WorldBackdrop;

class WorldBackdropTest : public sdtest::SceneTest {};

TEST_F(WorldBackdropTest, EachWorldsLevelsShowThatWorldsBackdrop) {
  const struct {
    int level, world, shown;  // a world past the last backdrop shows the last one
  } cases[] = {{1, 1, 1},  {4, 1, 1},  {10, 1, 1}, {11, 2, 2}, {15, 2, 2},
               {20, 2, 2}, {21, 3, 3}, {30, 3, 3}, {0, 1, 1},  {31, 4, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(WorldBackdrop::WorldOfLevel(c.level), c.world);
    sd::SceneObject& cam = engine().CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<sd::Camera>();
    cam.transform().SetPosition({37, 5, -10});
    sd::SceneObject& level = engine().CreateObject("Level");
    level.AddComponent<platformer::LevelMapType>().levelNumber = c.level;
    sd::SceneObject& root = engine().CreateObject("Backdrop");
    sd::SceneObject* worlds[3];
    auto& backdrop = root.AddComponent<WorldBackdrop>();
    for (auto*& w : worlds) {
      w = &engine().CreateObject("World");
      w->transform().SetParent(&root.transform());
      backdrop.worlds.push_back(w);
    }
    Step();
    for (int w = 0; w < 3; ++w) EXPECT_EQ(worlds[w]->activeSelf(), w + 1 == c.shown) << w + 1;
    EXPECT_EQ(worlds[c.shown - 1]->transform().position(), (sd::Vec3{37, 5, 0}));
    engine().DestroyImmediate(root);
    engine().DestroyImmediate(cam);
    engine().DestroyImmediate(level);
    Step();
  }
}

}  // namespace
