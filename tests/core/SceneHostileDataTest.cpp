// Scene and template data written to break the loader: lists of references read twice, numbers
// beyond what their fields can take, huge values in error lines, folders and template cycles.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Behaviour.h"
#include "platform/core/ErrorText.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "support/SceneTest.h"

namespace {

// Feeds the loader data that is valid JSON but awkward, and some that is not, then checks either
// the objects it built or the single error line it returned. Pointers offers a field for each case
// under test: a list of references, a lone reference, an event and a whole number. The tests write
// templates first, then load scene text that refers to them, since a template is looked up by its
// path while the scene loads. Failing loads go through TryLoadSceneText, which hands the error
// back as text.
class Pointers : public sd::Behaviour {
 public:
  std::vector<sd::Ref<sd::Transform>> points;
  sd::Ref<sd::Transform> one;
  sd::SceneEvent onHit;
  int hits = 0;
  int count = 0;
  void Hit() { ++hits; }
  static void Describe(sd::TypeInfo<Pointers>& t) {
    t.Method("Hit", &Pointers::Hit);
    t.Field("count", &Pointers::count);
    t.Field("points", &Pointers::points)
        .Field("one", &Pointers::one)
        .Field("onHit", &Pointers::onHit);
  }
};

class SceneHostileDataTest : public sdtest::SceneTest {
 protected:
  // The fixture is built anew for each test while the registry is one shared instance, so the same
  // name is registered repeatedly within a run. It has to happen before any scene text mentions
  // "TestPointers".
  SceneHostileDataTest() { sd::TypeRegistry::Instance().Register<Pointers>("TestPointers"); }

  // Turns the resolved references into object names so that a whole list can be compared at once,
  // order and duplicates included. An unresolved reference becomes "null" instead of being
  // followed.
  static std::vector<std::string> Names(const Pointers& p) {
    std::vector<std::string> names;
    for (const auto& r : p.points) names.push_back(r ? r->gameObject().name : "null");
    return names;
  }
};

// A template entry merges component entries of one type into one component, and overrides write
// into it again: each read replaces the field, and the references of the last read are the ones
// resolved (an earlier read's slots may have moved with the list).
TEST_F(SceneHostileDataTest, AFieldReadAgainKeepsOnlyTheLastReadsReferences) {
  // The template fills both fields with its own child. A case that leaves a field out must
  // therefore still show "Inner" there, which tells a field that was kept from one that was
  // replaced.
  WriteFile("templates/pointers.json", R"({"id": "root", "name": "Ptr",
    "components": [{"type": "TestPointers", "points": ["#inner"], "one": "#inner"}],
    "children": [{"id": "inner", "name": "Inner"}]})");
  struct Case {
    // Raw JSON keys, without the surrounding braces, that are spliced into the object using the
    // template.
    const char* entry;
    std::vector<std::string> points;
    const char* one;
  };
  // Each list is checked for exact content, so a replaced list must not keep elements of an
  // earlier read. In the first case the template's one element gives way to two and then to six,
  // and the result is those six, not nine.
  const Case cases[] = {
      // The list grows on the second read: the first read's elements were freed.
      {R"("components": [{"type": "TestPointers", "points": ["#a", "#b"]},
                         {"type": "TestPointers", "points": ["#c", "#a", "#b", "#c", "#a", "#b"]}])",
       {"C", "A", "B", "C", "A", "B"},
       "Inner"},
      // It shrinks: the first read's references pointed past the new end.
      {R"("components": [{"type": "TestPointers", "points": ["#a", "#b", "#c", "#a", "#b"]},
                         {"type": "TestPointers", "points": ["#c"]}])",
       {"C"},
       "Inner"},
      // A reference cleared by a later read stays cleared.
      {R"("components": [{"type": "TestPointers", "one": "#a"}, {"type": "TestPointers", "one": ""}])",
       {"Inner"},
       "null"},
      // Components, then an override of the same object and field.
      {R"("components": [{"type": "TestPointers", "points": ["#a", "#b"], "one": "#b"}],
          "overrides": {"root/TestPointers": {"points": ["#b", "#c", "#a", "#b", "#c", "#a", "#b"]}})",
       {"B", "C", "A", "B", "C", "A", "B"},
       "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The objects a, b and c belong to the scene and "inner" to the template, so one component can
    // hold references resolved from both places. The entry text goes in after the template key,
    // and the closing brackets follow it.
    LoadSceneText(std::string(R"({"objects": [{"id": "a", "name": "A"}, {"id": "b", "name": "B"},
      {"id": "c", "name": "C"}, {"template": "templates/pointers", )") +
                  c.entry + "}]}");
    auto* p = sd::Find("Ptr");
    ASSERT_NE(p, nullptr);
    const auto& ptr = *p->GetComponent<Pointers>();
    // Compares the names behind the references, not the ids in the text: "#c" has to lead to the
    // object called "C".
    EXPECT_EQ(Names(ptr), c.points);
    EXPECT_EQ(ptr.one ? ptr.one->gameObject().name : "null", c.one);
  }
}

