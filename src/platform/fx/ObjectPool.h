// Reuse of object instances: hands out the next pooled instance of an object template, active or
// inactive. An instance whose own active switch is off counts as returned; when none is free the
// pool makes another copy of the template. Instances are ordinary root objects of the active
// scene and go with it.
//
//   SceneObject& dart = ObjectPool::GetNextObject(*dartTemplate, false);
//   dart.transform().SetPosition(p);
//   dart.SetActive(true);
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/SceneObject.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class ObjectPool : public Behaviour {
 public:
  // The component form: a pool for one template, optionally filled when it starts.
  Ref<SceneObject> objectTemplate;  // set in the scene
  int preloadCount = 0;             // inactive instances made at start

  // A free instance of the template, made active or left inactive as asked. An instance handed
  // out inactive is not handed out again in the same frame, so that a caller may take several
  // before activating them.
  static SceneObject& GetNextObject(const SceneObject& objectTemplate, bool activate = true);
  // Makes inactive instances until the pool holds at least count.
  static void Preload(const SceneObject& objectTemplate, int count);
  // Instances of the template that still exist, free or in use.
  static int InstanceCount(const SceneObject& objectTemplate);

  // GetNextObject for this component's template; null, with an error line, without one.
  SceneObject* GetNext(bool activate = true);

  void Start() override;

  static void Describe(TypeInfo<ObjectPool>& t);
};

}  // namespace sd
