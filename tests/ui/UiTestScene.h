// A small UI scene for tests: an engine with the UI system drawing into an in-memory device, one
// canvas whose reference resolution equals the screen (one canvas unit = one pixel), helpers that
// place elements by screen rectangle, script fingers and keys, and a click counter component.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RegisterUiComponents.h"
#include "platform/ui/UiSystem.h"
#include "ui/TestRenderDevice.h"

namespace sd::uitest {

// Counts the operation calls that buttons and events make by name.
class UiClickTarget : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
  static void Describe(TypeInfo<UiClickTarget>& t) { t.Method("Hit", &UiClickTarget::Hit); }
};

class UiTestScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 400, kHeight = 300;

  UiTestScene() {
    static bool registered = [] {
      RegisterUiComponents();
      TypeRegistry::Instance().Register<UiClickTarget>("UiClickTarget");
      return true;
    }();
    (void)registered;
    Screen::SetSize(kWidth, kHeight);
    ui = &engine.AddSystem(std::make_unique<UiSystem>());
    ui->SetDevice(&device);
    ui->SetTextInputHandler([this](bool on, Rect) { keyboardRequests.push_back(on); });
    canvasObject = &engine.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    canvas->referenceResolution = {kWidth, kHeight};
  }

  // An element under parent (the canvas when null) covering a screen rectangle (y down) at
  // scale 1: anchored to the parent's top-left corner.
  SceneObject& Element(const std::string& name, float x, float y, float w, float h,
                       SceneObject* parent = nullptr) {
    SceneObject& o = engine.CreateObject(name);
    o.transform().SetParent(&(parent ? *parent : *canvasObject).transform(), false);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 1};
    rt.pivot = {0, 1};
    rt.anchoredPosition = {x, -y};
    rt.sizeDelta = {w, h};
    return o;
  }

  void Frame() {
    device.Clear(Color::Clear());
    engine.Frame(1.0f / 60);
  }
  void Finger(int id, UiPointerPhase phase, Vec2 at) { ui->PushPointer({id, phase, at}); }
  // Down in one frame, up in the next, at the same point.
  void Tap(Vec2 at, int id = 0) {
    Finger(id, UiPointerPhase::Began, at);
    Frame();
    Finger(id, UiPointerPhase::Ended, at);
    Frame();
  }

  UiClickTarget& ClickTarget() {
    return engine.CreateObject("Target").AddComponent<UiClickTarget>();
  }
  static void Wire(SceneEvent& event, UiClickTarget& target) {
    event.AddPersistentListener({&target, "Hit", {}});
  }

  // Declared before the engine: its teardown still reaches them (the focus ends, textures go).
  std::vector<bool> keyboardRequests;
  TestRenderDevice device{kWidth, kHeight};
  Engine engine;
  UiSystem* ui = nullptr;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace sd::uitest
