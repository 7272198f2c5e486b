// Scene loading: build list, background loads with progress and the activation switch,
// surviving objects, and every kind of bad scene data.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "support/SceneTest.h"

namespace {

// Loads scenes at once, on request at a frame's end, and in the background, then looks at what
// exists afterwards. Keeper is a singleton that outlives scene changes and removes later copies of
// itself; Holder has fields of several kinds for the loader to fill. The fixture registers both
// types and names a layer before any text is read, and BuildList provides a small scene A and a
// large scene B. Loads that are not immediate need frames to take effect, so those tests step the
// engine before they check.
class Keeper : public sd::Behaviour {
 public:
  static inline Keeper* Instance = nullptr;
  int value = 0;
  static void Describe(sd::TypeInfo<Keeper>& t) { t.Field("value", &Keeper::value); }
  // The first copy to wake claims Instance and moves out of the reach of scene changes. A later
  // copy destroys its own object and returns early, so it neither replaces the pointer nor becomes
  // a survivor itself.
  void Awake() override {
    if (Instance && Instance != this) {
      sd::Destroy(&gameObject());
      return;
    }
    Instance = this;
    sd::DontDestroyOnLoad(&gameObject());
  }
  // The check matters when a rejected copy is destroyed: without it, that copy would clear the
  // pointer to the keeper that is still alive.
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};

// Covers a whole number, a float, a vector, a layer mask, a reference and a list, so that one
// scene object can exercise the reading of each.
class Holder : public sd::Behaviour {
 public:
  int count = 0;
  float speed = 0;
  sd::Vec2 offset;
  sd::LayerMask mask;
  sd::Ref<sd::Transform> point;
  std::vector<int> list;
  static void Describe(sd::TypeInfo<Holder>& t) {
    t.Field("count", &Holder::count)
        .Field("speed", &Holder::speed)
        .Field("offset", &Holder::offset)
        .Field("mask", &Holder::mask)
        .Field("point", &Holder::point)
        .Field("list", &Holder::list);
  }
};

class SceneLoadTest : public sdtest::SceneTest {
 protected:
  SceneLoadTest() {
    sd::TypeRegistry::Instance().Register<Keeper>("TestKeeper");
    sd::TypeRegistry::Instance().Register<Holder>("TestHolder");
    // The pointer is static and outlasts a test's engine. A stale value would make the next test's
    // first keeper take itself for a second copy and destroy itself.
    Keeper::Instance = nullptr;
    // Scene data refers to layers by name, so the name has to exist before the text is loaded.
    sd::Layers::SetName(12, "Foreground");
  }
  // Writes both scene files and lists them in order, which gives A build index 0 and B index 1.
  // Only A contains a Keeper; B has 3000 objects with a Holder each.
  void BuildList() {
    std::string a = WriteFile("scenes/a.json", R"({"objects": [{"name": "InA",
      "components": [{"type": "TestKeeper", "value": 1}]}]})");
    std::string big = R"({"objects": [)";
    // A comma goes in front of each object but the first, since JSON allows none before the first
    // or after the last.
    for (int i = 0; i < 3000; ++i)
      big += std::string(i ? "," : "") +
             R"({"name": "n", "components": [{"type": "TestHolder", "count": 3}]})";
    big += "]}";
    std::string b = WriteFile("scenes/b.json", big);
    engine().scenes().SetBuildList({{"A", a}, {"B", b}});
  }
};

TEST_F(SceneLoadTest, FieldsOfEveryKindAreRead) {
  LoadSceneText(R"({"objects": [
    {"id": "p", "name": "P", "layer": "Foreground", "position": [1, 2, 3], "rotation": 45,
     "components": [{"type": "TestHolder", "count": 4, "speed": 2.5, "offset": [1, -2],
                     "mask": ["Foreground"], "point": "#feet", "list": [1, 2, 3]}],
     "children": [{"id": "feet", "name": "Feet", "position": [0, -0.6]}]}]})");
  auto* p = sd::Find("P");
  ASSERT_NE(p, nullptr);
  auto* h = p->GetComponent<Holder>();
  EXPECT_EQ(h->count, 4);
  EXPECT_FLOAT_EQ(h->speed, 2.5f);
  EXPECT_EQ(h->offset, (sd::Vec2{1, -2}));
  EXPECT_TRUE(h->mask.Contains(12));
  // "#feet" names a child that appears later in the text than the reference to it, so it can be
  // resolved only after the children have been read.
  ASSERT_TRUE(h->point);
  EXPECT_EQ(h->point->gameObject().name, "Feet");
  EXPECT_EQ(h->list, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(p->layer, 12);
  EXPECT_FLOAT_EQ(p->transform().eulerAngles().z, 45);
}

