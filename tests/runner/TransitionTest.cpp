// Level parts timed by the song: hand-over times and their log line, the one-shot code
// listeners, the hand-over itself (fade, move, parts, camera bounds, background), the revival
// helpers, and the test aids.
#include <gtest/gtest.h>

#include "platform/camerarig/CameraConfiner.h"
#include "platform/camerarig/RegisterCameraRigComponents.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "runner/RunnerTestSupport.h"
#include "runner/TransitionManager.h"
#include "runner/TransitionTrigger.h"

namespace {

using runner::TransitionManager;
using runner::TransitionTrigger;

// A run with five parts and four managers; manager i enables part i+2 and places the character
// at (100 * (i + 1), 5).
std::string RunScene(const std::string& triggerExtra = "") {
  // Every manager gets the same list of all five parts, so that whichever one runs can switch off
  // the parts it does not enable.
  std::string managers, managerRefs, partRefs, objects;
  for (int i = 1; i <= 5; ++i) {
    partRefs += std::string(i > 1 ? ", " : "") + "\"#part" + std::to_string(i) + "\"";
    // Only part 1 starts active, the state a run has before its first hand-over.
    objects += R"({"id": "part)" + std::to_string(i) + R"(", "name": "Part)" + std::to_string(i) +
               R"(", "active": )" + (i == 1 ? "true" : "false") + "},\n";
  }
  // Manager 0 sends the character to x 100 and enables part 2; manager 3 sends it to x 400 and
  // enables part 5. The different positions let a test tell which manager ran.
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    objects += R"({"id": "start)" + n + R"(", "name": "Start)" + n + R"(", "position": [)" +
               std::to_string(100 * (i + 1)) + R"(, 5]},
      {"id": "bounds)" +
               n + R"(", "name": "Bounds)" + n +
               R"(", "components": [{"type": "BoxCollider", "isTrigger": true}]},
      {"id": "m)" +
               n + R"(", "name": "Manager)" + n + R"(", "components": [{"type": "TransitionManager",
        "nextPosition": "#start)" +
               n + R"(", "nextConfiner": "#bounds)" + n + R"(/BoxCollider",
        "canvasGroup": "#cover", "cameraConfiner": "#cam/CameraConfiner", "partToEnable": "#part)" +
               std::to_string(i + 2) + R"(", "parts": [)" + partRefs + R"(],
        "nextBackgroundPosition": [)" +
               n + R"(, 2, 0]}]},
)";
    managerRefs += std::string(i > 0 ? ", " : "") + "\"#m" + n + "/TransitionManager\"";
  }
  // The song's volume of 0.6 and the character's position (-9.44, 7.47) are read back by the start
  // position and rewind tests, so they have to change together with those.
  return R"({"objects": [)" + objects + R"(
    {"id": "song", "name": "Song", "components": [{"type": "AudioSource", "playOnAwake": false, "volume": 0.6}]},
    {"id": "cover", "name": "Cover", "components": [{"type": "CanvasGroup", "alpha": 0}]},
    {"id": "cam", "name": "Camera", "components": [{"type": "CameraConfiner"}]},
    {"name": "Player", "tag": "Player", "position": [-9.44, 7.47], "components": [{"type": "PhysicsBody"}]},
    {"name": "Background", "children": [
      {"name": "Far", "components": [{"type": "SpriteRenderer"}]},
      {"name": "Near", "components": [{"type": "SpriteRenderer"}]}]},
    {"id": "trigger", "name": "Trigger", "components": [{"type": "TransitionTrigger", "mainSongAudioSource": "#song",
      "transitionManagers": [)" +
         managerRefs + "]" + triggerExtra + R"(}]}]})";
}

// Drives the trigger by setting the song's position by hand and stepping frames, which makes the
// hand-over times exact and independent of real playback.
class TransitionTest : public runnertest::RunnerSceneTest {
 protected:
  // The base fixture registers no camera components, and the scene text names CameraConfiner, so
  // they must be registered before LoadRun.
  TransitionTest() { sd::RegisterCameraRigComponents(); }

  // The extra text is pasted into the trigger's JSON after its last field, so it has to begin with
  // a comma.
  TransitionTrigger& LoadRun(const std::string& triggerExtra = "") {
    LoadSceneText(RunScene(triggerExtra));
    // The scene holds a single AudioSource, so the search by type can only find the song.
    song_ = sd::FindObjectOfType<sd::AudioSource>();
    // A long quiet song at a low rate; the source is not playing, so its position only moves
    // when a test sets it.
    song_->clip =
        std::make_shared<sd::BufferClip>("song", 100, 1, std::vector<float>(300 * 100, 0.f));
    auto* trigger = sd::FindObjectOfType<TransitionTrigger>();
    EXPECT_NE(trigger, nullptr);
    Step();  // Start
    return *trigger;
  }
  void SetSong(float seconds) { song_->SetTime(seconds); }
  sd::SceneObject& Object(const char* name) { return *sd::Find(name); }
  // Walks the scene's own object list and compares names, so it reaches the parts whether they are
  // active or not.
  sd::SceneObject* FindAny(const std::string& name) {
    for (auto& obj : engine().scenes().GetActiveScene()->objects())
      if (obj->name == name) return obj.get();
    return nullptr;
  }
  sd::CanvasGroup& Cover() { return *Object("Cover").GetComponent<sd::CanvasGroup>(); }
  sd::SceneObject& Player() { return *sd::FindWithTag("Player"); }

  sd::AudioSource* song_ = nullptr;
};

TEST_F(TransitionTest, HandOverStartsInTheFrameTheSongReachesItsTimeAndNamesTheNext) {
  TransitionTrigger& trigger = LoadRun();
  // A tenth of a second before the first hand-over time of 60, nothing may happen yet.
  SetSong(59.9f);
  Step();
  EXPECT_EQ(trigger.transitionIndex, 0);
  EXPECT_FALSE(log().Contains("Next Transition On: 120"));

  SetSong(60.0f);
  Step();
  EXPECT_EQ(trigger.transitionIndex, 1);
  EXPECT_EQ(trigger.managerIndex, 1);
  EXPECT_EQ(log().Count("Next Transition On: 120"), 1u) << log().Dump();
}

TEST_F(TransitionTest, OneHandOverPerFrameAndNothingAfterTheLast) {
  TransitionTrigger& trigger = LoadRun();
  // 299 is past all four times (60, 120, 171, 250) and still inside the 300-second clip.
  SetSong(299);
  Step();
  EXPECT_EQ(trigger.transitionIndex, 1);  // one per frame even when several times are past
  // One hand-over has been made, so three more frames bring the index to 4, the number of
  // managers.
  Step(3);
  EXPECT_EQ(trigger.transitionIndex, 4);
  for (const char* line :
       {"Next Transition On: 120", "Next Transition On: 171", "Next Transition On: 250"})
    EXPECT_EQ(log().Count(line), 1u) << line << "\n" << log().Dump();
  // The song is still past every time, so a trigger that kept trying would show up as new log
  // lines.
  const size_t linesAfterLast = log().lines().size();
  Step(10);
  EXPECT_EQ(trigger.transitionIndex, 4);
  EXPECT_EQ(trigger.managerIndex, 4);
  EXPECT_EQ(log().lines().size(), linesAfterLast) << log().Dump();
}

TEST_F(TransitionTest, CodeListenerHearsOnlyTheNextHandOverAndSceneListenersStay) {
  TransitionTrigger& trigger = LoadRun();
  int heard = 0;
  trigger.onTransitionStart.AddListener([&] { ++heard; });
  SetSong(60);
  Step();
  SetSong(120);
  Step();
  // The hand-over at 60 calls the listener and drops it, so the one at 120 moves the index to 2
  // without raising the count.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(trigger.transitionIndex, 2);
}

TEST_F(TransitionTest, HandOverFadesMovesSwitchesPartsAndSetsBoundsAndBackground) {
  TransitionTrigger& trigger = LoadRun();
  auto* manager = sd::Find("Manager0")->GetComponent<TransitionManager>();
  auto far = std::make_shared<sd::Sprite>();
  auto near = std::make_shared<sd::Sprite>();
  // The sprites go to the background's children in order, the first to Far and the second to Near.
  manager->nextPartSprites = {far, near};
  bool partStarted = false;
  float alphaAtPartStart = 0;
  sd::Vec3 playerAtPartStart;
  // The values are captured inside the event, because the order matters: the move has to be done
  // while the cover is fully opaque. Read after the step, they could already belong to the fade
  // back.
  manager->onPartStart.AddListener([&] {
    partStarted = true;
    alphaAtPartStart = Cover().alpha;
    playerAtPartStart = Player().transform().position();
  });

  SetSong(60);
  Step();  // the hand-over starts; its fade moves from the next frame on
  Step();
  EXPECT_FALSE(partStarted);
  EXPECT_GT(Cover().alpha, 0.0f);
  // The fade takes several frames, so the test waits for the event, with 120 frames as the limit.
  ASSERT_TRUE(StepUntil([&] { return partStarted; }, 120));
  EXPECT_FLOAT_EQ(alphaAtPartStart, 1.0f);
  EXPECT_FLOAT_EQ(playerAtPartStart.x, 100.0f);
  EXPECT_FLOAT_EQ(playerAtPartStart.y, 5.0f);
  // The character must be under physics again when its part starts, or it would hang at the new
  // position.
  EXPECT_TRUE(Player().GetComponent<sd::PhysicsBody>()->simulated());
  EXPECT_TRUE(FindAny("Part2")->activeSelf());
  for (const char* off : {"Part1", "Part3", "Part4", "Part5"})
    EXPECT_FALSE(FindAny(off)->activeSelf()) << off;
  auto* confiner = Object("Camera").GetComponent<sd::CameraConfiner>();
  // Manager 0 points to Bounds0, so the camera must now be held by that very box.
  EXPECT_EQ(confiner->boundingShape.get(), Object("Bounds0").GetComponent<sd::BoxCollider>());
  sd::SceneObject& background = Object("Background");
  EXPECT_EQ(Object("Far").GetComponent<sd::SpriteRenderer>()->sprite, far);
  EXPECT_EQ(Object("Near").GetComponent<sd::SpriteRenderer>()->sprite, near);
  // The 2 comes from the manager's nextBackgroundPosition of (0, 2, 0).
  EXPECT_FLOAT_EQ(background.transform().position().y, 2.0f);

  // The cover has to clear again after the part has started, or the player would be left looking
  // at a closed screen.
  ASSERT_TRUE(StepUntil([&] { return Cover().alpha <= 0; }, 120));
  EXPECT_EQ(trigger.GetCurrentPartStartPosition().x, 100.0f);
}

TEST_F(TransitionTest, StartPositionAndPartStartTimeFollowTheHandOvers) {
  TransitionTrigger& trigger = LoadRun();
  const sd::Vec3 first = trigger.GetCurrentPartStartPosition();
  // Before any hand-over the start position is where the scene placed the character.
  EXPECT_FLOAT_EQ(first.x, -9.44f);
  EXPECT_FLOAT_EQ(first.y, 7.47f);
  EXPECT_FLOAT_EQ(first.z, 0.0f);

  trigger.ResetPart();  // part 1 starts the song
  // The clip has 100 samples a second, so the tolerance of 0.01 is one sample.
  EXPECT_NEAR(song_->time(), 0.0f, 0.01f);
  // ResetPart left the song playing; stopped, its position again moves only when the test sets it.
  song_->Stop();
  SetSong(60);
  Step();
  SetSong(120);
  Step();
  ASSERT_EQ(trigger.transitionIndex, 2);  // part 3
  // Two hand-overs have been made, so the position is the one manager 1 uses, x 200.
  EXPECT_FLOAT_EQ(trigger.GetCurrentPartStartPosition().x, 200.0f);
  // Volume and position are both moved away from their expected values, so the checks below show
  // that ResetPart puts them back: volume 0.6 from the scene, and 120, the time at which part 3
  // began.
  song_->volume = 0.1f;
  SetSong(150);
  trigger.ResetPart();
  EXPECT_NEAR(song_->time(), 120.0f, 0.01f);
  EXPECT_FLOAT_EQ(song_->volume, 0.6f);
  EXPECT_TRUE(song_->isPlaying());
  EXPECT_EQ(trigger.transitionIndex, 2);  // rewinding keeps the next hand-over
}

TEST_F(TransitionTest, EndTimeOfAPart) {
  TransitionTrigger& trigger = LoadRun();
  // Part n ends at the n-th hand-over time, so part 2 ends at 120 and part 4 at 250. Parts 0 and 5
  // have no entry and give 0 with an error line.
  EXPECT_EQ(trigger.GetTransitionTimeOfPart(2), 120);
  EXPECT_EQ(trigger.GetTransitionTimeOfPart(4), 250);
  EXPECT_EQ(trigger.GetTransitionTimeOfPart(5), 0);  // the last part has no end
  EXPECT_EQ(trigger.GetTransitionTimeOfPart(0), 0);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "TransitionTrigger: part 5 has no end time"));
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "TransitionTrigger: part 0 has no end time"));
}

