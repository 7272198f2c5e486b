// The castle's fireball: position flight, burst and shake.
#include "hazards/FireBall.h"

#include "platform/core/Reflection.h"

#include "hazards/SpawnTemplate.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "runner/AudioPlayer.h"

namespace hazards {

// Moves a shell in a straight line towards Target each frame and ends it on contact.
// OnCollisionEnter picks the kind of burst from what was hit, and Burst plays the effect and
// sound, optionally shakes the camera, and destroys the object. Whoever spawns the shell has to
// set Target, since until then Update leaves it where it is. Missing effect, audio player or shake
// is logged and skipped, so the shell still goes away.
void FireBall::Describe(sd::TypeInfo<FireBall>& t) {
  t.Field("blastEffect", &FireBall::blastEffect)
      .Field("shakeIntensity", &FireBall::shakeIntensity)
      .Field("shakeTime", &FireBall::shakeTime)
      .Field("blastSoundEffect", &FireBall::blastSoundEffect)
      .Field("blastVolume", &FireBall::blastVolume)
      .Field("blastClipPitch", &FireBall::blastClipPitch)
      .Field("Target", &FireBall::Target)
      .Field("Speed", &FireBall::Speed)
      .Field("CameraShake", &FireBall::CameraShake)
      .Method("PlayBlast", &FireBall::PlayBlast)
      .Method("PlayCameraShake", &FireBall::PlayCameraShake);
}

void FireBall::Update() {
  if (Target == NO_TARGET) return;
  const sd::Vec3 here = transform().position();
  // Both ends of the move have z 0, so a shell spawned at another depth is put on the z 0 plane by
  // its first move. With Speed 5 and a frame of 0.02 s the step is 0.1 units. Reaching Target does
  // not burst the shell; only a contact does.
  const sd::Vec3 target{Target.x, Target.y, 0};
  transform().SetPosition(
      sd::Vec3::MoveTowards({here.x, here.y, 0}, target, Speed * sd::Time::deltaTime()));
}

void FireBall::OnCollisionEnter(const sd::Collision& collision) {
  // Two contacts in one physics step must not burst the same shell twice.
  if (gameObject().destroyPending()) return;
  const sd::SceneObject& other = collision.gameObject();
  // The tag is tested before the layer, so a character that stood on the "Foreground" layer would
  // still burst the shell without a shake. Contacts with anything else leave it flying.
  if (other.CompareTag("Player")) {
    Burst(false);
  } else if (other.layer == sd::Layers::NameToLayer("Foreground")) {
    Burst(true);
  }
}

void FireBall::Burst(bool withShake) {
  PlayBlast();
  if (withShake) PlayCameraShake();
  // Destruction comes last because PlayBlast reads this object's position to place the effect.
  sd::Destroy(&gameObject());
}

void FireBall::PlayBlast() {
  if (blastEffect) {
    SpawnWithTemplateRotation(*blastEffect, transform().position());
  } else {
    sd::Log::Warning("FireBall: no blastEffect set; burst shown without an effect");
  }
  if (!runner::AudioPlayer::instance) {
    sd::Log::Warning("FireBall: no AudioPlayer in the scene; burst sound skipped");
    return;
  }
  runner::AudioPlayer::instance->Play(blastSoundEffect, blastVolume, blastClipPitch);
}

void FireBall::PlayCameraShake() {
  if (!CameraShake) {
    sd::Log::Warning("FireBall: no CameraShake set; ground hit without a shake");
    return;
  }
  CameraShake->ShakeCamera(shakeIntensity, shakeTime);
}

}  // namespace hazards
