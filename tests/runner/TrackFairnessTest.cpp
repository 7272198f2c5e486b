// The run is fair: every gap and obstacle of every track segment can be passed, at every speed
// of the difficulty ramp, by a player who presses jump no sooner than a quarter of a second
// after the danger comes into view and after the character is back on the ground. Worked out
// with the character's own numbers from the run scene (run and jump speed, gravity, collider
// outline, the view ahead of it) over the segments as the engine builds them, walking enemies
// at every point of their patrol.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "hazards/Walk.h"
#include "platform/core/Layers.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/Collider.h"
#include "runner/JumpPlanner.h"
#include "runner/RunnerTestSupport.h"

namespace {

using runner::JumpPlanner;
using json = nlohmann::json;

constexpr float kReactionSeconds = 0.25f;  // real seconds, whatever the time scale

json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

const json* Component(const json& object, const std::string& type) {
  if (!object.contains("components")) return nullptr;
  for (const json& c : object.at("components"))
    if (c.value("type", "") == type) return &c;
  return nullptr;
}

const json* FindObject(const json& objects, const std::string& name) {
  for (const json& o : objects) {
    if (o.value("name", "") == name) return &o;
    if (!o.contains("children")) continue;
    if (const json* inner = FindObject(o.at("children"), name)) return inner;
  }
  return nullptr;
}

// What the run scene says about the character, the view and the ramp.
struct RunNumbers {
  JumpPlanner::Body body;
  float viewAhead = 0;
  std::vector<float> timeScales{1};
  std::vector<std::string> dangerLayers;
  std::vector<std::string> segments;
};

RunNumbers ReadRunScene() {
  const std::filesystem::path assets = game::BuiltAssetDir();
  const json scene = ReadJson(assets / "scenes" / "game_scene.json");
  const json project = ReadJson(assets / "project.json");
  const json& objects = scene.at("objects");
  RunNumbers n;
  const json& player = *FindObject(objects, "Player");
  const json& movement = *Component(player, "PlayerMovement");
  const float step = sd::Time::kDefaultFixedStep;
  n.body.step = step;
  n.body.runSpeed = movement.at("moveSpeed").get<float>() * step;
  n.body.jumpSpeed = movement.at("jumpSpeed").get<float>();
  n.body.airJumpAfterJump = movement.value("extraJumpsValue", 1) >= 1;
  const float gravity = -project.at("physics").at("gravity")[1].get<float>();
  n.body.gravity = gravity * Component(player, "PhysicsBody")->value("gravityScale", 1.0f);
  const json& box = *Component(player, "BoxCollider");
  const json& circle = *Component(player, "CircleCollider");
  const float radius = circle.at("radius").get<float>();
  n.body.halfWidth = std::max(box.at("size")[0].get<float>() / 2, radius);
  n.body.height = std::max(box.at("offset")[1].get<float>() + box.at("size")[1].get<float>() / 2,
                           circle.at("offset")[1].get<float>() + radius);
  for (const json& layer : Component(player, "PlayerHealth")->at("whatIsEnemy"))
    n.dangerLayers.push_back(layer.get<std::string>());
  // The view's right edge ahead of the character, which the camera's follow point keeps at its
  // place across the view.
  const json& camera = *Component(*FindObject(objects, "Run Camera"), "VirtualCamera");
  const json& target = *Component(*FindObject(objects, "Camera Target"), "RunnerCameraTarget");
  const float aspect = static_cast<float>(sd::Screen::width()) / sd::Screen::height();
  n.viewAhead = (1 - target.at("characterViewX").get<float>()) * 2 *
                camera.at("orthographicSize").get<float>() * aspect;
  const json& services = *FindObject(objects, "Run Services");
  for (const json& s : Component(services, "DifficultyManager")->at("difficultySteps"))
    n.timeScales.push_back(s.at("timeScale").get<float>());
  for (const auto& entry : std::filesystem::directory_iterator(assets / "templates" / "segments"))
    n.segments.push_back("templates/segments/" + entry.path().stem().string());
  std::sort(n.segments.begin(), n.segments.end());
  return n;
}

class TrackFairnessTest : public runnertest::RunnerSceneTest {
 protected:
  TrackFairnessTest() {
    sd::Resources::SetSearchRoots({game::BuiltAssetDir()});
    LoadSceneText(R"({"objects": []})");
  }