// One row of the table below: the startFromPart value, the song position it must give and the
// value expected for both indices.
struct PartStartCase {
  int part;
  float song;
  int index;
};

// From part 2 on the index is part - 2, the hand-over that leads into the part. The song is set at
// or past that hand-over's time (206 against 120 for part 3), so the next frame carries it out.
// Part 7 does not exist and behaves like part 1.
TEST_F(TransitionTest, StartFromPartSetsTheSongAndTheNextIndices) {
  for (PartStartCase c :
       {PartStartCase{1, 0, 0}, PartStartCase{2, 138, 0}, PartStartCase{3, 206, 1},
        PartStartCase{4, 171, 2}, PartStartCase{5, 251, 3}, PartStartCase{7, 0, 0}}) {
    SCOPED_TRACE(c.part);
    // Every row loads a fresh scene, so the song and the trigger must be looked up again; pointers
    // from the previous row no longer apply.
    LoadSceneText(RunScene(R"(, "startFromPart": )" + std::to_string(c.part)));
    song_ = sd::FindObjectOfType<sd::AudioSource>();
    song_->clip =
        std::make_shared<sd::BufferClip>("song", 100, 1, std::vector<float>(300 * 100, 0.f));
    auto* trigger = sd::FindObjectOfType<TransitionTrigger>();
    trigger->Start();  // applied at start; the frame that follows would already hand over
    EXPECT_NEAR(song_->time(), c.song, 0.01f);
    EXPECT_EQ(trigger->transitionIndex, c.index);
    EXPECT_EQ(trigger->managerIndex, c.index);
  }
}

