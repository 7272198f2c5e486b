// Shared pieces of the hazards tests: the run scene's layers and tags on top of the runner
// fixture, small templates written into the test's asset folder, and object counters.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "runner/RunnerTestSupport.h"

namespace hazardstest {

// The run scene's layer slots as the project names them, plus one layer nothing reacts to.
inline constexpr int kPlayerLayer = 6, kEnemyLayer = 7, kEnemiesLayer = 8, kEnemyObjectsLayer = 9,
                     kEnemyFireLayer = 10, kPitLayer = 11, kDecorLayer = 16;

class HazardSceneTest : public runnertest::RunnerSceneTest {
 protected:
  HazardSceneTest() {
    // Names left by earlier tests at other slots would make a name resolve to the wrong slot;
    // they are put back afterwards for the tests that follow.
    for (int i = 0; i < sd::Layers::kCount; ++i) savedLayerNames_[i] = sd::Layers::LayerToName(i);
    sd::Layers::ResetToDefaults();
    const std::pair<int, const char*> layers[] = {{kPlayerLayer, "Player"},
                                                  {kEnemyLayer, "Enemy"},
                                                  {kEnemiesLayer, "Enemies"},
                                                  {kEnemyObjectsLayer, "Enemy Objects"},
                                                  {kEnemyFireLayer, "Enemy Fire"},
                                                  {kPitLayer, "Pit"},
                                                  {runnertest::kForegroundLayer, "Foreground"},
                                                  {kDecorLayer, "Decor"}};
    for (const auto& [index, name] : layers) sd::Layers::SetName(index, name);
    for (const char* tag : {"Player", "Boss", "Pit", "Player Laser", "MainCamera"})
      sd::Layers::AddTag(tag);
    sd::Physics::SetGravity({0, 0});
  }
  ~HazardSceneTest() override {
    for (int i = 0; i < sd::Layers::kCount; ++i) sd::Layers::SetName(i, savedLayerNames_[i]);
  }

  // Writes assets/templates/hazards/<name>.json into the test folder; returns its resource path.
  std::string Template(const std::string& name, const std::string& json) {
    WriteFile("templates/hazards/" + name + ".json", json);
    return "templates/hazards/" + name;
  }

  // Live objects of that name (copies of a template keep the template's name).
  static std::vector<sd::SceneObject*> Named(const std::string& name) {
    std::vector<sd::SceneObject*> out;
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& obj : scene->objects())
        if (obj->name == name && !obj->destroyPending()) out.push_back(obj.get());
    return out;
  }
  static int CountNamed(const std::string& name) { return static_cast<int>(Named(name).size()); }

 private:
  std::array<std::string, sd::Layers::kCount> savedLayerNames_;
};

}  // namespace hazardstest
