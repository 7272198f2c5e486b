// The castle of the siege: shooting with warnings, the damage schedule on the song, and the
// reset on the character's death.
#include "hazards/Castle.h"

#include "platform/core/Reflection.h"

#include "hazards/FireBall.h"
#include "hazards/SpawnTemplate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "runner/AudioPlayer.h"

namespace hazards {

// Runs the castle's side of the siege from two clocks: scaled game time paces the shots, and the
// song's position starts the damage series. Update only decides when something begins; the
// warning, the explosions and the wait for a revival are routines that run over many frames. They
// share canFire and counter with Update, and isAlive switches Update off altogether. The player's
// death comes in through the listener added in Start, which stops the routines, and RestartSiege
// then puts the shared state back to its beginning.
void Castle::Describe(sd::TypeInfo<Castle>& t) {
  t.Field("fireShootTemplate", &Castle::fireShootTemplate)
      .Field("shootIndicationEffectTemplate", &Castle::shootIndicationEffectTemplate)
      .Field("explosionTemplate", &Castle::explosionTemplate)
      .Field("explosionAudioClip", &Castle::explosionAudioClip)
      .Field("explosionClipVolume", &Castle::explosionClipVolume)
      .Field("explosionClipPitch", &Castle::explosionClipPitch)
      .Field("attackEverySeconds", &Castle::attackEverySeconds)
      .Field("fireBallSpeed", &Castle::fireBallSpeed)
      .Field("explosionTimes", &Castle::explosionTimes)
      .Field("explodeForSeconds", &Castle::explodeForSeconds)
      .Field("incomingShootIndicationTime", &Castle::incomingShootIndicationTime)
      .Field("firePoints", &Castle::firePoints)
      .Field("castleSprites", &Castle::castleSprites)
      .Field("shootExplosionEffect", &Castle::shootExplosionEffect)
      .Field("bgMusic", &Castle::bgMusic)
      .Field("boss2Manager", &Castle::boss2Manager)
      .Field("cameraShake", &Castle::cameraShake)
      .Field("counter", &Castle::counter)
      .Field("currentSprite", &Castle::currentSprite)
      .Field("currentExplosionTime", &Castle::currentExplosionTime)
      .Field("isAlive", &Castle::isAlive)
      .Field("canFire", &Castle::canFire)
      .Field("incomingShootIndication", &Castle::incomingShootIndication)
      .Method("RestoreCaslte", &Castle::RestoreCaslte);
}

void Castle::Awake() {
  if (boss2Manager) {
    boss2Manager->SetEnabled(true);
  } else {
    sd::Log::Warning("Castle: no boss2Manager set; the castle does not follow the character");
  }
}

void Castle::Start() {
  // Done before the early return below, so a scene without PlayerHealth still gets shots and
  // damage series.
  setupValid_ = CheckSetup();
  playerHealth_ = sd::FindObjectOfType<runner::PlayerHealth>();
  if (!playerHealth_) {
    sd::Log::Warning("Castle: no PlayerHealth in the scene; the castle does not reset on a death");
    return;
  }
  sd::Ref<Castle> self = this;  // the castle may go before the character
  playerHealth_->onPlayerKilled.AddListener([self] {
    if (self) self->RestoreCaslte();
  });
}

// Reports only the first problem found. Update stays idle unless this passes, which is why the
// routines and the schedule use the templates and bgMusic without testing them. Three explosion
// times need four sprites: index 0 for the whole castle and 1 to 3 for the state after each
// series.
bool Castle::CheckSetup() const {
  const char* problem = nullptr;
  if (!fireShootTemplate || !shootIndicationEffectTemplate || !explosionTemplate)
    problem = "fireShootTemplate, shootIndicationEffectTemplate and explosionTemplate must be set";
  else if (firePoints.empty())
    problem = "firePoints is empty";
  else if (explosionTimes.empty())
    problem = "explosionTimes is empty";
  else if (castleSprites.size() <= explosionTimes.size())
    problem = "castleSprites needs one more entry than explosionTimes";
  else if (!bgMusic)
    problem = "bgMusic is not set";
  if (!problem) return true;
  sd::Log::Error(std::string("Castle: ") + problem + "; the castle stays idle");
  return false;
}

void Castle::Update() {
  if (!isAlive || !setupValid_) return;
  UpdateShooting();
  UpdateDamageSchedule();
}

void Castle::UpdateShooting() {
  // The counter goes back to 0 after the shot, not at the warning, so an attackEverySeconds of 4
  // and a warning of 1 s put shots about 5 s apart. While canFire is false the counter runs on, so
  // a warning can follow as soon as it is true again.
  if (counter >= attackEverySeconds && canFire) {
    canFire = false;
    StartRoutine(ShowIncomingShootIndication());
  } else {
    counter += sd::Time::deltaTime();
  }
}

void Castle::UpdateDamageSchedule() {
  const int count = static_cast<int>(explosionTimes.size());
  if (currentExplosionTime >= count) return;
  if (bgMusic->time() < explosionTimes[currentExplosionTime]) return;
  // Advanced right away so that the next frame does not start the same series again. If the song
  // has jumped past two entries, the second one starts a frame later.
  ++currentExplosionTime;
  damageCastleRoutine = StartRoutine(DamageCastle());
  // Update goes idle from here, but the routine just started still runs to its end and shows the
  // last damage state.
  if (currentExplosionTime >= count) isAlive = false;
}

sd::Routine Castle::ShowIncomingShootIndication() {
  sd::Ref<sd::Transform> point = RandomFirePoint();
  if (!point) {
    sd::Log::Warning("Castle: a firing point is gone; shot skipped");
    // A skipped shot must release canFire too, or it would go on blocking the next warning.
    counter = 0;
    canFire = true;
    co_return;
  }
  sd::Ref<sd::SceneObject> warning = sd::InstantiateTemplate(
      *shootIndicationEffectTemplate, point->position(), sd::Vec3{}, &transform());
  for (;;) {
    co_await sd::NextFrame{};
    if (incomingShootIndication >= incomingShootIndicationTime) break;
    incomingShootIndication += sd::Time::deltaTime();
  }
  incomingShootIndication = 0;
  if (warning) sd::Destroy(warning.get());
  // The point is tested and read again after the wait, because it may have moved or gone since the
  // warning appeared.
  if (point) Shoot(point->position().xy());
  counter = 0;
  canFire = true;
}

void Castle::Shoot(sd::Vec2 randomLocation) {
  if (!fireShootTemplate) {
    sd::Log::Error("Castle: no fireShootTemplate set; shot skipped");
    return;
  }
  if (runner::AudioPlayer::instance) {
    runner::AudioPlayer::instance->Play(explosionAudioClip, explosionClipVolume,
                                        explosionClipPitch);
  } else {
    sd::Log::Warning("Castle: no AudioPlayer in the scene; shot sound skipped");
  }
  const sd::Vec3 at{randomLocation.x, randomLocation.y, 0};
  sd::SceneObject* shell = SpawnWithTemplateRotation(*fireShootTemplate, at);
  if (shootExplosionEffect) SpawnWithTemplateRotation(*shootExplosionEffect, at);
  FireBall* fireBall = shell ? shell->GetComponent<FireBall>() : nullptr;
  if (!fireBall) {
    sd::Log::Error("Castle: fireShootTemplate has no FireBall; the shell does not fly");
    return;
  }
  fireBall->Speed = fireBallSpeed;
  fireBall->Target = RandomTarget();
  fireBall->CameraShake = cameraShake;
}

sd::Routine Castle::DamageCastle() {
  canFire = false;
  const double end = sd::Time::timeAsDouble() + explodeForSeconds;
  while (sd::Time::timeAsDouble() < end) {
    if (sd::Transform* point = RandomFirePoint()) {
      const sd::Vec3 p = point->position();
      SpawnWithTemplateRotation(*explosionTemplate, {p.x + EXPLOSION_OFFSET_X, p.y, 0});
    }
    co_await sd::Seconds{EXPLOSION_INTERVAL};
    // With explodeForSeconds 5, explosions come at about 0, 1, 2, 3 and 4 s, and the checks after
    // 3, 4 and 5 s show the new picture. They all pick the same one, since currentSprite goes up
    // only after the loop.
    if (sd::Time::timeAsDouble() > end - DAMAGE_LOOK_SECONDS) ShowSprite(currentSprite + 1);
  }
  canFire = true;
  ++currentSprite;
}

// Stopping the routines also ends an earlier RestoreCastle that is still waiting, so a second
// death does not lead to two restarts.
void Castle::RestoreCaslte() {
  isAlive = false;
  canFire = false;
  // A warning on show stays where it is and keeps its elapsed time; only the routines stop.
  StopAllRoutines();
  SetFollowSmoothness(CATCH_UP_SMOOTHNESS);
  // Update does not count while isAlive is false, so this delay starts at the revival: with
  // attackEverySeconds 4, the first warning comes after about 7 s.
  counter = COUNTER_AFTER_RESET;
  currentSprite = 0;
  // A castle whose part is switched off (the siege is over) has no routine to wait in; it is
  // made whole at once, ready for whenever its part is switched on again.
  if (!isActiveAndEnabled()) {
    RestartSiege();
    return;
  }
  StartRoutine(RestoreCastle());
}

sd::Routine Castle::RestoreCastle() {
  // The wait also ends if PlayerHealth itself has gone.
  co_await sd::Until{[this] { return !playerHealth_ || !playerHealth_->IsDead; }};
  RestartSiege();
}

void Castle::RestartSiege() {
  ShowSprite(0);
  currentExplosionTime = 0;
  isAlive = true;
  canFire = true;
  SetFollowSmoothness(FOLLOW_SMOOTHNESS);
}

sd::Transform* Castle::RandomFirePoint() const {
  if (firePoints.empty()) return nullptr;
  return firePoints[sd::Random::Range(0, static_cast<int>(firePoints.size()))].get();
}

sd::Vec2 Castle::RandomTarget() const {
  sd::Camera* camera = sd::Camera::main();
  if (!camera) {
    sd::Log::Warning("Castle: no main camera; the fireball has no target");
    return FireBall::NO_TARGET;
  }
  const float r = sd::Random::Range(0.0f, TARGET_VIEW_RIGHT_MOST);
  return camera->ViewportToWorldPoint({r, TARGET_VIEW_HEIGHT});
}

void Castle::ShowSprite(int index) {
  auto* renderer = GetComponent<sd::SpriteRenderer>();
  if (!renderer) {
    sd::Log::Warning("Castle: no SpriteRenderer on the castle; damage state not shown");
    return;
  }
  // RestartSiege gets here even when CheckSetup has failed, so castleSprites may be empty.
  if (index < 0 || index >= static_cast<int>(castleSprites.size())) {
    sd::Log::Warning("Castle: no castle sprite " + std::to_string(index) + "; picture kept");
    return;
  }
  renderer->sprite = castleSprites[index];
}

void Castle::SetFollowSmoothness(float smoothness) {
  if (boss2Manager) boss2Manager->SetMoveSmoothness(smoothness);
}

}  // namespace hazards
