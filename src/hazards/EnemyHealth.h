// A small runner enemy's health: each laser shot (tag "Player Laser") takes one point; at 0 the
// kill is counted and the enemy bursts with its death effect and sound. A stomp (EnemyHit) uses
// DestroyEnemy directly and counts no kill.
// Depends on: platform core, data, render; runner/Collect, runner/AudioPlayer.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collider.h"

namespace hazards {

class EnemyHealth : public sd::Behaviour {
 public:
  static constexpr float DEATH_SOUND_PITCH = 0.8f;
  static constexpr float EFFECT_DROP = 0.35f;  // the death effect sits this far below the enemy

  float health = 3;                               // laser hits still needed
  std::shared_ptr<sd::ObjectTemplate> hitEffect;  // death effect, a particle effect
  std::shared_ptr<sd::AudioClip> hitSound;        // death sound
  float hitSoundVolume = 1;

  // Plays this component's death effect and sound at the enemy and destroys it.
  void DestroyEnemy(sd::SceneObject* enemy);

  static void Describe(sd::TypeInfo<EnemyHealth>& t);

  void OnTriggerEnter(sd::Collider& other) override;

 private:
  void PlayDeathEffect(const sd::SceneObject& enemy);
};

}  // namespace hazards
