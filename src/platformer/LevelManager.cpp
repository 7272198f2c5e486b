// Level content builder of the play scene.
#include "platformer/LevelManager.h"

#include "platform/core/Reflection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelMapType.h"
#include "presentation/CameraFollow.h"

namespace platformer {

// Picks the level content in Awake and instantiates it at the origin; the camera is looked up
// afterwards, in Start. The static helpers work without an instance and share one resource path
// made from the level number, so asking whether a level exists and building it look in the same
// place.
void LevelManager::Describe(sd::TypeInfo<LevelManager>& t) {
  t.Field("testLevelMap", &LevelManager::testLevelMap);
}

std::string LevelManager::LevelResource(int level) {
  return kLevelPathPrefix + std::to_string(level);
}

bool LevelManager::LevelExists(int level) {
  return sd::Resources::Load<sd::ObjectTemplate>(LevelResource(level)) != nullptr;
}

int LevelManager::NextShippedLevel(int level) {
  // From level 4 with 5 to 9 absent this returns 10. From 30 the loop does not run and the result
  // is 31, so callers must still check that the returned level exists.
  for (int next = level + 1; next <= kLastLevel; ++next)
    if (LevelExists(next)) return next;
  return level + 1;
}

bool LevelManager::CheckBuildable(int level, std::string& error) {
  std::string why;
  // Success returns before error is touched, so the caller's text changes only on failure.
  if (sd::Resources::Load<sd::ObjectTemplate>(LevelResource(level), why)) return true;
  error = "level " + std::to_string(level) + " cannot be played: " + why;
  return false;
}

void LevelManager::Awake() {
  Instance = this;
  if (sd::FindObjectOfType<LevelMapType>()) {
    sd::Log::Error("Notice: There are a Level on this scene!");
    return;
  }
  if (DefaultValue::Instance) {
    const std::string path = LevelResource(GlobalValue::levelPlaying);
    std::string error;
    auto level = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    if (!level) {
      sd::Log::Error("LevelManager: level \"" + path + "\" not built: " + error);
      BackToLevelMap();
      return;
    }
    Build(*level);
    return;
  }
  if (testLevelMap) Build(*testLevelMap);
}

void LevelManager::BackToLevelMap() {
  // Nothing of this play scene runs: no intro, no character that could die and spend a life.
  failed_ = true;
  GlobalValue::openLevelMapOnHome = true;
  // The load is asynchronous and this scene keeps running after the call, which is why failed_ is
  // set first; MenuManager::Start reads it and skips the intro.
  sd::Engine::Get().scenes().LoadSceneAsync(kHomeScene);
}

void LevelManager::Build(const sd::ObjectTemplate& level) {
  sd::InstantiateTemplate(level, sd::Vec3{0, 0, 0});
}

void LevelManager::Start() {
  Camera = sd::FindObjectOfType<presentation::CameraFollow>();
}

void LevelManager::OnDestroy() {
  // The test protects a newer manager that has already registered itself when this one is
  // destroyed.
  if (Instance == this) Instance = nullptr;
}

}  // namespace platformer
