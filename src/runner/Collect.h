// The runner character's pickup sensor and the run's tallies: gold coins, special letter coins
// and kills. It also passes the streaming trigger of each segment on to the SegmentSpawner.
// Nothing here is persisted; the tallies live for one load of the run scene.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace runner {

class Collect : public sd::Behaviour {
 public:
  // The current run's collector; set at start without a check for an earlier one.
  static inline Collect* Instance = nullptr;

  sd::Ref<sd::Text> coinText;                            // the run's coin counter
  sd::Ref<sd::ParticleEffect> coinCollectEffect;         // moved to each gold coin and played
  sd::Ref<sd::ParticleEffect> specialCoinCollectEffect;  // moved to each special coin
  std::shared_ptr<sd::AudioClip> coinCollectSound;
  float coinCollectSoundVolume = 1;
  std::shared_ptr<sd::AudioClip> specialCoinCollectSound;
  float specialCoinCollectSoundVolume = 1;
  int coins = 0;           // gold coins taken in this run
  int specialCoins = 0;    // special letter coins taken in this run (0 to 5)
  int kills = 0;           // enemies killed in this run
  bool canCollect = true;  // while false every trigger contact is ignored

  void StopCollecting();
  void StartCollecting();
  void IncreaseKillCount();

  static void Describe(sd::TypeInfo<Collect>& t);

  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  void TakeGoldCoin(sd::SceneObject& coin);
  void TakeSpecialCoin(sd::SceneObject& coin);
  void RequestNextSegment(sd::SceneObject& trigger);
};

}  // namespace runner
