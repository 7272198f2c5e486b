// Creates one of three effect templates at its object and keeps it there: as a child, or by a
// follower of its object (or of a chosen target); optionally removes itself after a while.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "presentation/EffectType.h"

namespace presentation {

class EffectChooseHelper : public sd::Behaviour {
 public:
  bool setFxAsChild = false;
  sd::Ref<sd::Transform> followTarget;  // own object when unset
  float autoDestroy = 0;                // seconds; 0 keeps it
  EffectType effectChoose = EffectType::Effect1;
  sd::Ref<sd::SceneObject> Effect1;
  sd::Ref<sd::SceneObject> Effect2;
  sd::Ref<sd::SceneObject> Effect3;
  bool scaleWithPlayer = false;

  static void Describe(sd::TypeInfo<EffectChooseHelper>& t);
  void Start() override;

 private:
  const sd::SceneObject* Chosen() const;
  void MirrorWithPlayer(sd::SceneObject& copy) const;
  sd::Routine RemoveLater();
};

}  // namespace presentation
