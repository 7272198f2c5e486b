// Object lifecycle and frame order: Awake/OnEnable before any Start, Start before the first
// FixedUpdate/Update, objects created mid-frame start next frame, destroy at end of frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "support/SceneTest.h"

namespace {

// Checks in which frame and in which order objects and components are woken, started, updated,
// disabled and destroyed, and how parenting, lookup and copying behave. Recorder components append
// "label.Event" to this one list, and the tests compare positions in it after stepping frames. The
// list is static and outlives a single test, so the fixture empties it before each one. The label
// is read at the time of the call: a component added in code logs its Awake under the default "r",
// because its label is set afterwards.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public sd::Behaviour {
 public:
  std::string label = "r";
  bool spawnInUpdate = false;
  // These names are the keys used in the scene texts below. A label from a scene is in place
  // before Awake, which is why the load test can look for "a.Awake".
  static void Describe(sd::TypeInfo<Recorder>& t) {
    t.Field("label", &Recorder::label).Field("spawnInUpdate", &Recorder::spawnInUpdate);
  }
  void Awake() override { Calls().push_back(label + ".Awake"); }
  void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
  void Start() override { Calls().push_back(label + ".Start"); }
  void FixedUpdate() override { Calls().push_back(label + ".FixedUpdate"); }
  void Update() override {
    Calls().push_back(label + ".Update");
    if (spawnInUpdate) {
      // Cleared before the spawn, so one object is created and not another in each later frame.
      spawnInUpdate = false;
      auto& o = sd::CreateObject("spawned");
      o.AddComponent<Recorder>().label = "child";
    }
  }
  void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public sdtest::SceneTest {
 protected:
  LifecycleTest() {
    // Must come before a scene text that names "TestRecorder" is loaded.
    sd::TypeRegistry::Instance().Register<Recorder>("TestRecorder");
    Calls().clear();
  }
  // Returns the first position of the call, or -1 when it never happened. As -1 is below every
  // real position, the load test checks that firstStart is at least 0 before comparing.
  int IndexOf(const std::string& call) {
    for (size_t i = 0; i < Calls().size(); ++i)
      if (Calls()[i] == call) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(LifecycleTest, LoadRunsAwakeAndEnableOfEverythingBeforeAnyStart) {
  LoadSceneText(R"({"objects": [
    {"name": "A", "components": [{"type": "TestRecorder", "label": "a"}]},
    {"name": "B", "components": [{"type": "TestRecorder", "label": "b"}],
     "children": [{"name": "C", "components": [{"type": "TestRecorder", "label": "c"}]}]}]})");
  EXPECT_TRUE(Calls().size() == 6u) << "only Awake/OnEnable before the first frame";
  // Two frames are about 0.033 s, enough for one physics step of 0.02 s, so FixedUpdate appears in
  // the list.
  Step(2);  // the first 1/60 s frame holds no 0.02 s physics step yet
  // The latest OnEnable against the earliest Start proves the order across all three objects,
  // including the child C.
  int lastEnable = std::max({IndexOf("a.OnEnable"), IndexOf("b.OnEnable"), IndexOf("c.OnEnable")});
  int firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
  ASSERT_GE(firstStart, 0);
  EXPECT_LT(lastEnable, firstStart);
  EXPECT_LT(IndexOf("a.Awake"), IndexOf("a.OnEnable"));
  for (const char* l : {"a", "b", "c"}) {
    std::string s = l;
    EXPECT_LT(IndexOf(s + ".Start"), IndexOf(s + ".FixedUpdate"));
    EXPECT_LT(IndexOf(s + ".Start"), IndexOf(s + ".Update"));
  }
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsInTheNextFrame) {
  auto& o = engine().CreateObject("spawner");
  auto& r = o.AddComponent<Recorder>();
  r.label = "p";
  r.spawnInUpdate = true;
  // Drops the spawner's own "r.Awake", logged before it got its label. An "r.Awake" found after
  // this can only come from the spawned object.
  Calls().clear();
  Step(1);
  EXPECT_GE(IndexOf("r.Awake"), 0) << "the new object is awake at once (labelled after Awake)";
  EXPECT_EQ(IndexOf("child.Start"), -1);
  EXPECT_EQ(IndexOf("child.Update"), -1);
  Step(1);
  EXPECT_GE(IndexOf("child.Start"), 0);
  EXPECT_LT(IndexOf("child.Start"), IndexOf("child.Update"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  auto& o = engine().CreateObject("doomed");
  o.AddComponent<Recorder>().label = "d";
  // The Ref turns false once the object is gone, so it can be tested without touching a destroyed
  // object.
  sd::Ref<sd::SceneObject> ref(&o);
  Step(1);
  sd::Destroy(&o);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  EXPECT_EQ(sd::Find("doomed"), nullptr) << "but no longer found";
  Step(1);
  EXPECT_FALSE(ref);
  EXPECT_LT(IndexOf("d.OnDisable"), IndexOf("d.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
  auto& o = engine().CreateObject("later");
  sd::Ref<sd::SceneObject> ref(&o);
  sd::Destroy(&o, 0.5f);
  // 29 frames are 0.483 s, just short of the 0.5 s delay; two more make 0.517 s.
  Step(29);
  EXPECT_TRUE(ref);
  Step(2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildrenAndReactivatingEnables) {
  auto& parent = engine().CreateObject("parent");
  auto& child = engine().CreateObject("child");
  child.transform().SetParent(&parent.transform());
  child.AddComponent<Recorder>().label = "k";
  // Removes the calls from setting up, so the list can be compared as a whole. That also shows
  // that reactivation runs neither Awake nor another OnEnable.
  Calls().clear();
  parent.SetActive(false);
  // The child's own flag stays on and just its state in the hierarchy changes, so reactivating the
  // parent is enough to bring it back.
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.SetActive(true);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"k.OnDisable", "k.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto& o = engine().CreateObject("holder");
  auto& r = o.AddComponent<Recorder>();
  r.label = "x";
  sd::Destroy(&r);
  Step(1);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  EXPECT_GE(IndexOf("x.OnDestroy"), 0);
  EXPECT_NE(sd::Find("holder"), nullptr);
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPositionUnlessAskedNotTo) {
  auto& a = engine().CreateObject("a");
  a.transform().SetLocalPosition({10, 5, 0});
  a.transform().SetLocalEulerAngles({0, 0, 90});
  auto& b = engine().CreateObject("b");
  b.transform().SetLocalPosition({11, 5, 0});
  // The child is 1 to the right of the parent in the world. Seen from a parent turned by 90
  // degrees, that is (0, -1).
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 11, 1e-4);
  EXPECT_NEAR(b.transform().position().y, 5, 1e-4);
  EXPECT_NEAR(b.transform().localPosition().y, -1, 1e-4) << "local frame is turned by 90 degrees";
  // With false the local values are kept instead, so the local (0, -1) becomes the world position.
  b.transform().SetParent(nullptr, false);
  EXPECT_NEAR(b.transform().position().y, -1, 1e-4);
  // Up, (0, 1), turned by 90 degrees points to (-1, 0).
  EXPECT_NEAR(a.transform().up().x, -1, 1e-4);
}

TEST_F(LifecycleTest, FindsByTagNameAndTypeAcrossLoadedScenes) {
  LoadSceneText(R"({"objects": [{"name": "Hero", "tag": "Player",
                                 "components": [{"type": "TestRecorder"}]}]})");
  // Hero comes from a loaded scene and Extra from code, so the lookups have to cover both.
  auto& extra = engine().CreateObject("Extra");
  extra.tag = "Coin";
  EXPECT_EQ(sd::FindWithTag("Player")->name, "Hero");
  EXPECT_EQ(sd::Find("Extra"), &extra);
  EXPECT_EQ(sd::FindObjectsWithTag("Coin").size(), 1u);
  EXPECT_NE(sd::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
  LoadSceneText(R"({"objects": [{"id": "root", "name": "Proto",
    "components": [{"type": "TestRecorder", "label": "proto"}],
    "children": [{"name": "Inner", "position": [1, 2]}]}]})");
  auto* proto = sd::Find("Proto");
  ASSERT_NE(proto, nullptr);
  auto& copy = sd::Instantiate(*proto, sd::Vec3{5, 0, 0});
  EXPECT_EQ(copy.GetComponent<Recorder>()->label, "proto");
  ASSERT_EQ(copy.transform().childCount(), 1);
  // Inner keeps its local x of 1 under the copied root at 5, giving 5 + 1 = 6. A child still
  // attached to the prototype would not move along.
  EXPECT_NEAR(copy.transform().GetChild(0)->position().x, 6, 1e-5);
}

}  // namespace
