// What the platformer camera follower and its helpers need of the character they frame. The
// platformer character implements it and hands itself to the follower when it starts.
#pragma once

#include "platform/core/Math.h"

namespace presentation {

class CameraFollowTarget {
 public:
  virtual ~CameraFollowTarget() = default;
  // World box of the character's collider.
  virtual sd::Rect FollowBounds() const = 0;
  // Horizontal input handed to the collision solver in the last move (-1, 0, 1).
  virtual float ControllerInputX() const = 0;
  virtual bool FacingRight() const = 0;
  // The player is steering the character now (any direction held).
  virtual bool HasInput() const = 0;
  // The level is being played (the idle zoom counts only then).
  virtual bool LevelPlaying() const = 0;
  // Cut-scenes: freeze the character in place and move it while it is frozen.
  virtual void Freeze(bool frozen) = 0;
  virtual void PlaceAt(sd::Vec3 position) = 0;
  virtual sd::Vec3 Position() const = 0;
};

}  // namespace presentation
