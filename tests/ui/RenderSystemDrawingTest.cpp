// The UI drawn by the engine's render system (software target), as the game runs it: above the
// world, with canvas group fades visible in the captured frame.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace sd::uitest {
namespace {

uint8_t RedOf(uint32_t rgba) {
  return static_cast<uint8_t>(rgba >> 24);
}

TEST(UiOnRenderSystem, CanvasGroupAlphaHalvesTheCapturedPixel) {
  Engine engine;
  auto headless = RenderSystem::CreateHeadless(320, 240);
  ASSERT_NE(headless, nullptr);
  RenderSystem& render = engine.AddSystem(std::move(headless));
  engine.AddSystem(std::make_unique<UiSystem>());
  SceneObject& canvasObject = engine.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>().referenceResolution = {320, 240};
  CanvasGroup& group = canvasObject.AddComponent<CanvasGroup>();
  SceneObject& panel = engine.CreateObject("Panel");
  panel.transform().SetParent(&canvasObject.transform(), false);
  panel.AddComponent<RectTransform>().StretchToParent();
  panel.AddComponent<Image>().color = {1, 0, 0, 1};
  engine.Frame(1.0f / 60);  // the UI finds the render system

  PixelImage frame;
  ASSERT_TRUE(render.CaptureNow(frame));
  EXPECT_EQ(RedOf(frame.At(160, 120)), 255);
  group.alpha = 0.5f;
  ASSERT_TRUE(render.CaptureNow(frame));
  EXPECT_NEAR(RedOf(frame.At(160, 120)), 128, 2) << "half-transparent red over the black clear";
}

}  // namespace
}  // namespace sd::uitest
