// The waypoint line: it follows its waypoint objects while playing (in child order, only the
// active ones, just in front of them), draws fixed points when it has no objects, empties below
// two points, and without updateOnPlay keeps the line the level was built with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hazards/platformer/DrawLineHelper.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "runner/RunnerTestSupport.h"

namespace {

using sd::Vec3;

// Runs DrawLineHelper in small scenes written as JSON and compares the LineRenderer's positions
// with the points expected. LoadPath builds the waypoint scene and steps one frame, so the helper
// has acted before a test looks. Tests then move, switch off or destroy waypoints and step again,
// because a change can show in the line only after a frame has run. The last test writes its own
// scene, with points in the helper itself and no path object.
class DrawLineHelperTest : public runnertest::RunnerSceneTest {
 protected:
  // A path object with three waypoints at (0,0), (2,1), (4,0) and a line helper drawing it.
  void LoadPath(const std::string& helperFields, bool withLine = true) {
    // The comma belongs to the optional piece, so the components array stays valid JSON with or
    // without the line.
    const std::string line = withLine ? R"({"type": "LineRenderer"},)" : "";
    LoadSceneText(R"({"objects": [
      {"id": "path", "name": "Path", "position": [10, 5], "children": [
        {"id": "a", "name": "A", "position": [0, 0, 1]},
        {"id": "b", "name": "B", "position": [2, 1, 1]},
        {"id": "c", "name": "C", "position": [4, 0, 1]}]},
      {"name": "Line", "components": [)" +
                  line + R"({"type": "DrawLineHelper", "Paths": "#path", )" + helperFields +
                  "}]}]}");
    Step();
  }
  // Looked up afresh on each call, since the helper may add or remove the renderer; null means
  // there is none.
  static sd::LineRenderer* Line() { return sd::Find("Line")->GetComponent<sd::LineRenderer>(); }
  // Takes a world position: B, at (2, 1) under a path at (10, 5), starts at (12, 6).
  static void Move(const char* waypoint, Vec3 to) {
    sd::Find(waypoint)->transform().SetPosition(to);
  }
  // A missing renderer and one without points both give an empty list; use Line() to tell them
  // apart.
  static std::vector<Vec3> Points() { return Line() ? Line()->positions : std::vector<Vec3>{}; }
};

void ExpectPoints(const std::vector<Vec3>& got, const std::vector<Vec3>& want) {
  // Keeps the loop below inside got. A failed ASSERT leaves only this function, so the calling
  // test carries on.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_FLOAT_EQ(got[i].x, want[i].x) << i;
    EXPECT_FLOAT_EQ(got[i].y, want[i].y) << i;
    EXPECT_FLOAT_EQ(got[i].z, want[i].z) << i;
  }
}

TEST_F(DrawLineHelperTest, WhilePlayingTheLineFollowsTheActiveWaypointsInChildOrder) {
  LoadPath(R"("updateOnPlay": true, "drawLine": true)");
  // The path's (10, 5) is added to each waypoint, and z 1 is drawn at 0.9, which is 0.1 nearer: C
  // at (4, 0, 1) becomes (14, 5, 0.9).
  ExpectPoints(Points(), {{10, 5, 0.9f}, {12, 6, 0.9f}, {14, 5, 0.9f}});
  Move("B", {12, 9, 1});
  Step();
  ExpectPoints(Points(), {{10, 5, 0.9f}, {12, 9, 0.9f}, {14, 5, 0.9f}});
  // A waypoint switched off drops out; with one left the line is empty.
  sd::Find("B")->SetActive(false);
  Step();
  // Two points are the fewest that still make a line, so A joins straight to C.
  ExpectPoints(Points(), {{10, 5, 0.9f}, {14, 5, 0.9f}});
  sd::Find("A")->SetActive(false);
  Step();
  EXPECT_TRUE(Points().empty());
  sd::SceneObject* c = sd::Find("C");
  // Goes from one active waypoint to none at all; the helper has to cope with a destroyed child
  // too.
  sd::Destroy(c);
  Step(2);
  EXPECT_TRUE(Points().empty());
}

TEST_F(DrawLineHelperTest, WithoutUpdateOnPlayTheBuiltLineStaysAndTheHelperGoes) {
  // updateOnPlay is left out on purpose, so this also relies on its default being off.
  LoadPath(R"("drawLine": true, "lineWidth": 0.35, "lineMat": "#ff8800")");
  ExpectPoints(Points(), {{10, 5, 0.9f}, {12, 6, 0.9f}, {14, 5, 0.9f}});
  EXPECT_FLOAT_EQ(Line()->width, 0.35f);
  EXPECT_TRUE(Line()->useWorldSpace);
  // The green part of #ff8800 is hex 88, or 136 of 255, about 0.533.
  EXPECT_FLOAT_EQ(Line()->color.g, 0x88 / 255.0f);
  EXPECT_EQ(sd::Find("Line")->GetComponent<hazards::DrawLineHelper>(), nullptr);
  Move("B", {12, 9, 1});
  Step();
  // B now stands at y 9, but its point keeps the 6 it was built with, as no helper is left to
  // redraw it.
  EXPECT_FLOAT_EQ(Points()[1].y, 6);
}

TEST_F(DrawLineHelperTest, ALineRendererIsAddedForTheLineAndRemovedWithoutDrawLine) {
  // All four pairings of a line in the scene with drawLine; in each, drawLine alone decides
  // whether a renderer remains.
  struct Case {
    const char* what;
    bool sceneLine, drawLine;
    bool lineAfter;
  } cases[] = {{"drawLine adds the missing line", false, true, true},
               {"drawLine keeps the scene's line", true, true, true},
               {"no drawLine removes the scene's line", true, false, false},
               {"no drawLine and no line", false, false, false}};
  for (const Case& c : cases) {
    LoadPath(std::string(R"("updateOnPlay": true, "drawLine": )") + (c.drawLine ? "true" : "false"),
             c.sceneLine);
    EXPECT_EQ(Line() != nullptr, c.lineAfter) << c.what;
  }
}

TEST_F(DrawLineHelperTest, WithoutWaypointObjectsItDrawsItsPointsAndNothingBelowTwo) {
  struct Case {
    const char* points;
    std::vector<Vec3> want;
  } cases[] = {
      {"[[1, 2, 0], [3, 4, 0], [5, 2, 0.5]]", {{1, 2, -0.1f}, {3, 4, -0.1f}, {5, 2, 0.4f}}},
      {"[[1, 2, 0]]", {}},
      {"[]", {}}};
  for (const Case& c : cases) {
    // The renderer starts with two points of its own, so an empty result shows that the helper
    // cleared them. The object has no position, so local points are world points, and only z
    // shifts by 0.1: 0.5 becomes 0.4.
    LoadSceneText(std::string(R"({"objects": [{"name": "Line", "components": [
      {"type": "LineRenderer", "positions": [[0, 0, 0], [9, 9, 0]]},
      {"type": "DrawLineHelper", "updateOnPlay": true, "drawLine": true, "localWaypoints": )") +
                  c.points + "}]}]}");
    Step();
    ExpectPoints(Points(), c.want);
  }
}

}  // namespace
