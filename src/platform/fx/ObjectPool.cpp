// Object pool: one list of instances per template, searched for a free one before copying.
#include "platform/fx/ObjectPool.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace sd {

namespace {

struct Instance {
  Ref<SceneObject> object;
  int64_t handedOutInactiveFrame = -1;  // frame in which it was handed out inactive
};

struct Pool {
  Ref<SceneObject> objectTemplate;
  std::vector<Instance> instances;
};

// Refs throughout: templates and instances destroyed with their scene (or their engine) drop out.
std::vector<Pool>& Pools() {
  static std::vector<Pool> pools;
  return pools;
}

void Prune(Pool& pool) {
  auto& v = pool.instances;
  v.erase(std::remove_if(v.begin(), v.end(),
                         [](const Instance& i) { return !i.object || i.object->destroyPending(); }),
          v.end());
}

Pool& PoolFor(const SceneObject& objectTemplate) {
  auto& pools = Pools();
  pools.erase(
      std::remove_if(pools.begin(), pools.end(), [](const Pool& p) { return !p.objectTemplate; }),
      pools.end());
  for (Pool& p : pools)
    if (p.objectTemplate == &objectTemplate) {
      Prune(p);
      return p;
    }
  pools.push_back({const_cast<SceneObject*>(&objectTemplate), {}});
  return pools.back();
}

bool IsFree(const Instance& i) {
  return !i.object->activeSelf() && i.handedOutInactiveFrame != Time::frameCount();
}

int64_t ReservationFor(bool activate) {
  return activate ? -1 : Time::frameCount();
}

// Takes a free instance out of the free set, or returns null. Enable code of the instance may
// itself use the pool, so no reference into the pool outlives this call.
SceneObject* TakeFree(const SceneObject& objectTemplate, bool activate) {
  Pool& pool = PoolFor(objectTemplate);
  auto it = std::find_if(pool.instances.begin(), pool.instances.end(), IsFree);
  if (it == pool.instances.end()) return nullptr;
  it->handedOutInactiveFrame = ReservationFor(activate);
  return it->object.get();
}

// A new copy whose components hear Awake/OnEnable only once its active switch is as wanted, so an
// instance asked for inactive never runs its enable code before the caller has set it up.
SceneObject& MakeInstance(const SceneObject& objectTemplate, bool active, int64_t reservation) {
  Engine& engine = Engine::Get();
  engine.BeginBatch();
  SceneObject& copy = Instantiate(objectTemplate);
  copy.SetActive(active);
  PoolFor(objectTemplate).instances.push_back({&copy, reservation});
  engine.EndBatch();
  return copy;
}

}  // namespace

SceneObject& ObjectPool::GetNextObject(const SceneObject& objectTemplate, bool activate) {
  if (SceneObject* free = TakeFree(objectTemplate, activate)) {
    free->SetActive(activate);
    return *free;
  }
  return MakeInstance(objectTemplate, activate, ReservationFor(activate));
}

void ObjectPool::Preload(const SceneObject& objectTemplate, int count) {
  while (InstanceCount(objectTemplate) < count) MakeInstance(objectTemplate, false, -1);
}

int ObjectPool::InstanceCount(const SceneObject& objectTemplate) {
  return static_cast<int>(PoolFor(objectTemplate).instances.size());
}

SceneObject* ObjectPool::GetNext(bool activate) {
  if (!objectTemplate) {
    Log::Error("FX: ObjectPool on \"" + gameObject().name + "\" has no objectTemplate");
    return nullptr;
  }
  return &GetNextObject(*objectTemplate, activate);
}

void ObjectPool::Start() {
  if (objectTemplate && preloadCount > 0) Preload(*objectTemplate, preloadCount);
}

void ObjectPool::Describe(TypeInfo<ObjectPool>& t) {
  t.Field("objectTemplate", &ObjectPool::objectTemplate);
  t.Field("preloadCount", &ObjectPool::preloadCount);
}

}  // namespace sd
