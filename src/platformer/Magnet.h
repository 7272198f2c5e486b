// The coin magnet: while it works (a period started by a magnet pickup), every coin inside its
// trigger, which travels with the character, gets one more pull toward the character per physics
// step. The icon shows while it works.
// Depends on: presentation Star.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class Magnet : public sd::Behaviour {
 public:
  static inline Magnet* Instance = nullptr;
  sd::Ref<sd::SceneObject> icon;
  bool isWorking = false;

  void ActiveMagnet(float timeUse);

  static void Describe(sd::TypeInfo<Magnet>& t);

  void Awake() override;
  void OnDestroy() override;
  void OnTriggerStay(sd::Collider& other) override;

 private:
  sd::Routine Period(float timeUse);
};

}  // namespace platformer
