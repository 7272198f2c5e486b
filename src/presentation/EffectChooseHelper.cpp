// Effect variant copy.
#include "presentation/EffectChooseHelper.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "presentation/FollowObject.h"

namespace presentation {

// Start picks a template, copies it at this object's position with the template's own rotation,
// mirrors it if asked, and then either parents the copy or gives it a FollowObject. The removal
// timer runs beside this and destroys this object, not the copy by name.
void EffectChooseHelper::Describe(sd::TypeInfo<EffectChooseHelper>& t) {
  t.Field("setFxAsChild", &EffectChooseHelper::setFxAsChild)
      .Field("followTarget", &EffectChooseHelper::followTarget)
      .Field("autoDestroy", &EffectChooseHelper::autoDestroy)
      .Field("effectChoose", &EffectChooseHelper::effectChoose)
      .Field("Effect1", &EffectChooseHelper::Effect1)
      .Field("Effect2", &EffectChooseHelper::Effect2)
      .Field("Effect3", &EffectChooseHelper::Effect3)
      .Field("scaleWithPlayer", &EffectChooseHelper::scaleWithPlayer);
}

void EffectChooseHelper::Start() {
  // Comes before the template check, so the object removes itself even when there is nothing to
  // create.
  if (autoDestroy != 0) StartRoutine(RemoveLater());
  const sd::SceneObject* chosen = Chosen();
  if (!chosen) return;
  sd::SceneObject& copy =
      sd::Instantiate(*chosen, transform().position(), chosen->transform().eulerAngles());
  copy.SetActive(true);  // a template kept switched off in the scene gives a live copy
  if (scaleWithPlayer) MirrorWithPlayer(copy);
  // As a child the copy moves with this object, and followTarget is not used.
  if (setFxAsChild) {
    copy.transform().SetParent(&transform());
    return;
  }
  // The target is set here because a FollowObject without one turns to the main camera in its
  // Start.
  copy.AddComponent<FollowObject>().target = followTarget ? followTarget.get() : &transform();
}

const sd::SceneObject* EffectChooseHelper::Chosen() const {
  switch (effectChoose) {
    case EffectType::Effect1:
      return Effect1.get();
    case EffectType::Effect2:
      return Effect2.get();
    case EffectType::Effect3:
      return Effect3.get();
  }
  // Reached only for a value outside the enum; Start then creates nothing.
  return nullptr;
}

// A character turned upside down (negative y scale) sees its effects mirrored to match.
void EffectChooseHelper::MirrorWithPlayer(sd::SceneObject& copy) const {
  const sd::SceneObject* character = sd::FindWithTag("Player");
  if (!character || character->transform().localScale().y >= 0) return;
  sd::Vec3 scale = copy.transform().localScale();
  // Together with the half turn about x below: scale (1, 1, 1) and angle 0 become (-1, 1, 1) and
  // 180.
  scale.x = -scale.x;
  copy.transform().SetLocalScale(scale);
  sd::Vec3 euler = copy.transform().localEulerAngles();
  euler.x += 180;
  copy.transform().SetLocalEulerAngles(euler);
}

sd::Routine EffectChooseHelper::RemoveLater() {
  co_await sd::Seconds{autoDestroy};
  sd::Destroy(&gameObject());
}

}  // namespace presentation