TEST_F(SceneLoadTest, TemplatesNestWithOverrides) {
  WriteFile("templates/coin.json", R"({"name": "Coin", "tag": "Player",
    "components": [{"type": "TestHolder", "count": 1}],
    "children": [{"id": "shine", "name": "Shine", "components": [{"type": "TestHolder", "count": 5}]}]})");
  // Both children use the same coin template, but only C2 changes it. Its component entry merges
  // into the coin's root, and the override path starts at the id "shine" to reach the component of
  // the nested child.
  WriteFile("templates/row.json", R"({"name": "Row", "children": [
    {"template": "templates/coin", "name": "C1", "position": [1, 0]},
    {"template": "templates/coin", "name": "C2", "position": [2, 0],
     "components": [{"type": "TestHolder", "count": 9}],
     "overrides": {"shine/TestHolder": {"count": 6}}}]})");
  LoadSceneText(R"({"objects": [{"template": "templates/row", "position": [10, 0]}]})");
  auto* c2 = sd::Find("C2");
  ASSERT_NE(c2, nullptr);
  // The coin's own count of 1 becomes 9 here and the child's 5 becomes 6, while C1 still has 1:
  // changes made for one use do not leak into the template or its other uses.
  EXPECT_EQ(c2->GetComponent<Holder>()->count, 9);
  EXPECT_EQ(c2->transform().Find("Shine")->gameObject().GetComponent<Holder>()->count, 6);
  EXPECT_EQ(sd::Find("C1")->GetComponent<Holder>()->count, 1);
  // The position in the template is local to the row: 10 for the row plus 2 for the coin gives 12.
  EXPECT_NEAR(c2->transform().position().x, 12, 1e-5);
}

TEST_F(SceneLoadTest, BadInputFailsWithOneLineNamingFileObjectAndField) {
  WriteFile("templates/loop_a.json",
            R"({"name": "A", "children": [{"template": "templates/loop_b"}]})");
  WriteFile("templates/loop_b.json",
            R"({"name": "B", "children": [{"template": "templates/loop_a"}]})");
  struct Case {
    std::string json;
    std::vector<std::string> mustMention;
  };
  // The last two cases are not about fields. One is valid JSON whose root is a list instead of an
  // object; the other opens 5000 brackets, so the parser must give up with an error instead of
  // exhausting the stack.
  const Case cases[] = {
      {R"({"objects": [ {"name": "X" ]})", {"try.json", "malformed JSON"}},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "NoSuchThing"}]}]})",
       {"try.json", "Hero", "unknown component type \"NoSuchThing\""}},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "TestHolder", "speedd": 1}]}]})",
       {"Hero", "TestHolder.speedd", "unknown field"}},
      {R"({"objects": [{"name": "Hero", "components": [{"type": "TestHolder", "count": "many"}]}]})",
       {"Hero", "TestHolder.count", "expected a whole number"}},
      {R"({"objects": [{"name": "Hero", "children": [{"name": "Arm", "components":
          [{"type": "TestHolder", "point": "#nowhere"}]}]}]})",
       {"Hero/Arm", "TestHolder.point", "missing id \"#nowhere\""}},
      {R"({"objects": [{"name": "Top", "template": "templates/loop_a"}]})",
       {"cycle", "templates/loop_a -> templates/loop_b -> templates/loop_a"}},
      {R"({"objects": [{"name": "Hero", "layer": "Nope"}]})", {"Hero", "layer", "unknown layer"}},
      {R"([1, 2, 3])", {"try.json"}},
      {std::string(5000, '['), {"try.json"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // Taken before the attempt, because a load that fails halfway must not leave a partly built
    // scene behind.
    size_t before = engine().scenes().sceneCount();
    std::string error = TryLoadSceneText(c.json);
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    for (const auto& m : c.mustMention) EXPECT_NE(error.find(m), std::string::npos) << error;
    EXPECT_EQ(static_cast<size_t>(engine().scenes().sceneCount()), before) << "nothing loaded";
  }
}

