// Throw effect.
#include "platformer/DartChooseUiFx.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/EarthquakeShake.h"
#include "platformer/DartButtonManager.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Plays one dart throw from launch to removal. Hit schedules the object's destruction, and the
// OnDisable that comes with it tells DartButtonManager to run the queued actions.
constexpr float kVolume = 0.6f;
}  // namespace

void DartChooseUiFx::Describe(sd::TypeInfo<DartChooseUiFx>& t) {
  t.Field("callFunctionDelay", &DartChooseUiFx::callFunctionDelay)
      .Field("hitFX", &DartChooseUiFx::hitFX)
      .Field("startSound", &DartChooseUiFx::startSound)
      .Field("hitSound", &DartChooseUiFx::hitSound)
      .Method("Hit", &DartChooseUiFx::Hit);
}

void DartChooseUiFx::Start() {
  SoundManager::PlaySfx(startSound, kVolume);
}

void DartChooseUiFx::Hit() {
  SoundManager::PlaySfx(hitSound, kVolume);
  if (hitFX) sd::Instantiate(*hitFX, transform().position());
  sd::EarthquakeShake::Play(0.1f, 60, 1);
  // The delay keeps the effect alive briefly, so with the default 0.15 seconds the burst is seen
  // before the button's action runs.
  sd::Destroy(&gameObject(), callFunctionDelay);
}

void DartChooseUiFx::OnDisable() {
  if (!started()) return;  // a copy being made switched off, not an effect going away
  if (DartButtonManager::Instance) DartButtonManager::Instance->CallButtonAction();
  // An effect that was merely switched off, even before Hit, is finished too: its turn has been
  // handed back, so it must not be used again.
  sd::Destroy(&gameObject());
}

}  // namespace platformer
