// Shows one of three effect variants placed in the scene and hides the other two.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "presentation/EffectType.h"

namespace presentation {

class EffectChoose : public sd::Behaviour {
 public:
  EffectType effectType = EffectType::Effect1;
  sd::Ref<sd::SceneObject> FX1;
  sd::Ref<sd::SceneObject> FX2;
  sd::Ref<sd::SceneObject> FX3;

  static void Describe(sd::TypeInfo<EffectChoose>& t);
  void Start() override;
};

}  // namespace presentation