// The template wires onHit to its own child and the scene entry wires the same event to B. If the
// second read appended instead of replacing, one Invoke would give both objects a hit; the
// expected counts are 1 for B and 0 for Inner.
TEST_F(SceneHostileDataTest, AnEventReadAgainIsWiredByTheLastRead) {
  WriteFile("templates/button.json", R"({"name": "Btn", "components": [{"type": "TestPointers",
    "onHit": [{"target": "#inner", "call": "Hit"}]}],
    "children": [{"id": "inner", "name": "Inner", "components": [{"type": "TestPointers"}]}]})");
  LoadSceneText(R"({"objects": [{"id": "b", "name": "B", "components": [{"type": "TestPointers"}]},
    {"template": "templates/button", "components": [{"type": "TestPointers",
      "onHit": [{"target": "#b", "call": "Hit"}]}]}]})");
  auto* btn = sd::Find("Btn");
  ASSERT_NE(btn, nullptr);
  btn->GetComponent<Pointers>()->onHit.Invoke();
  EXPECT_EQ(sd::Find("B")->GetComponent<Pointers>()->hits, 1) << "the override's listener";
  EXPECT_EQ(sd::Find("Inner")->GetComponent<Pointers>()->hits, 0) << "replaced by the override";
}

// Every number is checked where it is read: finite as a float, and in the range of its field.
TEST_F(SceneHostileDataTest, ExtremeNumbersFailWithOneLineNamingObjectAndField) {
  struct Case {
    const char* keys;  // object keys of an object named "Hero"
    const char* field;
    const char* message;
  };
  // A float ends near 3.403e38, so 1e39 and 3.5e38 are not finite once narrowed. The box size of
  // -3.4e38 still fits and is refused for its sign, hence "above 0" and not "finite number". For
  // the int field, 2147483648.0 is one more than the largest 32-bit int, and it gets the same
  // message as 1.5 although it has no fractional part.
  const Case cases[] = {
      {R"("position": [1e39, 0])", "position", "finite number"},
      {R"("position": {"x": 0, "y": -1e300})", "position", "finite number"},
      {R"("rotation": 1e39)", "rotation", "finite number"},
      {R"("rotation": [0, 0, 3.5e38])", "rotation", "finite number"},
      {R"("scale": 0)", "scale", "must not be 0"},
      {R"("scale": [1, 0, 1])", "scale", "must not be 0"},
      {R"("scale": -1e39)", "scale", "finite number"},
      {R"("components": [{"type": "PhysicsBody", "velocity": [1e39, 0]}])", "PhysicsBody.velocity",
       "finite number"},
      {R"("components": [{"type": "PhysicsBody", "angularVelocity": -1e39}])",
       "PhysicsBody.angularVelocity", "finite number"},
      {R"("components": [{"type": "PhysicsBody", "mass": 1e39}])", "PhysicsBody.mass",
       "finite number"},
      {R"("components": [{"type": "PhysicsBody", "mass": 0}])", "PhysicsBody.mass", "above 0"},
      {R"("components": [{"type": "PhysicsBody", "mass": -2}])", "PhysicsBody.mass", "above 0"},
      {R"("components": [{"type": "PhysicsBody", "linearDrag": -1}])", "PhysicsBody.linearDrag",
       "below 0"},
      {R"("components": [{"type": "PhysicsBody", "gravityScale": 1e39}])",
       "PhysicsBody.gravityScale", "finite number"},
      {R"("components": [{"type": "BoxCollider", "size": [-3.4e38, 1]}])", "BoxCollider.size",
       "above 0"},
      {R"("components": [{"type": "BoxCollider", "size": [1, 0]}])", "BoxCollider.size", "above 0"},
      {R"("components": [{"type": "BoxCollider", "offset": [1e39, 0]}])", "BoxCollider.offset",
       "finite number"},
      {R"("components": [{"type": "BoxCollider", "friction": -0.5}])", "BoxCollider.friction",
       "below 0"},
      {R"("components": [{"type": "CircleCollider", "radius": 0}])", "CircleCollider.radius",
       "above 0"},
      {R"("components": [{"type": "CircleCollider", "radius": -1e-30}])", "CircleCollider.radius",
       "above 0"},
      {R"("components": [{"type": "Camera", "orthographicSize": 0}])", "Camera.orthographicSize",
       "above 0"},
      // Found by fuzzing: a whole number far beyond int range, written with a fraction part.
      {R"("components": [{"type": "TestPointers", "count": 2.147e60}])", "TestPointers.count",
       "expected a whole number"},
      {R"("components": [{"type": "TestPointers", "count": 2147483648.0}])", "TestPointers.count",
       "expected a whole number"},
      {R"("components": [{"type": "TestPointers", "count": 1.5}])", "TestPointers.count",
       "expected a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    // The keys are placed inside an object named "Hero", so the name is known to the loader
    // whichever key fails.
    std::string error =
        TryLoadSceneText(std::string(R"({"objects": [{"name": "Hero", )") + c.keys + "}]}");
    // An empty string would mean that the bad value loaded. The assertion ends the whole test
    // here, because the checks below would have no text to search.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(error.find('\n'), std::string::npos);
    // The line must hold the source name, the object, the field and the reason. Their order and
    // the words between them are left free.
    for (const char* m : {"try.json", "Hero", c.field, c.message})
      EXPECT_NE(error.find(m), std::string::npos) << m << " in: " << error;
  }
  // The largest values that are still floats, and the smallest above 0, load.
  LoadSceneText(R"({"objects": [{"name": "Edge", "position": [3.4e38, -3.4e38], "scale": -1e-30,
    "components": [{"type": "PhysicsBody", "mass": 1e-30, "gravityScale": -3.4e38}]}]})");
  // Each number in this scene is just inside a limit tested above: 3.4e38 is below the float
  // maximum, and 1e-30 is tiny but not 0. The negative scale also shows that scale only has to
  // differ from 0, while mass has to be above it.
  EXPECT_NE(sd::Find("Edge"), nullptr);
}

