// Shared pieces of the hazards tests: the run scene's layers and tags on top of the runner
// fixture, small templates written into the test's asset folder, and object counters.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "runner/RunnerTestSupport.h"

namespace hazardstest {

inline constexpr int kPlayerLayer = 8, kEnemyLayer = 9, kEnemyObjectsLayer = 10,
                     kEnemyFireLayer = 11, kPitLayer = 13, kDecorLayer = 15;

class HazardSceneTest : public runnertest::RunnerSceneTest {
 protected:
  HazardSceneTest() {
    const std::pair<int, const char*> layers[] = {{kPlayerLayer, "Player"},
                                                  {kEnemyLayer, "Enemy"},
                                                  {kEnemyObjectsLayer, "Enemy Objects"},
                                                  {kEnemyFireLayer, "Enemy Fire"},
                                                  {kPitLayer, "Pit"},
                                                  {kDecorLayer, "Decor"}};
    for (const auto& [index, name] : layers) sd::Layers::SetName(index, name);
    for (const char* tag : {"Player", "Boss", "Pit", "Player Laser", "MainCamera"})
      sd::Layers::AddTag(tag);
    sd::Physics::SetGravity({0, 0});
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
};

}  // namespace hazardstest
