// The runner character's laser shot.
#include "hazards/PlayerAttack.h"

#include "platform/core/Reflection.h"

#include "hazards/Laser.h"
#include "hazards/SpawnTemplate.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "runner/AudioPlayer.h"
#include "runner/PlayerHealth.h"

namespace hazards {

// Fires the character's laser on a key press or an outside call to Shoot. Shoot first checks that
// the character lives and that the required references are set, then plays the animation, flash
// and sound, and last spawns the shot and hands it its speed. The muzzle flash is more than
// decoration: its position is where the shot starts.
void PlayerAttack::Describe(sd::TypeInfo<PlayerAttack>& t) {
  t.Field("laser", &PlayerAttack::laser)
      .Field("laserShootEffect", &PlayerAttack::laserShootEffect)
      .Field("laserShootSound", &PlayerAttack::laserShootSound)
      .Field("animator", &PlayerAttack::animator)
      .Field("laserShootVolume", &PlayerAttack::laserShootVolume)
      .Field("laserShootPitch", &PlayerAttack::laserShootPitch)
      .Field("moveSpeed", &PlayerAttack::moveSpeed)
      .Method("Shoot", &PlayerAttack::Shoot);
}

void PlayerAttack::Update() {
  // GetKeyDown answers on the press and not while the key is held, so one press gives one shot.
  // There is no cooldown between presses.
  if (sd::Input::GetKeyDown(SHOOT_KEY)) Shoot();
}

void PlayerAttack::Shoot() {
  if (CharacterIsDead()) return;
  // PlayShotFeedback and SpawnShot use both references without testing them again, so this check
  // must stay ahead of them. The animator is optional and is tested where it is used.
  if (!laser || !laserShootEffect) {
    sd::Log::Error("PlayerAttack: laser and laserShootEffect must be set; no shot");
    return;
  }
  PlayShotFeedback();
  SpawnShot();
}

bool PlayerAttack::CharacterIsDead() const {
  const auto* health = GetComponentInParent<runner::PlayerHealth>();
  // With no PlayerHealth on this object or above it the character counts as alive and can shoot.
  return health && health->IsDead;
}

void PlayerAttack::PlayShotFeedback() {
  if (animator) animator->SetTrigger("attack");
  laserShootEffect->Play();
  if (!runner::AudioPlayer::instance) {
    sd::Log::Warning("PlayerAttack: no AudioPlayer in the scene; shot sound skipped");
    return;
  }
  runner::AudioPlayer::instance->Play(laserShootSound, laserShootVolume, laserShootPitch);
}

void PlayerAttack::SpawnShot() {
  const sd::Vec3 muzzle = laserShootEffect->transform().position();
  // The flash's depth is dropped so that the shot flies on the z 0 plane.
  sd::SceneObject* shot = SpawnWithTemplateRotation(*laser, {muzzle.x, muzzle.y, 0});
  Laser* flight = shot ? shot->GetComponent<Laser>() : nullptr;
  if (!flight) {
    sd::Log::Error("PlayerAttack: the laser template has no Laser; the shot does not fly");
    return;
  }
  // The shot reads Speed at each physics step, so setting it right after the spawn replaces the
  // template's own value.
  flight->Speed = moveSpeed;
}

}  // namespace hazards
