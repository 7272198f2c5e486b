// What a hit costs the runner character. Each enemy or hazard contact hides a heart; with an
// extra life left the character is held and the continue offer opens (AdManager), whose outcome
// either spends the life (an invulnerable blink, then the run goes on) or kills. Without an extra
// life, or in a pit, the character dies at once. Death runs a fixed sequence ending in the coin
// submission and the lose panel. A revival routine puts the character back at the start of the
// current level part.
#pragma once

#include <memory>

#include "online/TokenCollectionTracker.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "runner/PlayerLifeStatus.h"

namespace runner {

class PlayerHealth : public sd::Behaviour, public PlayerLifeStatus {
 public:
  sd::Ref<sd::Animator> animator;
  sd::Ref<sd::SceneObject> loseScreen;  // shown at the end of the death sequence
  sd::Ref<sd::Collider> bodyCollider;   // both colliders are switched off while dead
  sd::Ref<sd::Collider> feetCollider;
  sd::Ref<sd::SpriteRenderer> bodySpriteRenderer;  // tinted while invulnerable, hidden after death
  sd::LayerMask whatIsEnemy;                       // layers whose contact counts as a hit
  sd::Ref<online::TokenCollectionTracker> tokenCollectionTracker;  // caps the coins submitted
  float movingSpeed = 2;    // revival glide: fraction of the remaining offset per scaled second
  int extraLives = 1;       // most extra lives
  int extraLivesValue = 1;  // extra lives left; extraLives at start
  float invulnerableDurationSeconds = 0;  // blink after a paid-for continue, scaled seconds
  std::shared_ptr<sd::ObjectTemplate> deathEffect;  // copied and played where the character dies
  float deathTimeScale = 0.5f;                      // global time scale of the death slow motion
  sd::Ref<sd::AudioSource> mainSongAudioSource;     // the run's song, faded out on death
  std::shared_ptr<sd::AudioClip> deathSound;
  sd::Ref<sd::SceneObject> pauseButton;         // hidden while dead
  float songVolumeDecreaseOnDeathSpeed = 0.5f;  // volume units per scaled second
  bool IsDead = false;                          // from death until a revival ends
  bool canDie = true;                           // while false every contact is ignored
  sd::SceneEvent onPlayerKilled;                // raised once per death

  // The continue offer's outcome: true spends an extra life and starts the blink, false kills.
  void ProvideReward(bool status);
  // One extra life back (up to extraLives) and one more heart shown.
  void IncreaseLife();
  // Starts the revival routine.
  void Revive();
  // Delayed calls of the death sequence.
  void HidePlayerSpriteRenderer();
  void ShowLosePanel();

  bool ReportsDead() const override { return IsDead; }
  bool ReportsHeld() const override { return held_; }

  static void Describe(sd::TypeInfo<PlayerHealth>& t);

  void Start() override;
  void OnCollisionEnter(const sd::Collision& collision) override;

 private:
  void Hit();
  void Hold();
  void Release();
  void Die();
  void DisableBody();
  void PlayDeathEffect();
  void SubmitCoins();
  int CoinsToSubmit(bool& fromAllowance);
  void SubmissionFailed(int amount, bool fromAllowance);
  sd::Routine InvulnerableBlink();
  sd::Routine SlowMotion();
  sd::Routine FadeOutSong();
  sd::Routine ReviveRoutine();
  sd::Routine GlideTo(sd::Vec3 destination);
  void EndRevival();

  bool held_ = false;  // the continue offer is open and holds the character
};

}  // namespace runner
