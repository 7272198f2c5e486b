// A small runner enemy's health and death.
#include "hazards/EnemyHealth.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ParticleEffect.h"
#include "runner/AudioPlayer.h"
#include "runner/Collect.h"

namespace hazards {

// Takes one point of health for each player laser that enters the enemy's trigger and removes the
// enemy when none is left. OnTriggerEnter does the counting and reports the kill, then hands over
// to DestroyEnemy for the effect, the sound and the removal. A caller that goes straight to
// DestroyEnemy skips the kill count.
void EnemyHealth::Describe(sd::TypeInfo<EnemyHealth>& t) {
  t.Field("health", &EnemyHealth::health)
      .Field("hitEffect", &EnemyHealth::hitEffect)
      .Field("hitSound", &EnemyHealth::hitSound)
      .Field("hitSoundVolume", &EnemyHealth::hitSoundVolume)
      .Method("DestroyEnemy", &EnemyHealth::DestroyEnemy);
}

void EnemyHealth::OnTriggerEnter(sd::Collider& other) {
  // An enemy already on its way out (two shots, or a shot and a stomp, in one step) dies once.
  if (gameObject().destroyPending()) return;
  if (!other.CompareTag("Player Laser")) return;
  health -= 1;
  // With health 2 the first laser leaves 1 and returns here; the second leaves 0 and goes on to
  // the kill.
  if (health > 0) return;
  if (runner::Collect::Instance) {
    runner::Collect::Instance->IncreaseKillCount();
  } else {
    sd::Log::Warning("EnemyHealth: no Collect in the scene; kill not counted");
  }
  DestroyEnemy(&gameObject());
}

// Removes the object passed in, but takes the effect and sound from this component's own fields.
void EnemyHealth::DestroyEnemy(sd::SceneObject* enemy) {
  if (!enemy) {
    sd::Log::Warning("EnemyHealth: DestroyEnemy was asked for without an enemy");
    return;
  }
  PlayDeathEffect(*enemy);
  if (runner::AudioPlayer::instance) {
    runner::AudioPlayer::instance->Play(hitSound, hitSoundVolume, DEATH_SOUND_PITCH);
  } else {
    sd::Log::Warning("EnemyHealth: no AudioPlayer in the scene; death sound skipped");
  }
  sd::Destroy(enemy);
}

void EnemyHealth::PlayDeathEffect(const sd::SceneObject& enemy) {
  if (!hitEffect) {
    sd::Log::Warning("EnemyHealth: no hitEffect set; enemy removed without an effect");
    return;
  }
  const sd::Vec3 at = enemy.transform().position();
  // Made without the enemy as parent, so the effect is not removed along with it.
  sd::SceneObject* effect = sd::InstantiateTemplate(*hitEffect, {at.x, at.y - EFFECT_DROP, 0});
  if (!effect) return;
  if (auto* particles = effect->GetComponentInChildren<sd::ParticleEffect>()) particles->Play();
}

}  // namespace hazards
