// Command-line start of the platformer and its run summary.
#include "game/PlatformerRun.h"

#include <cstdio>

#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"

namespace game {

namespace {

constexpr const char* kDefaultsTemplate = "templates/platformer/defaults";

}  // namespace

bool StartPlatformer(int level, std::string& error) {
  platformer::GlobalValue::levelPlaying = level;
  auto defaults = sd::Resources::Load<sd::ObjectTemplate>(kDefaultsTemplate, error);
  if (!defaults) return false;
  sd::SceneObject* object = sd::InstantiateTemplate(*defaults);
  if (!object) {
    error = std::string(kDefaultsTemplate) + ": not created";
    return false;
  }
  sd::DontDestroyOnLoad(object);
  return true;
}

std::string PlatformerSummaryLine(int frames, double wallSeconds) {
  const platformer::GameManager* game = platformer::GameManager::Instance;
  if (!game) return {};
  using platformer::GlobalValue;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f", wallSeconds > 0 ? frames / wallSeconds : 0.0);
  return "summary: mode=platformer level=" + std::to_string(GlobalValue::levelPlaying) +
         " state=" + platformer::GameStateName(game->State) +
         " coins=" + std::to_string(game->coinPickups) + " points=" + std::to_string(game->Point) +
         " lives=" + std::to_string(GlobalValue::SaveLives()) +
         " attempts=" + std::to_string(GlobalValue::Attempt()) +
         " frames=" + std::to_string(frames) + " fps=" + fps;
}

}  // namespace game
