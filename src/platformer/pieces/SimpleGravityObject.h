// A loose object (a crate, a barrel) that falls by itself, slides to a stop, can be knocked about
// by hits and presses what it lands on (a pressure switch).
// Depends on: platformer Controller2D, ICanTakeDamage, IStandOnEvent, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"

namespace platformer {

class Controller2D;

class SimpleGravityObject : public sd::Behaviour, public ICanTakeDamage {
 public:
  std::shared_ptr<sd::AudioClip> soundHit;
  float gravity = 35;
  sd::Vec3 velocity;
  float velocityXSmoothing = 0;
  bool canBeHit = true;
  sd::Vec2 forceBeHit{2, 0};

  static void Describe(sd::TypeInfo<SimpleGravityObject>& t);
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void AddForce(sd::Vec2 force);
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;

 private:
  void PressWhatItStandsOn();

  sd::Ref<Controller2D> controller_;
};

}  // namespace platformer
