// Effect variant choice.
#include "presentation/EffectChoose.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"

namespace presentation {

// Applies the choice once, in Start, by switching each assigned object on or off. A later change
// of effectType leaves the objects as they are, and a reference left unset is skipped.
void EffectChoose::Describe(sd::TypeInfo<EffectChoose>& t) {
  t.Field("effectType", &EffectChoose::effectType)
      .Field("FX1", &EffectChoose::FX1)
      .Field("FX2", &EffectChoose::FX2)
      .Field("FX3", &EffectChoose::FX3);
}

void EffectChoose::Start() {
  if (FX1) FX1->SetActive(effectType == EffectType::Effect1);
  if (FX2) FX2->SetActive(effectType == EffectType::Effect2);
  if (FX3) FX3->SetActive(effectType == EffectType::Effect3);
}

}  // namespace presentation
