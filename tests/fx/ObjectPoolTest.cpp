// The object pool: inactive and active hand-outs, reuse of returned instances, growth, and enable
// code that runs only when the caller activates.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/fx/RegisterFxComponents.h"

namespace sd {
namespace {

// Counts its enable calls; `speed` shows that template fields reach the copies.
class PoolProbe : public Behaviour {
 public:
  float speed = 0;
  // Goes up by one per OnEnable, so a test can tell when enable code ran: 0 after an inactive
  // hand-out, 1 once activated, 2 after a reuse.
  int enables = 0;
  void OnEnable() override { ++enables; }
  static void Describe(TypeInfo<PoolProbe>& t) { t.Field("speed", &PoolProbe::speed); }
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before each test, but the registry lives as long as the process, so the static
    // flag keeps the probe type from being registered again.
    static bool registered = false;
    if (!registered) TypeRegistry::Instance().Register<PoolProbe>("Test.PoolProbe");
    registered = true;
    RegisterFxComponents();
    bullet = &engine.CreateObject("Bullet");
    bullet->AddComponent<PoolProbe>().speed = 7;
    bullet->SetActive(false);
  }

  Engine engine;
  SceneObject* bullet = nullptr;
};

TEST_F(ObjectPoolTest, HandsOutInactiveOrActiveCopiesOfTheTemplate) {
  SceneObject& a = ObjectPool::GetNextObject(*bullet, false);
  EXPECT_NE(&a, bullet);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_EQ(a.GetComponent<PoolProbe>()->enables, 0) << "no enable code before the caller is ready";
  EXPECT_FLOAT_EQ(a.GetComponent<PoolProbe>()->speed, 7);
  a.SetActive(true);
  EXPECT_EQ(a.GetComponent<PoolProbe>()->enables, 1);

  SceneObject& b = ObjectPool::GetNextObject(*bullet, true);
  EXPECT_NE(&b, &a) << "a is in use";
  EXPECT_TRUE(b.activeSelf());
  EXPECT_EQ(b.GetComponent<PoolProbe>()->enables, 1);
  EXPECT_FALSE(bullet->activeSelf()) << "the template itself is never handed out or switched";
}

TEST_F(ObjectPoolTest, ReusesADeactivatedInstanceAndGrowsWhenNoneIsFree) {
  SceneObject& first = ObjectPool::GetNextObject(*bullet, true);
  SceneObject& second = ObjectPool::GetNextObject(*bullet, true);
  EXPECT_NE(&first, &second);
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 2);

  // Switching the object off is the whole return; there is no release call to make.
  first.SetActive(false);  // returned
  SceneObject& again = ObjectPool::GetNextObject(*bullet, true);
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.GetComponent<PoolProbe>()->enables, 2) << "re-enabled, so timers restart";
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 2);

  ObjectPool::GetNextObject(*bullet, true);  // all in use: grows
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 3);
}

// The five objects are all still inactive when the next one is asked for, so being inactive is not
// enough to count as free within the frame of the hand-out. The set drops duplicates: one repeat
// would leave its size at 4.
TEST_F(ObjectPoolTest, SeveralTakenInactiveInOneFrameAreDistinct) {
  std::set<SceneObject*> taken;
  for (int i = 0; i < 5; ++i) taken.insert(&ObjectPool::GetNextObject(*bullet, false));
  EXPECT_EQ(taken.size(), 5u);
  engine.Frame(1.0f / 60);
  // A later frame: an instance still inactive counts as returned.
  EXPECT_TRUE(taken.count(&ObjectPool::GetNextObject(*bullet, false)));
  // The sixth request was met from the five existing instances, so the count has not moved.
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 5);
}

TEST_F(ObjectPoolTest, DestroyedInstancesLeaveThePool) {
  SceneObject& a = ObjectPool::GetNextObject(*bullet, true);
  Destroy(&a);
  // Destroy only marks the object; the frame lets the removal happen before the pool is counted.
  engine.Frame(1.0f / 60);
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 0);
  SceneObject& b = ObjectPool::GetNextObject(*bullet, false);
  EXPECT_FALSE(b.destroyPending());
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 1);
}

// A pooled burst whose enable code takes bullets from the pool, as a spread shot does.
class PoolBurst : public Behaviour {
 public:
  // Static, so each pooled copy reaches the same bullet template without a described field to
  // carry it over.
  static inline SceneObject* bulletTemplate = nullptr;
  void OnEnable() override {
    // Runs inside the GetNextObject call that activates the burst, so the pool is entered again
    // before the outer call has returned.
    for (int i = 0; i < 3; ++i) ObjectPool::GetNextObject(*bulletTemplate, true);
  }
};

TEST_F(ObjectPoolTest, EnableCodeMayUseThePoolWhileItIsBeingHandedOut) {
  static bool registered = false;
  if (!registered) TypeRegistry::Instance().Register<PoolBurst>("Test.PoolBurst");
  registered = true;
  PoolBurst::bulletTemplate = bullet;
  // Several other templates first, so that the pool's own lists must grow during the hand-out.
  std::vector<SceneObject*> others;
  for (int i = 0; i < 8; ++i) {
    others.push_back(&engine.CreateObject("Other"));
    others.back()->SetActive(false);
  }
  SceneObject& burstTemplate = engine.CreateObject("Burst");
  burstTemplate.SetActive(false);
  burstTemplate.AddComponent<PoolBurst>();

  SceneObject& burst = ObjectPool::GetNextObject(burstTemplate, true);  // a new copy
  for (SceneObject* o : others) ObjectPool::GetNextObject(*o, false);
  burst.SetActive(false);
  engine.Frame(1.0f / 60);
  // Activating the burst again runs its OnEnable a second time, which takes three more bullets.
  EXPECT_EQ(&ObjectPool::GetNextObject(burstTemplate, true), &burst);  // a reused one
  // Nothing switched the first three bullets off, so the second burst cannot reuse them: 3 + 3 =
  // 6. The burst itself came back, so its own count stays at 1.
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 6);
  EXPECT_EQ(ObjectPool::InstanceCount(burstTemplate), 1);
}

TEST_F(ObjectPoolTest, ComponentFormPreloadsAndReportsAMissingTemplate) {
  SceneObject& host = engine.CreateObject("Pool");
  auto& pool = host.AddComponent<ObjectPool>();
  pool.objectTemplate = bullet;
  pool.preloadCount = 4;
  engine.Frame(1.0f / 60);
  // The preload is done by the end of the first frame, before anything has been requested.
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 4);
  SceneObject* next = pool.GetNext(true);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(ObjectPool::InstanceCount(*bullet), 4) << "a preloaded instance is used first";

  LogCapture log;
  // The template is read at each GetNext, so clearing it after the preload still gives null and an
  // error line naming the host object.
  pool.objectTemplate = nullptr;
  EXPECT_EQ(pool.GetNext(true), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "FX: ObjectPool on \"Pool\" has no objectTemplate"));
}

}  // namespace
}  // namespace sd
