// Scene events and messages by name.
#include <gtest/gtest.h>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "support/SceneTest.h"

namespace {

// Checks how a scene event calls listeners wired from scene data and listeners added in code, and
// how a message finds methods by name. Listener exposes its event and two methods through
// Describe, and the fixture registers it before a test body runs, because the scene text refers to
// the type by its registered name. Tests then fire the event or send the message and read the
// counters.
class Listener : public sd::Behaviour {
 public:
  int heard = 0;
  int lastArg = 0;
  sd::SceneEvent onSomething;
  void Hear() { ++heard; }
  void HearInt(int v) { lastArg = v; }
  static void Describe(sd::TypeInfo<Listener>& t) {
    t.Field("onSomething", &Listener::onSomething)
        .Method("Hear", &Listener::Hear)
        .Method("HearInt", &Listener::HearInt);
  }
};

class SceneEventTest : public sdtest::SceneTest {
 protected:
  SceneEventTest() { sd::TypeRegistry::Instance().Register<Listener>("TestListener"); }
};

TEST_F(SceneEventTest, DataListenersStayAndCodeListenersAreRemoved) {
  LoadSceneText(R"({"objects": [
    {"id": "src", "name": "Source", "components": [{"type": "TestListener",
      "onSomething": [{"target": "#dst/TestListener", "call": "Hear"},
                      {"target": "#dst/TestListener", "call": "HearInt", "arg": 7}]}]},
    {"id": "dst", "name": "Target", "components": [{"type": "TestListener"}]}]})");
  auto* src = sd::Find("Source")->GetComponent<Listener>();
  auto* dst = sd::Find("Target")->GetComponent<Listener>();
  int code = 0;
  src->onSomething.AddListener([&] { ++code; });
  src->onSomething.Invoke();
  EXPECT_EQ(dst->heard, 1);
  EXPECT_EQ(dst->lastArg, 7);
  EXPECT_EQ(code, 1);
  // Takes away the lambda but not the two entries read from the scene, so the second Invoke raises
  // heard from 1 to 2 while code stays at 1.
  src->onSomething.RemoveAllListeners();
  src->onSomething.Invoke();
  EXPECT_EQ(dst->heard, 2) << "the data-wired listener stays";
  EXPECT_EQ(code, 1) << "the code listener is gone";
}

TEST_F(SceneEventTest, ListenerAddedDuringInvokeHearsOnlyTheNextOne) {
  sd::SceneEvent e;
  int late = 0;
  // The outer listener adds one more inner listener at each Invoke. The first call adds one that
  // stays silent; the second runs that one and adds another, so late is 1 and not 2.
  e.AddListener([&] { e.AddListener([&] { ++late; }); });
  e.Invoke();
  EXPECT_EQ(late, 0);
  e.Invoke();
  EXPECT_EQ(late, 1);
}

TEST_F(SceneEventTest, MessageByNameReachesEveryComponentThatHasIt) {
  auto& o = engine().CreateObject("o");
  auto& a = o.AddComponent<Listener>();
  auto& b = o.AddComponent<Listener>();
  // The result counts the components that took the message: two of one type on one object give 2.
  EXPECT_EQ(o.SendMessage("Hear"), 2);
  EXPECT_EQ(a.heard + b.heard, 2);
  EXPECT_EQ(o.SendMessage("NoSuchOperation"), 0) << "a missing receiver is fine";
}

}  // namespace