TEST_F(SceneHostileDataTest, ErrorLinesQuoteAtMostAbout200CharactersOfAValue) {
  std::string huge(100000, 'x');
  // The long text takes a different place in each case: component type, object name, unknown key,
  // tag and reference id. The last case stops inside the string, so there the JSON parser itself
  // has to report the problem.
  const std::string cases[] = {
      R"({"objects": [{"name": "Hero", "components": [{"type": ")" + huge + R"("}]}]})",
      R"({"objects": [{"name": ")" + huge + R"(", "layer": "Nope"}]})",
      R"({"objects": [{"name": "Hero", ")" + huge + R"(": 1}]})",
      R"({"objects": [{"name": "Hero", "tag": ")" + huge + R"("}]})",
      R"({"objects": [{"name": "Hero", "components": [{"type": "TestPointers", "one": "#)" + huge +
          R"("}]}]})",
      R"({"objects": [{"name": "Hero", "tag": ")" + huge,
  };
  for (const auto& json : cases) {
    std::string error = TryLoadSceneText(json);
    ASSERT_FALSE(error.empty());
    // The limit leaves room for the file name, the object path and the fixed words around the
    // clipped text, yet stays far below the 100000 characters that went in.
    EXPECT_LT(error.size(), 900u) << error.substr(0, 300);
    EXPECT_NE(error.find("xxxxx"), std::string::npos) << "the value is still quoted: " << error;
  }
  // Each character here takes two bytes. A limit of 3 bytes falls in the middle of the second one,
  // so the cut moves back to 2 bytes before the dots are added.
  EXPECT_EQ(sd::ClipText("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9...") << "never half a character";
  // The limit applies to the text between quotes and not to the whole line. Five y's are cut to
  // two, the words outside stay whole, and the unclosed "zz" at the end is just at the limit and
  // stays as it is.
  EXPECT_EQ(sd::ClipQuoted("a \"" + std::string(5, 'y') + "\" b \"zz", 2), "a \"yy...\" b \"zz");
}

TEST_F(SceneHostileDataTest, AFolderOrATemplateCycleIsNamedForWhatItIs) {
  // The directory has a name ending in .json, so the name alone does not show that it cannot be
  // read as a scene.
  std::filesystem::create_directories(tempDir() / "scenes/folder.json");
  std::string error;
  std::string folder = (tempDir() / "scenes/folder.json").string();
  EXPECT_EQ(engine().scenes().LoadSceneFileNow(folder, sd::LoadSceneMode::Additive, error),
            nullptr);
  EXPECT_EQ(error, folder + ": is a folder, not a file");

  // The two templates contain each other, so expanding either one would go on without end unless
  // the loader tracks the templates it is already inside.
  WriteFile("templates/ring_a.json",
            R"({"name": "A", "children": [{"template": "templates/ring_b"}]})");
  WriteFile("templates/ring_b.json",
            R"({"name": "B", "children": [{"template": "templates/ring_a"}]})");
  error = TryLoadSceneText(R"({"objects": [{"template": "templates/ring_a"}]})");
  // The chain starts at the scene, follows the order of expansion and ends with the template that
  // came up a second time, so the reader can see where the ring closes.
  EXPECT_NE(error.find("try.json -> templates/ring_a -> templates/ring_b -> templates/ring_a"),
            std::string::npos)
      << error;
}

}  // namespace
