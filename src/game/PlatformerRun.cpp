// Command-line start of the platformer and its run summary.
#include "game/PlatformerRun.h"

#include <cstdio>

#include "platformer/DefaultValue.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelManager.h"

namespace game {

bool StartPlatformer(int level, std::string& error) {
  // A level that cannot be built starts nothing (and so spends nothing of the store).
  if (level > 0 && !platformer::LevelManager::CheckBuildable(level, error)) return false;
  platformer::GlobalValue::levelPlaying = level > 0 ? level : -1;
  return platformer::DefaultValue::CreatePersistent(error);
}

std::string PlatformerSummaryLine(int frames, double wallSeconds) {
  const platformer::GameManager* game = platformer::GameManager::Instance;
  if (!game) return {};
  using platformer::GlobalValue;
  char fps[32];
  // Average over the whole run: 600 frames in 10 s give "60". A zero time gives "0" instead of a
  // division by zero.
  std::snprintf(fps, sizeof fps, "%.0f", wallSeconds > 0 ? frames / wallSeconds : 0.0);
  return "summary: mode=platformer level=" + std::to_string(GlobalValue::levelPlaying) +
         " state=" + platformer::GameStateName(game->State) +
         " coins=" + std::to_string(game->coinPickups) + " points=" + std::to_string(game->Point) +
         " lives=" + std::to_string(GlobalValue::SaveLives()) +
         " attempts=" + std::to_string(GlobalValue::Attempt()) +
         " frames=" + std::to_string(frames) + " fps=" + fps;
}

}  // namespace game
