// The camera shaker: the linear fade of the rig noise's amplitude gain and its edge cases.
#include <gtest/gtest.h>

#include "platform/camerarig/CameraNoise.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "presentation/CameraShake.h"
#include "support/SceneTest.h"

namespace {

using presentation::CameraShake;

class CameraShakeTest : public sdtest::SceneTest {
 protected:
  // A shake view: virtual camera, still noise and the shaker on one object.
  CameraShake& LoadShakeView() {
    // The noise starts at gain 0, so a gain read later was set by the shaker.
    LoadSceneText(R"({"objects": [{"id": "view", "name": "Shake View", "components": [
      {"type": "VirtualCamera"}, {"type": "CameraNoise", "amplitudeGain": 0},
      {"type": "CameraShake"}]}]})");
    return *sd::FindObjectOfType<CameraShake>();
  }
  static float Gain() { return sd::FindObjectOfType<sd::CameraNoise>()->amplitudeGain; }
  // Adding 0.5 rounds to the nearest whole frame; a plain cast could turn 14.9999 frames into 14.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameSeconds + 0.5f)); }
};

TEST_F(CameraShakeTest, GainStartsAtTheIntensityAndFadesLinearlyToExactlyZero) {
  CameraShake& shaker = LoadShakeView();
  shaker.ShakeCamera(2, 0.5f);
  // Read without a step in between: ShakeCamera itself sets the full gain.
  EXPECT_FLOAT_EQ(Gain(), 2);
  StepSeconds(0.25f);
  // Half of the 0.5 s has passed, so 2 x (1 - 0.25 / 0.5) = 1 is left.
  EXPECT_NEAR(Gain(), 1, 0.05f);
  StepSeconds(0.25f);
  // Compared exactly, because a small leftover would keep the view trembling. The later check
  // shows that the gain does not run on below zero.
  EXPECT_EQ(Gain(), 0);
  StepSeconds(0.5f);
  EXPECT_EQ(Gain(), 0);
}

TEST_F(CameraShakeTest, ANewShakeReplacesTheRunningOne) {
  CameraShake& shaker = LoadShakeView();
  shaker.ShakeCamera(2, 0.5f);
  StepSeconds(0.25f);
  shaker.ShakeCamera(4, 1);
  EXPECT_FLOAT_EQ(Gain(), 4);
  StepSeconds(0.5f);
  // The first shake would have ended 0.25 s after the second began; a gain of 2 here shows that
  // only the new fade, 4 over 1 s, counts.
  EXPECT_NEAR(Gain(), 2, 0.1f);
  StepSeconds(0.55f);
  EXPECT_EQ(Gain(), 0);
}

TEST_F(CameraShakeTest, AShakeWithoutLengthLeavesTheViewStill) {
  CameraShake& shaker = LoadShakeView();
  // With a length of 0 there is no time to fade over, so one frame must be enough to reach zero.
  shaker.ShakeCamera(3, 0);
  Step();
  EXPECT_EQ(Gain(), 0);
}

TEST_F(CameraShakeTest, WithoutANoiseTheShakeIsSkippedWithAWarning) {
  LoadSceneText(R"({"objects": [{"name": "Bare", "components": [{"type": "CameraShake"}]}]})");
  sd::FindObjectOfType<CameraShake>()->ShakeCamera(2, 0.5f);
  Step();
  EXPECT_TRUE(
      log().Contains(sd::LogLevel::Warning,
                     "CameraShake: no virtual camera with a CameraNoise to shake; shake skipped"));
}

}  // namespace
