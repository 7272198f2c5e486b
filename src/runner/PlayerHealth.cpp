// Hits, lives, death and revival of the runner character.
#include "runner/PlayerHealth.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "online/BackendManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEffect.h"
#include "runner/AdManager.h"
#include "runner/AudioPlayer.h"
#include "runner/Collect.h"
#include "runner/DifficultyManager.h"
#include "runner/HealthView.h"
#include "runner/LoseScreen.h"
#include "runner/PlayerMovement.h"
#include "runner/TransitionTrigger.h"

namespace runner {

namespace {

// Takes the character from an enemy contact to a lost life, a death or a revival. A hit hides a
// heart and, with a life left, holds the character still until the ad manager's answer reaches
// ProvideReward: yes spends the life and starts the blink, no leads to Die. Die stops the
// character, submits the coins and schedules the lose panel, while Revive glides the character
// back and lets it run again. IsDead, held_ and extraLivesValue are shared by these paths and
// decide which contacts and answers still count.
constexpr float kBlinkStepSeconds = 0.2f;
constexpr float kDeathEffectSeconds = 0.5f;
constexpr float kHideSpritesDelay = 1.0f;
constexpr float kLosePanelDelay = 0.5f;
constexpr float kReviveDelay = 1.0f;
// The glide covers a share of the remaining way per frame and may only approach its goal, so being
// this near counts as arrived.
constexpr float kReviveArrivalDistance = 0.05f;
constexpr float kReviveSettleSeconds = 0.2f;

const sd::Color32 kOpaqueRed{255, 0, 0, 255};
const sd::Color32 kBlinkRed{255, 0, 0, 122};
const sd::Color32 kBlinkWhite{255, 255, 255, 122};

// Switches collisions between the character's layer and the named layers off (ignore) or on.
void IgnorePlayerCollisions(std::initializer_list<const char*> layers, bool ignore) {
  const int player = sd::Layers::NameToLayer("Player");
  for (const char* name : layers) {
    const int other = sd::Layers::NameToLayer(name);
    // A negative number marks an undefined layer; that name is skipped and the others are still
    // switched.
    if (player < 0 || other < 0) {
      sd::Log::Warning(std::string("PlayerHealth: layer \"Player\" or \"") + name +
                       "\" is not defined; its collisions stay as they are");
      continue;
    }
    sd::Physics::IgnoreLayerCollision(player, other, ignore);
  }
}

void ReduceHealthView() {
  if (auto* view = sd::FindObjectOfType<HealthView>())
    view->ReduceHealth();
  else
    sd::Log::Warning("PlayerHealth: no HealthView in the scene; no heart hidden");
}

void SetBehaviourEnabled(sd::Behaviour* behaviour, bool on) {
  if (behaviour) behaviour->SetEnabled(on);
}

}  // namespace

void PlayerHealth::Describe(sd::TypeInfo<PlayerHealth>& t) {
  t.Field("animator", &PlayerHealth::animator)
      .Field("loseScreen", &PlayerHealth::loseScreen)
      .Field("bodyCollider", &PlayerHealth::bodyCollider)
      .Field("feetCollider", &PlayerHealth::feetCollider)
      .Field("bodySpriteRenderer", &PlayerHealth::bodySpriteRenderer)
      .Field("whatIsEnemy", &PlayerHealth::whatIsEnemy)
      .Field("tokenCollectionTracker", &PlayerHealth::tokenCollectionTracker)
      .Field("movingSpeed", &PlayerHealth::movingSpeed)
      .Field("extraLives", &PlayerHealth::extraLives)
      .Field("invulnerableDurationSeconds", &PlayerHealth::invulnerableDurationSeconds)
      .Field("deathEffect", &PlayerHealth::deathEffect)
      .Field("deathTimeScale", &PlayerHealth::deathTimeScale)
      .Field("mainSongAudioSource", &PlayerHealth::mainSongAudioSource)
      .Field("deathSound", &PlayerHealth::deathSound)
      .Field("pauseButton", &PlayerHealth::pauseButton)
      .Field("songVolumeDecreaseOnDeathSpeed", &PlayerHealth::songVolumeDecreaseOnDeathSpeed)
      .Field("canDie", &PlayerHealth::canDie)
      .Field("onPlayerKilled", &PlayerHealth::onPlayerKilled)
      .Method("ProvideReward", &PlayerHealth::ProvideReward)
      .Method("IncreaseLife", &PlayerHealth::IncreaseLife)
      .Method("Revive", &PlayerHealth::Revive)
      .Method("HidePlayerSpriteRenderer", &PlayerHealth::HidePlayerSpriteRenderer)
      .Method("ShowLosePanel", &PlayerHealth::ShowLosePanel);
}

void PlayerHealth::Start() {
  // extraLives stays untouched as the ceiling for IncreaseLife; extraLivesValue is the count that
  // hits and rewards change.
  extraLivesValue = extraLives;
}

// ---- Contacts and the hold ----------------------------------------------------------------

void PlayerHealth::OnCollisionEnter(const sd::Collision& collision) {
  if (!canDie || IsDead || !collision.collider) return;
  const int layer = collision.gameObject().layer;
  // Emptying the lives makes Hit take its death branch, even while an offer is open. The pit's
  // layer must also be in whatIsEnemy, or Hit is not called at all.
  if (layer == sd::Layers::NameToLayer("Pit")) extraLivesValue = 0;
  if (whatIsEnemy.Contains(layer)) Hit();
}

void PlayerHealth::Hit() {
  // The open offer already answers for this life: a second hit meanwhile costs no second heart
  // and opens no second offer. A pit (no life left) still kills.
  if (held_ && extraLivesValue > 0) return;
  ReduceHealthView();
  // With one life left, a hit opens the offer and a yes brings the count to 0; the next hit then
  // kills without an offer.
  if (extraLivesValue <= 0) {
    Die();
    return;
  }
  if (!AdManager::Instance) {
    sd::Log::Warning("PlayerHealth: no AdManager; no continue offer, the character dies");
    Die();
    return;
  }
  // Held before the offer is requested, so that even an immediate answer finds something for
  // Release to undo.
  Hold();
  // The answer may come after the character is gone, so the callback tests this reference first.
  sd::Ref<PlayerHealth> self = this;
  AdManager::Instance->AttemptShowRewardedAd([self](bool status) {
    if (self) self->ProvideReward(status);
  });
}

void PlayerHealth::Hold() {
  held_ = true;
  IgnorePlayerCollisions({"Enemy", "Enemy Objects"}, true);
  SetBehaviourEnabled(GetComponent<PlayerMovement>(), false);
  if (auto* rb = GetComponent<sd::PhysicsBody>()) {
    rb->SetSimulated(false);
    // Cleared so that the old motion does not carry on once Release has the body simulated again.
    rb->SetVelocity({0, 0});
  }
  SetBehaviourEnabled(animator.get(), false);
}

void PlayerHealth::Release() {
  held_ = false;
  auto* movement = GetComponent<PlayerMovement>();
  // While the pause has the character frozen, its Continue gives body and animation back.
  if (!movement || !movement->IsFrozen()) {
    SetBehaviourEnabled(animator.get(), true);
    if (auto* rb = GetComponent<sd::PhysicsBody>()) rb->SetSimulated(true);
  }
  // Enabled even during a pause, because the freeze is a separate state that Release leaves alone.
  SetBehaviourEnabled(movement, true);
  // Both outcomes in ProvideReward start from normal collisions; the blink switches them off again
  // for its own time.
  IgnorePlayerCollisions({"Enemy", "Enemy Objects"}, false);
}

void PlayerHealth::ProvideReward(bool status) {
  // An offer still open when the character died (a pit meanwhile) has nothing left to decide.
  if (IsDead) {
    // Die does not call Release, so the collisions that Hold switched off are given back here,
    // while body and movement stay stopped.
    if (held_) IgnorePlayerCollisions({"Enemy", "Enemy Objects"}, false);
    held_ = false;
    return;
  }
  // Must come before the outcome: after Die, it would switch the body's simulation on again.
  Release();
  if (!status) {
    Die();
    return;
  }
  // Only the count goes down here, since Hit has already hidden the heart.
  --extraLivesValue;
  StartRoutine(InvulnerableBlink());
}

sd::Routine PlayerHealth::InvulnerableBlink() {
  if (bodySpriteRenderer) bodySpriteRenderer->color = kOpaqueRed;
  // The same three layers must be named again at the end, or one of them would stay without
  // collisions.
  IgnorePlayerCollisions({"Enemy", "Enemy Objects", "Enemy Fire"}, true);
  // Time is counted in whole passes of 0.4 seconds, so a duration of 1 runs three passes and lasts
  // about 1.2. A duration of zero or less runs none.
  for (float counter = 0; counter < invulnerableDurationSeconds;) {
    if (bodySpriteRenderer) bodySpriteRenderer->color = kBlinkRed;
    co_await sd::Seconds{kBlinkStepSeconds};
    if (bodySpriteRenderer) bodySpriteRenderer->color = kBlinkWhite;
    counter += kBlinkStepSeconds;
    co_await sd::Seconds{kBlinkStepSeconds};
    counter += kBlinkStepSeconds;
  }
  canDie = true;
  IgnorePlayerCollisions({"Enemy", "Enemy Objects", "Enemy Fire"}, false);
  if (bodySpriteRenderer) bodySpriteRenderer->color = sd::Color::White();
}

void PlayerHealth::IncreaseLife() {
  // At the ceiling both the count and the hearts stay as they are.
  if (extraLivesValue >= extraLives) return;
  ++extraLivesValue;
  if (auto* view = sd::FindObjectOfType<HealthView>())
    view->IncreaseHealth();
  else
    sd::Log::Warning("PlayerHealth: no HealthView in the scene; no heart shown");
}

// ---- Death ---------------------------------------------------------------------------------

void PlayerHealth::Die() {
  // A second death (a late "no reward" while already dead) would submit the run's coins twice.
  if (IsDead) return;
  // Set before the other steps, so that anything they trigger finds the character already dead and
  // cannot start a second death.
  IsDead = true;
  if (DifficultyManager::Instance)
    DifficultyManager::Instance->ResetOriginalTimeScale();
  else
    sd::Time::SetTimeScale(1);
  if (AudioPlayer::instance) AudioPlayer::instance->Play(deathSound, 1, 1);
  if (pauseButton) pauseButton->SetActive(false);
  if (auto* movement = GetComponent<PlayerMovement>()) movement->StopMovement();
  if (auto* collect = GetComponent<Collect>()) collect->StopCollecting();
  DisableBody();
  PlayDeathEffect();
  StartRoutine(SlowMotion());
  StartRoutine(FadeOutSong());
  if (animator) {
    // A run trigger still waiting is cleared first, so it cannot compete with the death animation.
    animator->ResetTrigger("run");
    animator->SetTrigger("dead");
  }
  onPlayerKilled.Invoke();
  CallLater("HidePlayerSpriteRenderer", kHideSpritesDelay, [this] { HidePlayerSpriteRenderer(); });
  SubmitCoins();
  // The delays decide the order, not the lines: the panel opens at 0.5, while the sprites are
  // hidden at 1.
  CallLater("ShowLosePanel", kLosePanelDelay, [this] { ShowLosePanel(); });
}

// Shared by death and revival; EndRevival switches the same three parts on again.
void PlayerHealth::DisableBody() {
  if (bodyCollider) bodyCollider->SetEnabled(false);
  if (feetCollider) feetCollider->SetEnabled(false);
  if (auto* rb = GetComponent<sd::PhysicsBody>()) rb->SetSimulated(false);
}

void PlayerHealth::PlayDeathEffect() {
  if (!deathEffect) return;
  sd::SceneObject* copy = sd::InstantiateTemplate(*deathEffect, transform().position());
  if (!copy) return;  // the template loader has logged why
  if (auto* effect = copy->GetComponentInChildren<sd::ParticleEffect>()) effect->Play();
  sd::Destroy(copy, kDeathEffectSeconds);
}

sd::Routine PlayerHealth::SlowMotion() {
  // The wait lets Die finish its own time scale change first. The slow scale then holds until
  // something else sets it, such as the lose panel's fade.
  co_await sd::NextFrame{};
  sd::Time::SetTimeScale(deathTimeScale);
}

sd::Routine PlayerHealth::FadeOutSong() {
  while (mainSongAudioSource && mainSongAudioSource->volume > 0) {
    co_await sd::NextFrame{};
    // The source may have gone during the wait, so it is tested again before its volume is
    // touched.
    if (!mainSongAudioSource) co_return;
    // The speed is volume per scaled second: at 0.5, full volume takes 2 scaled seconds, which
    // last longer in slow motion.
    mainSongAudioSource->volume -= sd::Time::deltaTime() * songVolumeDecreaseOnDeathSpeed;
  }
  if (mainSongAudioSource) mainSongAudioSource->Pause();
}

// Only renderers go off; the object itself stays active for the routines and delayed calls that
// Die started on it.
void PlayerHealth::HidePlayerSpriteRenderer() {
  if (bodySpriteRenderer) bodySpriteRenderer->SetEnabled(false);
  sd::Transform* pistol = transform().Find("Pistol");
  auto* sprite = pistol ? pistol->gameObject().GetComponent<sd::SpriteRenderer>() : nullptr;
  if (sprite) sprite->SetEnabled(false);
}

void PlayerHealth::ShowLosePanel() {
  if (loseScreen)
    loseScreen->SetActive(true);
  else
    sd::Log::Error("PlayerHealth: loseScreen is not set; no lose panel");
}

void PlayerHealth::SubmitCoins() {
  // Remembers whether the amount was taken from the allowance, which decides if a failure has
  // anything to give back.
  bool fromAllowance = false;
  const int amount = CoinsToSubmit(fromAllowance);
  if (amount <= 0) {
    sd::Log::Info("0 coins earned. Not updaing the leaderboard");
    return;
  }
  if (!online::BackendManager::Instance) {
    sd::Log::Warning("PlayerHealth: no BackendManager; the run's coins are not submitted");
    return;
  }
  sd::Ref<PlayerHealth> self = this;
  online::BackendManager::Instance->SendLeaderboard(
      amount, 0, [self, amount, fromAllowance](const sd::BackendError&) {
        // Needs no PlayerHealth object and runs before the test of self, so the allowance returns
        // even if the character is gone by then.
        if (fromAllowance) online::TokenCollectionTracker::GiveBack(amount);
        if (self) self->SubmissionFailed(amount, fromAllowance);
      });
}

// The coins did not reach the leaderboard; the allowance they took has been given back. A player
// whose login ended meanwhile is told so on the lose panel.
void PlayerHealth::SubmissionFailed(int amount, bool fromAllowance) {
  sd::Log::Warning("PlayerHealth: " + std::to_string(amount) + " coins were not submitted" +
                   (fromAllowance ? "; the allowance they took is given back" : ""));
  const sd::BackendClient* client = sd::BackendClient::Current();
  // A player who is still logged in gets no notice on the panel, only the log line above.
  if (client && client->IsClientLoggedIn()) return;
  auto* lose = loseScreen ? loseScreen->GetComponent<LoseScreen>() : nullptr;
  // LoseScreen's Start does not write the account text, so a notice set before the panel opens is
  // kept.
  if (lose) lose->ShowLoggedOutNotice();
}

int PlayerHealth::CoinsToSubmit(bool& fromAllowance) {
  const Collect* collect = GetComponent<Collect>();
  const int coins = collect ? collect->coins : 0;
  const sd::BackendClient* client = sd::BackendClient::Current();
  if (!client || !client->IsClientLoggedIn()) {
    sd::Log::Info("Client not logged in, not calling GetValidTokenNumber");
    // The full count is returned with fromAllowance still false, so a failed submission gives
    // nothing back.
    return coins;
  }
  if (!tokenCollectionTracker) {
    // Without the allowance nothing may be submitted: an uncapped amount would bypass it.
    sd::Log::Warning("PlayerHealth: tokenCollectionTracker is not set; nothing is submitted");
    return 0;
  }
  // From here the amount counts as taken from the allowance, and a failed submission has to return
  // it.
  fromAllowance = true;
  return tokenCollectionTracker->GetValidTokenNumber(coins);
}

// ---- Revival -------------------------------------------------------------------------------

void PlayerHealth::Revive() {
  StartRoutine(ReviveRoutine());
}

sd::Routine PlayerHealth::ReviveRoutine() {
  co_await sd::Seconds{kReviveDelay};
  // GlideTo moves by scaled time, so the slow motion of death has to end before it starts.
  sd::Time::SetTimeScale(1);
  auto* trigger = sd::FindObjectOfType<TransitionTrigger>();
  // Without a trigger there is no place to return to, and the character stays dead.
  if (!trigger) {
    sd::Log::Warning("PlayerHealth: no TransitionTrigger in the scene; revival stopped");
    co_return;
  }
  const sd::Vec3 destination = trigger->GetCurrentPartStartPosition();
  // Keeps physics and contacts from disturbing the glide, also when Revive is called without a
  // death before it.
  DisableBody();
  co_await GlideTo(destination);
  co_await sd::Seconds{kReviveSettleSeconds};
  EndRevival();
}

// The destination is taken by value because the routine goes on over many frames. Only x and y
// count for arrival, though z is moved along with them.
sd::Routine PlayerHealth::GlideTo(sd::Vec3 destination) {
  auto remaining = [&] {
    const sd::Vec3 at = transform().position();
    const float dx = destination.x - at.x, dy = destination.y - at.y;
    return std::sqrt(dx * dx + dy * dy);
  };
  while (remaining() > kReviveArrivalDistance) {
    co_await sd::NextFrame{};
    // With movingSpeed 5 and a frame of 0.02, a tenth of the rest is covered: 10 units become 9,
    // then 8.1. The upper clamp keeps a long frame from overshooting.
    const float fraction = std::clamp(movingSpeed * sd::Time::deltaTime(), 0.0f, 1.0f);
    const sd::Vec3 at = transform().position();
    transform().SetPosition(at + (destination - at) * fraction);
  }
}

void PlayerHealth::EndRevival() {
  if (auto* rb = GetComponent<sd::PhysicsBody>()) rb->SetSimulated(true);
  if (bodyCollider) bodyCollider->SetEnabled(true);
  if (feetCollider) feetCollider->SetEnabled(true);
  // From here on enemy contacts count again and Die can run once more; body and colliders are
  // already back by then.
  IsDead = false;
  if (pauseButton) pauseButton->SetActive(true);
  if (auto* movement = GetComponent<PlayerMovement>()) movement->StartMovement();
  if (auto* collect = GetComponent<Collect>()) collect->StartCollecting();
  if (animator) {
    // A death trigger still waiting is cleared, so it cannot end the run animation set next.
    animator->ResetTrigger("dead");
    animator->SetBool("run", true);
  }
  if (auto* trigger = sd::FindObjectOfType<TransitionTrigger>())
    trigger->ResetPart();
  else
    sd::Log::Warning("PlayerHealth: no TransitionTrigger in the scene; the song is not reset");
  --extraLivesValue;
}

}  // namespace runner
