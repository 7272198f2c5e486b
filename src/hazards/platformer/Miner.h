// A mine: it blinks between two pictures and explodes when hit, when a target comes near it (with
// autoCheckPlayer), or as soon as it becomes active (blowUpOnStart, or Init from a bomber). Its
// blast hurts, and can freeze, everything on its target layers within its radius, other mines
// included, shakes the camera and leaves its effects.
// Depends on: platform core/physics/render/fx, platformer ICanTakeDamage, SoundManager, the
// enemies' freeze interface.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/enemies/IExplosive.h"

namespace sd {
class Sprite;
class SpriteRenderer;
}  // namespace sd

namespace hazards {

class Miner : public sd::Behaviour,
              public platformer::ICanTakeDamage,
              public platformer::IExplosive {
 public:
  bool blowUpOnStart = false;          // explode as soon as the mine becomes active
  sd::Ref<sd::SpriteRenderer> sprite;  // the mine's picture, set in the scene
  bool blinking = true;                // alternate imageOn and imageOff
  std::shared_ptr<sd::Sprite> imageOn, imageOff;
  float delayOn = 0.8f;   // seconds shown off before switching on
  float delayOff = 0.2f;  // seconds shown on before switching off
  bool isImageOn = false;
  std::vector<sd::Ref<sd::SceneObject>> ExplosionFX;  // taken from the pool; empty entries skipped
  std::shared_ptr<sd::AudioClip> soundDestroy;
  bool autoCheckPlayer = false;  // explode when a target comes within checkRadius
  float checkRadius = 2;         // world units
  bool canMakeDamage = true;
  bool canFreezeEnemy = false;  // the blast also freezes what can be frozen
  int damageFromCenter = 100;   // dealt in full to each target in the blast, whatever its distance
  float radius = 5;             // blast radius, world units
  sd::LayerMask targetLayer;    // what the proximity check and the blast consider
  bool playEarthQuake = true;
  float _eqTime = 0.1f, _eqSpeed = 60, _eqSize = 1;  // the shake: seconds, jolts/s, world units

  // Sets the blast up; with blowUpImmediately the mine explodes during this call.
  void Init(bool blowUpImmediately, int damageMax, float damageRadius) override;
  void CheckingTargetInvoke();
  void UpdateImage();
  bool exploded() const { return exploded_; }

  // Any hit sets the mine off, except one from its own blast.
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

  static void Describe(sd::TypeInfo<Miner>& t);

  void Start() override;
  void OnEnable() override;

 private:
  void Explode();
  void SpawnExplosionEffects();
  void HitTargetsInBlast();

  bool exploded_ = false;  // a mine goes off once, even when the blasts of a chain reach it again
};

}  // namespace hazards