TEST_F(SceneLoadTest, BackgroundLoadReportsProgressAndWaitsForActivation) {
  BuildList();
  auto op = engine().scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  // Set before any frame runs, so the load cannot switch scenes before the test has looked at the
  // waiting state.
  op->allowSceneActivation = false;
  EXPECT_LT(op->progress(), 0.9f);
  // The file is read on a worker thread: give it wall-clock time between frames.
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return op->progress() >= 0.9f;
      },
      20000));
  // Further frames change nothing: with activation held back, progress rests at 0.9 and the scene
  // cannot be found by name yet.
  Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().scenes().GetSceneByName("B"), nullptr);
  op->allowSceneActivation = true;
  // The worker reports its last step a moment before it hands its result over: on a slow
  // machine the load may commit a frame or two later.
  ASSERT_TRUE(StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return op->isDone();
      },
      20000));
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  ASSERT_NE(engine().scenes().GetSceneByName("B"), nullptr);
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "B");
}

// Waiting for the read (headless runs): the frame after the start reports 0.9, activation holds
// there, and the switch comes at the end of the frame that allows it, however long the read took.
TEST_F(SceneLoadTest, WaitingForTheReadPutsEveryStepOfABackgroundLoadOnAFixedFrame) {
  BuildList();
  // With this on, a frame waits for the reader, so single steps take the place of the polling and
  // sleeping used in the test above.
  engine().scenes().SetWaitForBackgroundLoads(true);
  auto op = engine().scenes().LoadSceneAsync("B");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  Step();
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Step(3);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine().scenes().GetSceneByName("B"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "B");

  // Allowed from the start, the load switches scenes at the end of the next frame.
  op = engine().scenes().LoadSceneAsync("A");
  // One step is enough here because activation was not held back: the read and the switch both
  // fall within this frame.
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "A");
}

TEST_F(SceneLoadTest, SurvivingSingletonStaysAndASecondCopyRemovesItself) {
  BuildList();
  std::string error;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("A", sd::LoadSceneMode::Single, error)) << error;
  Keeper* first = Keeper::Instance;
  ASSERT_NE(first, nullptr);
  // The file says 1, so 42 marks this very object: a copy freshly read from the scene would show 1
  // again.
  first->value = 42;
  engine().scenes().LoadScene("A");  // the same scene again brings a second keeper
  // LoadScene only requests the change. The frames give the new scene time to load, its keeper to
  // wake and the rejected copy to be destroyed.
  Step(2);
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_EQ(Keeper::Instance->value, 42);
  EXPECT_EQ(sd::FindObjectsOfType<Keeper>().size(), 1u);
  // B brings no Keeper of its own, so the one found afterwards can only be the survivor from A.
  engine().scenes().LoadScene(1);  // by build index
  Step(2);
  EXPECT_EQ(Keeper::Instance, first);
  EXPECT_EQ(engine().scenes().GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneLoadTest, AdditiveLoadAndUnload) {
  BuildList();
  std::string error;
  ASSERT_TRUE(engine().scenes().LoadSceneNow("B", sd::LoadSceneMode::Single, error));
  // Additive mode keeps B loaded and active while A joins it, which makes two scenes. Unloading A
  // then brings the count back to one.
  engine().scenes().LoadScene("A", sd::LoadSceneMode::Additive);
  Step(1);
  EXPECT_EQ(engine().scenes().sceneCount(), 2);
  EXPECT_EQ(engine().scenes().GetActiveScene()->name(), "B");
  auto op = engine().scenes().UnloadSceneAsync("A");
  Step(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(engine().scenes().sceneCount(), 1);
}

}  // namespace
