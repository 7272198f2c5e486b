// Shared pieces of the runner boss tests: a headless scene with physics and audio (the runner
// fixture), the layers and tags the boss scenes use, and finders for objects and components.
#pragma once

#include "game/BuildPaths.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"

#include <string>

#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "runner/PlayerHealth.h"
#include "runner/RunnerTestSupport.h"

namespace bosstest {

inline constexpr int kPlayerLayer = 6, kEnemyLayer = 7, kPitLayer = 11;

class RunnerBossTest : public runnertest::RunnerSceneTest {
 protected:
  RunnerBossTest() {
    // The run scene's layers, as the project names them.
    const struct {
      int slot;
      const char* name;
    } layers[] = {{kPlayerLayer, "Player"}, {kEnemyLayer, "Enemy"}, {8, "Enemies"},
                  {9, "Enemy Objects"},     {10, "Enemy Fire"},     {kPitLayer, "Pit"}};
    for (const auto& layer : layers) sd::Layers::SetName(layer.slot, layer.name);
    for (const char* tag : {"Pit", "Boss"}) sd::Layers::AddTag(tag);
  }

  // Lets scenes use the shipped assets (templates, animators, sounds) beside the test's files.
  void UseShippedAssets() { sd::Resources::SetSearchRoots({tempDir(), game::BuiltAssetDir()}); }

  // Finds an object by name, active or not.
  static sd::SceneObject& Object(const std::string& name) {
    for (sd::Scene* scene : sd::Engine::Get().scenes().AllScenes())
      for (const auto& obj : scene->objects())
        if (obj->name == name) return *obj;
    ADD_FAILURE() << "no object named " << name;
    static sd::SceneObject none("none");
    return none;
  }
  template <class T>
  static T& Get(const std::string& name) {
    T* found = Object(name).GetComponent<T>();
    EXPECT_NE(found, nullptr) << name << " lacks the component";
    return *found;
  }
  static bool Active(const std::string& name) { return Object(name).activeInHierarchy(); }
  static sd::Vec3 Position(const std::string& name) { return Object(name).transform().position(); }
  static float LeftEdgeOfView() { return sd::Camera::main()->ViewportToWorldPoint({0, 0}).x; }

  // Error lines logged so far, one per line.
  std::string Errors() {
    std::string out;
    for (const auto& line : log().lines())
      if (line.level == sd::LogLevel::Error) out += line.text + "\n";
    return out;
  }

  // The character's death as the bosses hear it.
  static void KillPlayer() {
    auto& health = Get<runner::PlayerHealth>("Player");
    health.IsDead = true;
    health.onPlayerKilled.Invoke();
  }
  static void RevivePlayer() { Get<runner::PlayerHealth>("Player").IsDead = false; }
};

// A pit (tag and layer "Pit") with a unit box at x on the track.
inline void AddPit(float x) {
  sd::SceneObject& pit = sd::CreateObject("Pit");
  pit.tag = "Pit";
  pit.layer = kPitLayer;
  pit.transform().SetPosition({x, 0, 0});
  pit.AddComponent<sd::BoxCollider>();
}

}  // namespace bosstest
