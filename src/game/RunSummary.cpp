// Run summary from the live runner components.
#include "game/RunSummary.h"

#include <cstdio>

#include "platform/core/World.h"
#include "runner/Collect.h"
#include "runner/PlayerLifeStatus.h"
#include "runner/PlayerMovement.h"
#include "runner/SegmentSpawner.h"
#include "runner/TransitionTrigger.h"

namespace game {

std::string RunSummaryLine(int frames, double wallSeconds) {
  sd::SceneObject* player = sd::FindWithTag("Player");
  if (!player || !player->GetComponent<runner::PlayerMovement>()) return {};
  auto* collect = player->GetComponent<runner::Collect>();
  auto* life = player->GetComponent<runner::PlayerLifeStatus>();
  auto* transitions = sd::FindObjectOfType<runner::TransitionTrigger>();
  auto* spawner = runner::SegmentSpawner::Instance;
  // Without a health component (a bare scene) a fall far below the track counts as death.
  bool alive = life ? !life->ReportsDead() : player->transform().position().y > -30;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f", wallSeconds > 0 ? frames / wallSeconds : 0.0);
  return "summary: part=" + std::to_string(transitions ? transitions->transitionIndex + 1 : 1) +
         " coins=" + std::to_string(collect ? collect->coins : 0) +
         " letters=" + std::to_string(collect ? collect->specialCoins : 0) +
         " kills=" + std::to_string(collect ? collect->kills : 0) +
         " segments=" + std::to_string(spawner ? spawner->segmentsPlaced() : 0) +
         " alive=" + (alive ? "yes" : "no") + " frames=" + std::to_string(frames) + " fps=" + fps;
}

}  // namespace game