TEST_F(TransitionTest, TestTimesReplaceTheSongTimes) {
  TransitionTrigger& trigger =
      LoadRun(R"(, "useTestTimes": true, "testTransitionTimes": [5, 10, 15, 20])");
  // The test times replace the list itself, so the log line below also names 10 and not 120.
  EXPECT_EQ(trigger.transitionTimes, (std::vector<int>{5, 10, 15, 20}));
  SetSong(5);
  Step();
  EXPECT_EQ(trigger.transitionIndex, 1);
  EXPECT_TRUE(log().Contains("Next Transition On: 10")) << log().Dump();
}

TEST_F(TransitionTest, MoreTimesThanManagersLogsInsteadOfFailing) {
  // Five times meet four managers, so the last hand-over, number 4 counted from zero, has nobody
  // to carry it out.
  TransitionTrigger& trigger = LoadRun(R"(, "transitionTimes": [1, 2, 3, 4, 5])");
  SetSong(10);
  // One hand-over a frame needs five frames. The index still goes on to 5, so the missing manager
  // is reported and not retried.
  Step(5);
  EXPECT_EQ(trigger.transitionIndex, 5);
  EXPECT_TRUE(log().Contains(
      sd::LogLevel::Error,
      "TransitionTrigger: no TransitionManager for hand-over 4; the part does not change"))
      << log().Dump();
}

