// The point the run's camera follows: the character's x, and for y the ground the character last
// stood on, so that ordinary jumps leave the camera still and the ground, the coins ahead and the
// landing spot stay in view. Only when the character climbs more than `headroom` above that
// ground (a double jump from high ground) does the point rise with it, keeping the character
// inside the upper part of the view; when it lands, the point settles on the new ground and the
// camera's damping brings the view back smoothly. A fall below the ground (a pit) is not followed.
// A run, and each level part, starts with the character dropping onto a start segment: the point
// starts on that ground and the view is put there at once, so the first frame is framed as the
// run goes on.
// Across the view the point is set so that the character stands at `characterViewX` of the view's
// width from its left edge, whatever the window's shape: most of the view shows the track ahead.
#pragma once

#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class PlayerMovement;

class RunnerCameraTarget : public sd::Behaviour {
 public:
  sd::Ref<PlayerMovement> player;   // set in the scene
  float headroom = 6.5f;            // world units above the ground the character may rise freely
  sd::Ref<sd::VirtualCamera> view;  // the camera that follows this point (set in the scene)
  float characterViewX = 0.5f;      // where the character stands across that view: 0 left, 1 right

  float groundY() const { return groundY_; }

  static void Describe(sd::TypeInfo<RunnerCameraTarget>& t);
  void Start() override;
  void Update() override;

 private:
  // How far below the character's start its first ground is looked for, world units.
  static constexpr float kGroundSearchDepth = 20;
  // How far above that ground the character may stand for its first landing to count, units.
  static constexpr float kLandingTolerance = 0.1f;
  // A move of the character this far within one frame (x plus y, units) is a new start; the run
  // covers under 4 units in the longest frame.
  static constexpr float kMoveThatIsAStart = 10;

  // Puts the point on the ground below the character and the view on the point.
  void FrameNewStart();
  void Follow();
  // The height the character will stand at on the ground below its start (its start height
  // when there is none within reach).
  float GroundBelowStart() const;
  // How far ahead of the character the point goes for it to stand at characterViewX.
  float AheadOfCharacter() const;

  float groundY_ = 0;
  bool landed_ = false;
  sd::Vec3 lastPosition_;  // the character's position at the last follow  // before the first
                           // landing the point follows the character down
};

}  // namespace runner
