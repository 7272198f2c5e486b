// Pickups and run tallies of the runner character.
#include "runner/Collect.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "runner/AudioPlayer.h"
#include "runner/KelvoCoinsView.h"
#include "runner/SegmentSpawner.h"

namespace runner {

namespace {

// OnTriggerEnter sorts contacts by tag: coins give sound and effect, are destroyed and counted,
// while a segment trigger is passed on to SegmentSpawner. canCollect gates that whole path, but
// not IncreaseKillCount, which other code can reach through the static Instance. Sounds, effects
// and displays are optional, so the tallies stay right without them.
void PlaySound(const std::shared_ptr<sd::AudioClip>& clip, float volume) {
  if (AudioPlayer::instance) AudioPlayer::instance->Play(clip, volume, 1);
}

void PlayEffectAt(sd::ParticleEffect* effect, sd::Vec3 position) {
  // An effect not set in the scene is skipped silently; the pickup still counts.
  if (!effect) return;
  effect->transform().SetPosition(position);
  effect->Play();
}

}  // namespace

void Collect::Describe(sd::TypeInfo<Collect>& t) {
  t.Field("coinText", &Collect::coinText)
      .Field("coinCollectEffect", &Collect::coinCollectEffect)
      .Field("specialCoinCollectEffect", &Collect::specialCoinCollectEffect)
      .Field("coinCollectSound", &Collect::coinCollectSound)
      .Field("coinCollectSoundVolume", &Collect::coinCollectSoundVolume)
      .Field("specialCoinCollectSound", &Collect::specialCoinCollectSound)
      .Field("specialCoinCollectSoundVolume", &Collect::specialCoinCollectSoundVolume)
      .Field("coins", &Collect::coins)
      .Field("specialCoins", &Collect::specialCoins)
      .Field("kills", &Collect::kills)
      .Field("canCollect", &Collect::canCollect)
      .Method("StopCollecting", &Collect::StopCollecting)
      .Method("StartCollecting", &Collect::StartCollecting)
      .Method("IncreaseKillCount", &Collect::IncreaseKillCount);
}

void Collect::Start() {
  Instance = this;
}

void Collect::OnDestroy() {
  // Enemies reach the tally through Instance; it must not outlive the run scene.
  if (Instance == this) Instance = nullptr;
}

void Collect::StopCollecting() {
  canCollect = false;
}

void Collect::StartCollecting() {
  canCollect = true;
}

void Collect::IncreaseKillCount() {
  // Kills count even while collecting is stopped, since canCollect is not tested here.
  ++kills;
}

void Collect::OnTriggerEnter(sd::Collider& other) {
  if (!canCollect) return;
  sd::SceneObject& touched = other.gameObject();
  // Taken already (the character's other collider touched it too): it goes at the end of the frame.
  if (touched.destroyPending()) return;
  // One object has one tag, so at most one of the three applies.
  if (touched.CompareTag("Coin Gold")) TakeGoldCoin(touched);
  if (touched.CompareTag("Coin Special")) TakeSpecialCoin(touched);
  if (touched.CompareTag("NextSegmentTrigger")) RequestNextSegment(touched);
}

void Collect::TakeGoldCoin(sd::SceneObject& coin) {
  PlaySound(coinCollectSound, coinCollectSoundVolume);
  const sd::Vec3 at = coin.transform().position();
  // The effect is placed in the plane z = 0 whatever the coin's depth: a coin at (3, 2, 5) plays
  // it at (3, 2, 0).
  PlayEffectAt(coinCollectEffect.get(), {at.x, at.y, 0});
  // Marks the coin as pending, which makes OnTriggerEnter turn away a second contact in the same
  // frame, so one coin adds one to the tally.
  sd::Destroy(&coin);
  ++coins;
  if (coinText) coinText->text = std::to_string(coins);
}

void Collect::TakeSpecialCoin(sd::SceneObject& coin) {
  PlaySound(specialCoinCollectSound, specialCoinCollectSoundVolume);
  const sd::Vec3 at = coin.transform().position();
  // Half a unit below the coin: one at y = 2 plays the effect at y = 1.5.
  PlayEffectAt(specialCoinCollectEffect.get(), {at.x, at.y - 0.5f, 0});
  // The name is copied while the coin is certainly alive, because it is needed after the Destroy
  // call.
  const std::string letterName = coin.name;
  sd::Destroy(&coin);
  ++specialCoins;
  // The object's name tells the view which letter to light, so renaming a special coin in the
  // scene affects this display. Without a view the coin is still counted.
  if (auto* view = sd::FindObjectOfType<KelvoCoinsView>()) view->LightUpCoinUI(letterName);
}

void Collect::RequestNextSegment(sd::SceneObject& trigger) {
  if (!SegmentSpawner::Instance) {
    sd::Log::Warning("Collect: a segment trigger was reached but the scene has no SegmentSpawner");
    return;
  }
  // The spawner receives the transform of the trigger that was touched, not the character's.
  SegmentSpawner::Instance->SpawnNextSegment(trigger.transform());
}

}  // namespace runner