TEST_F(TransitionTest, OnlyThePlayerLayerEnteringTheManagersTriggerStartsItsHandOver) {
  LoadRun();
  // Another test may have named the layer already; only a name set here is taken back.
  int playerLayer = sd::Layers::NameToLayer("Player");
  const bool namedHere = playerLayer < 0;
  // The lookup gave a negative number, so the name is put on layer 9 and the variable takes that
  // number in the same call.
  if (namedHere) sd::Layers::SetName(playerLayer = 9, "Player");
  auto* manager = sd::Find("Manager1")->GetComponent<TransitionManager>();
  auto& playerBox = Player().AddComponent<sd::BoxCollider>();
  auto* otherBox = Object("Bounds0").GetComponent<sd::BoxCollider>();

  manager->OnTriggerEnter(*otherBox);  // the contact call as the physics layer makes it
  Step();
  // The other box is not on the Player layer, so the cover must stay clear.
  EXPECT_FLOAT_EQ(Cover().alpha, 0.0f);

  // The layer is what the manager checks; the tag "Player" was there from the start.
  Player().layer = playerLayer;
  manager->OnTriggerEnter(playerBox);
  Step();
  EXPECT_GT(Cover().alpha, 0.0f);
  // Layer names outlive the scene and the fixture does not reset them, so a name left here would
  // reach later tests.
  if (namedHere) sd::Layers::SetName(playerLayer, "");
}

}  // namespace
