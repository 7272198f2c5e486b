// Shared set-up for render tests: asset roots (sources and cooked atlases), the render
// module's registrations and a headless render system of a known size.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/BuildPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace sd::test {

inline void UseProjectAssets() {
  RegisterRenderComponents();
  Resources::SetSearchRoots({game::BuiltAssetDir(), game::BuiltCookedDir()});
}

// An engine with a headless render system and a main camera at the origin.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320, kHeight = 180;

  void SetUp() override {
    UseProjectAssets();
    SortingLayers::ResetToDefaults();
    auto rs = RenderSystem::CreateHeadless(kWidth, kHeight);
    ASSERT_TRUE(rs);
    render = &engine.AddSystem(std::move(rs));
    SceneObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->orthographicSize = 4.5f;  // 9 units high: 20 px per unit at 180 px
    camera->backgroundColor = {0, 0, 1, 1};
  }

  // The render system set the global screen size; later tests expect the default again.
  void TearDown() override { Screen::SetSize(1280, 720); }

  PixelImage Capture() {
    PixelImage img;
    EXPECT_TRUE(render->CaptureNow(img));
    return img;
  }

  static uint32_t Rgb(const PixelImage& img, int x, int y) { return img.At(x, y) >> 8; }

  Engine engine;
  RenderSystem* render = nullptr;
  Camera* camera = nullptr;
};

}  // namespace sd::test
