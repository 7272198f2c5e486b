// A textured quad whose texture scrolls with the character's running speed: a backdrop layer that
// stays with the view and seems to pass at a depth set by its scroll factor.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class PhysicsBody;
class TextureScroller;
}  // namespace sd

namespace presentation {

class BackgroundScroll : public sd::Behaviour {
 public:
  sd::Ref<sd::TextureScroller> bgMesh;  // set in the scene
  float scrollSpeed = 0;                // texture offset per (unit per second of running) x 10
  sd::Ref<sd::PhysicsBody> playerRb;    // found at start: the body of the object tagged "Player"

  void SetScrollSpeed(float speed) { scrollSpeed = speed; }

  static void Describe(sd::TypeInfo<BackgroundScroll>& t);
  void Start() override;
  void Update() override;
};

}  // namespace presentation
