// AutoDestroy: removes its object after the wait, or only switches it off and waits again after
// each new enabling (pooled objects).
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "presentation/AutoDestroy.h"
#include "support/SceneTest.h"

namespace {

class AutoDestroyTest : public sdtest::SceneTest {};

TEST_F(AutoDestroyTest, RemovesOrSwitchesOffAfterEachEnabling) {
  auto& gone = engine().CreateObject("Gone");
  gone.AddComponent<presentation::AutoDestroy>();
  auto& pooled = engine().CreateObject("Pooled");
  pooled.AddComponent<presentation::AutoDestroy>().onlyDisactive = true;
  sd::Ref<sd::SceneObject> goneRef(&gone);

  Step(60 * 3 - 5);
  EXPECT_TRUE(goneRef);
  EXPECT_TRUE(pooled.activeSelf());
  Step(10);
  EXPECT_FALSE(goneRef) << "removed after 3 s";
  EXPECT_FALSE(pooled.activeSelf()) << "switched off after 3 s";

  pooled.SetActive(true);  // taken again from the pool: a new wait
  Step(60 * 3 - 5);
  EXPECT_TRUE(pooled.activeSelf());
  Step(10);
  EXPECT_FALSE(pooled.activeSelf());
}

}  // namespace
