// Run summary from the live runner components.
#include "game/RunSummary.h"

#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "runner/Collect.h"
#include "runner/PlayerLifeStatus.h"
#include "runner/PlayerMovement.h"
#include "runner/SegmentSpawner.h"
#include "runner/TransitionTrigger.h"
#include "runner/WinCollider.h"

namespace game {

namespace {

// Finds the runner character by tag and movement component, watches it and formats the summary.
// Observe updates result_ and songSeconds_ while the run lasts and leaves both alone after the
// first win or death. Line observes once more, then reads the other counters as they are at that
// moment.
sd::SceneObject* RunCharacter() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  return player && player->GetComponent<runner::PlayerMovement>() ? player : nullptr;
}

// Without a health component (a bare scene) a fall far below the track counts as death.
bool Alive(sd::SceneObject& player) {
  auto* life = player.GetComponent<runner::PlayerLifeStatus>();
  return life ? !life->ReportsDead() : player.transform().position().y > -30;
}

bool Won() {
  for (const runner::WinCollider* win : sd::FindObjectsOfType<runner::WinCollider>())
    if (win->reached) return true;
  return false;
}

}  // namespace

void RunSummary::Observe() {
  // The first result is final: a death after a win does not change it, though Line may then print
  // alive=no with result=won.
  if (result_ != "running") return;
  sd::SceneObject* player = RunCharacter();
  if (!player) return;
  auto* transitions = sd::FindObjectOfType<runner::TransitionTrigger>();
  // Read before the result is decided, so the ending frame's position is kept, cut to whole
  // seconds: 12.9 becomes 12.
  if (transitions && transitions->mainSongAudioSource)
    songSeconds_ = static_cast<int>(transitions->mainSongAudioSource->time());
  // Death is tested first, so a frame with both a death and a win counts as lost.
  if (!Alive(*player))
    result_ = "lost";
  else if (Won())
    result_ = "won";
}

std::string RunSummary::Line(int frames, double wallSeconds) {
  Observe();
  sd::SceneObject* player = RunCharacter();
  if (!player) return {};
  auto* collect = player->GetComponent<runner::Collect>();
  auto* transitions = sd::FindObjectOfType<runner::TransitionTrigger>();
  auto* spawner = runner::SegmentSpawner::Instance;
  char fps[32];
  std::snprintf(fps, sizeof fps, "%.0f", wallSeconds > 0 ? frames / wallSeconds : 0.0);
  // transitionIndex counts from zero, so index 0 prints part=1, as does a scene without
  // transitions.
  return "summary: part=" + std::to_string(transitions ? transitions->transitionIndex + 1 : 1) +
         " coins=" + std::to_string(collect ? collect->coins : 0) +
         " letters=" + std::to_string(collect ? collect->specialCoins : 0) +
         " kills=" + std::to_string(collect ? collect->kills : 0) +
         " segments=" + std::to_string(spawner ? spawner->segmentsPlaced() : 0) +
         " alive=" + (Alive(*player) ? "yes" : "no") + " result=" + result_ +
         " song=" + std::to_string(songSeconds_) + " frames=" + std::to_string(frames) +
         " fps=" + fps;
}

}  // namespace game
