// Segment streaming: the one-second gate between placements, where a segment lands, and the
// two-segment limit with the oldest destroyed.
#include <gtest/gtest.h>

#include "runner/RunnerTestSupport.h"
#include "runner/SegmentSpawner.h"

namespace {

using runner::SegmentSpawner;

// Each test loads a tiny scene, steps game time past the gate, calls SpawnNextSegment with a
// trigger's transform as a contact would, and reads the outcome from spawnedSegments. The start
// segment counts as the first entry of that list, so a refused request leaves the size at 1 and an
// accepted one makes it 2. The constructor writes the segment template, which has to exist before
// a spawner is asked to place it.
class SegmentStreamingTest : public runnertest::RunnerSceneTest {
 protected:
  SegmentStreamingTest() {
    // The template carries its own trigger at the same local (60, 3) as the start segment, so a
    // placed segment can in turn ask for the next one.
    WriteFile("templates/segment.json", R"({"name": "Segment", "children": [
      {"name": "Trigger", "tag": "NextSegmentTrigger", "position": [60, 3]}]})");
  }
  // The text passed in goes into the JSON unquoted, so it must be a whole array; "[]" gives a
  // spawner with nothing to place.
  SegmentSpawner& LoadRun(const std::string& segments = R"(["templates/segment"])") {
    LoadSceneText(R"({"objects": [
      {"id": "start", "name": "Start Segment", "children": [
        {"id": "trigger", "name": "Trigger", "tag": "NextSegmentTrigger", "position": [60, 3]}]},
      {"name": "Spawner", "components": [{"type": "SegmentSpawner", "segments": )" +
                  segments + R"(, "startingSegment": "#start"}]}]})");
    EXPECT_NE(SegmentSpawner::Instance, nullptr);
    return *SegmentSpawner::Instance;
  }
  static sd::Transform& StartTrigger() { return sd::Find("Trigger")->transform(); }
};

TEST_F(SegmentStreamingTest, NewSegmentLandsAtTheTriggerPlusTheOffset) {
  SegmentSpawner& spawner = LoadRun();
  StepSeconds(1.1f);
  spawner.SpawnNextSegment(StartTrigger());
  ASSERT_EQ(spawner.spawnedSegments.size(), 2u);
  ASSERT_TRUE(spawner.spawnedSegments[1]);
  const sd::Vec3 at = spawner.spawnedSegments[1]->transform().position();
  // The trigger stands at x 60 and the offset adds 75, so the segment's origin lands at 135; in y,
  // 3 - 4.8 gives -1.8.
  EXPECT_FLOAT_EQ(at.x, 60 + 75);
  EXPECT_FLOAT_EQ(at.y, 3 - 4.8f);
  EXPECT_FLOAT_EQ(at.z, 0);
}

TEST_F(SegmentStreamingTest, RequestsInTheFirstSecondAfterLoadPlaceNothing) {
  SegmentSpawner& spawner = LoadRun();
  StepSeconds(0.9f);
  spawner.SpawnNextSegment(StartTrigger());
  EXPECT_EQ(spawner.spawnedSegments.size(), 1u);
}

TEST_F(SegmentStreamingTest, TwoContactsWithinOneSecondPlaceOneSegment) {
  SegmentSpawner& spawner = LoadRun();
  StepSeconds(1.1f);
  spawner.SpawnNextSegment(StartTrigger());
  StepSeconds(0.5f);
  // Game time is about 1.6 s here, but only 0.5 s have passed since the first placement, so the
  // gate is shut again.
  spawner.SpawnNextSegment(StartTrigger());
  EXPECT_EQ(spawner.spawnedSegments.size(), 2u);
  EXPECT_EQ(sd::FindObjectsWithTag("NextSegmentTrigger").size(), 2u);
}

TEST_F(SegmentStreamingTest, GateFollowsScaledTime) {
  SegmentSpawner& spawner = LoadRun();
  sd::Time::SetTimeScale(0.5f);
  // At half speed 1.5 s of frames are only 0.75 s of game time, short of the gate; the 0.6 s below
  // add 0.3 and bring it to 1.05.
  StepSeconds(1.5f);
  spawner.SpawnNextSegment(StartTrigger());
  EXPECT_EQ(spawner.spawnedSegments.size(), 1u);
  StepSeconds(0.6f);
  spawner.SpawnNextSegment(StartTrigger());
  EXPECT_EQ(spawner.spawnedSegments.size(), 2u);
}

TEST_F(SegmentStreamingTest, ThreePlacementsLeaveTwoSegmentsAndTheStartIsGone) {
  SegmentSpawner& spawner = LoadRun();
  sd::Ref<sd::SceneObject> start = sd::Find("Start Segment");
  std::vector<sd::Ref<sd::SceneObject>> placed;
  for (int i = 0; i < 3; ++i) {
    StepSeconds(1.1f);
    // Each request comes from the newest segment's trigger, as in a run, so the segments form a
    // chain instead of landing on one spot.
    sd::Transform* trigger = spawner.spawnedSegments.back()->transform().Find("Trigger");
    ASSERT_NE(trigger, nullptr);
    spawner.SpawnNextSegment(*trigger);
    placed.push_back(spawner.spawnedSegments.back());
  }
  // One more frame lets the destruction of the dropped segments finish. The list went from start,
  // 0 to 0, 1 and then to 1, 2, so the start and placed[0] must be gone.
  Step();
  EXPECT_FALSE(start);
  EXPECT_FALSE(placed[0]);
  ASSERT_EQ(spawner.spawnedSegments.size(), 2u);
  EXPECT_EQ(spawner.spawnedSegments[0].get(), placed[1].get());
  EXPECT_EQ(spawner.spawnedSegments[1].get(), placed[2].get());
  EXPECT_EQ(spawner.segmentsPlaced(), 3);
  EXPECT_EQ(sd::FindObjectsWithTag("NextSegmentTrigger").size(), 2u);
}

TEST_F(SegmentStreamingTest, EmptySegmentListIgnoresTheRequestWithAWarning) {
  SegmentSpawner& spawner = LoadRun("[]");
  StepSeconds(1.1f);
  spawner.SpawnNextSegment(StartTrigger());
  EXPECT_EQ(spawner.spawnedSegments.size(), 1u);
  // The warning has to be the only line of the whole test, so loading the scene must log nothing
  // either.
  EXPECT_EQ(log().lines().size(), 1u) << log().Dump();
}

TEST_F(SegmentStreamingTest, SecondSpawnerRemovesItselfAndKeepsItsObject) {
  LoadSceneText(R"({"objects": [
    {"name": "First", "components": [{"type": "SegmentSpawner"}]},
    {"name": "Second", "components": [{"type": "SegmentSpawner"}]}]})");
  // The frame gives the second spawner time to remove itself; the first one to load keeps
  // Instance.
  Step();
  ASSERT_NE(SegmentSpawner::Instance, nullptr);
  EXPECT_EQ(SegmentSpawner::Instance->gameObject().name, "First");
  ASSERT_NE(sd::Find("Second"), nullptr);
  EXPECT_EQ(sd::Find("Second")->GetComponent<SegmentSpawner>(), nullptr);
}

}  // namespace
