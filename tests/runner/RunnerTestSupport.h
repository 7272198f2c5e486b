// Shared pieces of the runner tests: a scene-test fixture with headless audio and physics, the
// run scene's tags and layers, and small builders for clips and contacts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"
#include "support/SceneTest.h"

namespace runnertest {

inline constexpr int kForegroundLayer = 12;

class RunnerSceneTest : public sdtest::SceneTest {
 protected:
  RunnerSceneTest() {
    // Engine components the run scenes use, until the engine registers them itself.
    sd::RegisterPhysicsComponents();
    sd::RegisterRenderComponents();
    sd::RegisterUiComponents();
    audio_ = &engine().AddSystem(std::make_unique<sd::AudioSystem>());
    audio_->Open(sd::AudioConfig{.headless = true});
    previousAudio_ = sd::AudioSystem::SetCurrent(audio_);
    sd::Physics::ResetSettings();
    engine().AddSystem(std::make_unique<sd::PhysicsSystem>());
    sd::Layers::SetName(kForegroundLayer, "Foreground");
    for (const char* tag : {"Player", "Coin Gold", "Coin Special", "NextSegmentTrigger"})
      sd::Layers::AddTag(tag);
    sd::Time::SetTimeScale(1);
  }
  ~RunnerSceneTest() override {
    sd::Time::SetTimeScale(1);
    sd::Physics::ResetSettings();
    sd::AudioSystem::SetCurrent(previousAudio_ == audio_ ? nullptr : previousAudio_);
  }

  // A quiet clip of the given length in seconds.
  static std::shared_ptr<sd::AudioClip> Clip(double seconds) {
    return std::make_shared<sd::BufferClip>("test", 48000, 1,
                                            std::vector<float>(size_t(seconds * 48000), 0.1f));
  }
  static int SourceCount(const sd::SceneObject& object) {
    std::vector<sd::AudioSource*> sources;
    object.GetComponents(sources);
    return static_cast<int>(sources.size());
  }
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameSeconds + 0.5f)); }

 private:
  sd::AudioSystem* audio_ = nullptr;
  sd::AudioSystem* previousAudio_ = nullptr;
};

}  // namespace runnertest