  // The segment as the engine builds it, as boxes in its own coordinates (ground top at 0);
  // walkers start at `phase` units into their patrol.
  std::vector<JumpPlanner::Box> Track(const std::string& path, const RunNumbers& n, float phase) {
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    EXPECT_TRUE(tmpl) << path << ": " << error;
    std::vector<JumpPlanner::Box> boxes;
    if (!tmpl) return boxes;
    sd::SceneObject* segment = sd::InstantiateTemplate(*tmpl, {0, 0, 0});
    std::vector<sd::Collider*> colliders;
    segment->GetComponentsInChildren<sd::Collider>(colliders);
    const int ground = sd::Layers::NameToLayer("Foreground");
    for (const sd::Collider* c : colliders) {
      if (c->isTrigger()) continue;
      const int layer = c->gameObject().layer;
      bool deadly = false;
      for (const std::string& name : n.dangerLayers)
        deadly |= sd::Layers::NameToLayer(name) == layer;
      if (!deadly && layer != ground) continue;
      const sd::Rect r = c->bounds();
      JumpPlanner::Box box{{r.x, r.y}, {r.x + r.width, r.y + r.height}, deadly};
      if (const auto* walk = c->gameObject().GetComponent<hazards::Walk>()) {
        box.patrol = walk->moveDistance;
        box.speed = walk->moveSpeed * n.body.step;
        box.phase = phase;
      }
      boxes.push_back(box);
    }
    sd::DestroyImmediate(segment);
    return boxes;
  }
};

// Ground at both ends, so that segments join whichever follows which.
bool GroundAt(const std::vector<JumpPlanner::Box>& track, float x) {
  for (const auto& b : track)
    if (!b.deadly && b.min.x <= x && b.max.x >= x && std::fabs(b.max.y) < 1e-3f) return true;
  return false;
}

TEST_F(TrackFairnessTest, EverySegmentIsPassableAtEverySpeedWithAQuarterSecondToReact) {
  const RunNumbers n = ReadRunScene();
  ASSERT_GE(n.segments.size(), 8u);
  ASSERT_GT(n.viewAhead, 0);
  constexpr float kLeft = -40.6f, kRight = 15.4f;  // where every segment begins and ends
  for (const std::string& path : n.segments) {
    const std::vector<JumpPlanner::Box> first = Track(path, n, 0);
    ASSERT_FALSE(first.empty()) << path;
    EXPECT_TRUE(GroundAt(first, kLeft + 0.5f)) << path << " must begin on ground";
    const bool last = path.find("finale") != std::string::npos;
    float end = kRight;
    for (const auto& b : first) end = std::max(end, b.max.x);
    if (!last) {
      EXPECT_TRUE(GroundAt(first, kRight - 0.5f)) << path << " must end on ground";
    }
    bool walkers = false;
    for (const auto& b : first) walkers |= b.patrol > 0;
    for (float phase : {0.f, 1.f, 2.f, 3.f, 4.f, 5.f, 6.f, 7.f, 8.f, 9.f, 10.f, 11.f, 12.f, 13.f}) {
      if (!walkers && phase > 0) break;
      std::vector<JumpPlanner::Box> track = Track(path, n, phase);
      // The end of the segment before and the start of the one after.
      track.push_back({{kLeft - 30, -6}, {kLeft, 0}});
      track.push_back({{end, -6}, {end + 30, 0}});
      for (float timeScale : n.timeScales) {
        JumpPlanner planner(n.body, track, end + 5, n.viewAhead);
        const int reaction =
            static_cast<int>(std::ceil(kReactionSeconds * timeScale / n.body.step - 1e-4f));
        JumpPlanner::State start;
        start.feet = {kLeft - 25, 0};
        start.airJump = true;
        const JumpPlanner::Verdict v = planner.Solve(start, reaction);
        EXPECT_TRUE(v.passable) << path << " at time scale " << timeScale << ", walkers at "
                                << phase << ": the danger at x " << v.failX << " leaves "
                                << v.slack / timeScale + kReactionSeconds
                                << " s to react (real time)";
      }
    }
  }
}

// The model itself: a single jump over flat ground flies as far and as high as the numbers say.
TEST_F(TrackFairnessTest, TheModelJumpsAsTheNumbersSay) {
  const RunNumbers n = ReadRunScene();
  JumpPlanner planner(n.body, {{{-10, -6}, {100, 0}}}, 200, n.viewAhead);
  JumpPlanner::State s;
  s.feet = {0, 0};
  float top = 0;
  ASSERT_TRUE(planner.Advance(s, true));
  while (!s.grounded) {
    ASSERT_TRUE(planner.Advance(s, false));
    top = std::max(top, s.feet.y);
  }
  const float flight = 2 * n.body.jumpSpeed / n.body.gravity;
  EXPECT_NEAR(s.feet.x, flight * n.body.runSpeed, 2 * n.body.runSpeed * n.body.step);
  // Stepped as the physics steps, a little lower than the continuous arc.
  EXPECT_NEAR(top, n.body.jumpSpeed * n.body.jumpSpeed / (2 * n.body.gravity), 0.2f);
}

// The check finds what is unfair: a gap wider than two jumps (a double jump is the most that
// carries the character), and a rock that comes into view too late for a press a quarter of a
// second later.
TEST_F(TrackFairnessTest, TheCheckFindsGapsTooWideAndDangersSeenTooLate) {
  const RunNumbers n = ReadRunScene();
  const float jump = 2 * n.body.jumpSpeed / n.body.gravity * n.body.runSpeed;
  const std::vector<JumpPlanner::Box> rock{{{-40, -6}, {60, 0}}, {{10, 0}, {10.6f, 0.5f}, true}};
  const struct {
    const char* what;
    std::vector<JumpPlanner::Box> track;
    float viewAhead;
    bool passableWithReaction, passableAtOnce;
  } cases[] = {
      {"a narrow gap", {{{-40, -6}, {0, 0}}, {{3, -6}, {60, 0}}}, 18, true, true},
      {"a gap a double jump clears",
       {{{-40, -6}, {0, 0}}, {{jump + 2, -6}, {60, 0}}},
       18,
       true,
       true},
      {"a gap wider than two jumps",
       {{{-40, -6}, {0, 0}}, {{2 * jump + 1, -6}, {60, 0}}},
       18,
       false,
       false},
      {"a rock seen in time", rock, 18, true, true},
      {"a rock seen too late", rock, 1.5f, false, true},
  };
  const int reaction = static_cast<int>(std::ceil(kReactionSeconds / n.body.step));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JumpPlanner::State start;
    start.feet = {-30, 0};
    JumpPlanner planner(n.body, c.track, 50, c.viewAhead);
    EXPECT_EQ(planner.Solve(start, reaction).passable, c.passableWithReaction);
    EXPECT_EQ(planner.Solve(start, 0).passable, c.passableAtOnce);
  }
}

}  // namespace
