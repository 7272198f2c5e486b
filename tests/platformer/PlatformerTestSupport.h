// Shared fixture of the platformer tests: physics, headless audio, scripted keys, a fresh settings
// store, and the layers and tags the platformer's scenes use.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/storage/Settings.h"
#include "platformer/GlobalValue.h"
#include "runner/RunnerTestSupport.h"

namespace platformertest {

// Gives each test its own settings store, an input system driven by scripted keys, and known
// starting values in GlobalValue. The constructor makes the store current before it sets those
// values, and the destructor puts the previous store back while this one still exists. Levels
// start as number 1 with a dart limit of 6, which tests rely on in their expected texts.
class PlatformerTest : public runnertest::RunnerSceneTest {
 protected:
  PlatformerTest() : previousStore_(sd::Settings::SetCurrent(&store_)) {
    input_ = &engine().AddSystem(std::make_unique<sd::InputSystem>());
    script_ = std::make_unique<sd::ScriptedInput>(*input_);
    for (const char* tag : {"Through", "Checkpoint", "DeadZone", "StartPoint", "Coin"})
      sd::Layers::AddTag(tag);
    platformer::GlobalValue::levelPlaying = 1;
    platformer::GlobalValue::openLevelMapOnHome = false;
    platformer::GlobalValue::normalBulletLimited = 6;
    platformer::GlobalValue::CurrentLevelCoins = 0;
  }
  ~PlatformerTest() override {
    // GlobalValue is static and outlives the fixture, so the level number is reset for whatever
    // runs next.
    platformer::GlobalValue::levelPlaying = -1;
    sd::Settings::SetCurrent(previousStore_);
  }

  sd::Settings& store() { return store_; }
  sd::ScriptedInput& keys() { return *script_; }

  template <class T>
  static T& Find(const char* name) {
    sd::SceneObject* object = sd::Find(name);
    EXPECT_NE(object, nullptr) << name;
    T* component = object ? object->GetComponent<T>() : nullptr;
    EXPECT_NE(component, nullptr) << name;
    return *component;
  }

 private:
  // This must stay declared before previousStore_, whose initialiser already hands out its
  // address.
  sd::Settings store_;
  sd::Settings* previousStore_;
  sd::InputSystem* input_ = nullptr;
  std::unique_ptr<sd::ScriptedInput> script_;
};

}  // namespace platformertest
