// A textured quad with a randomly chosen look whose texture scrolls at a constant speed (drifting
// clouds, a far sea).
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {
class Sprite;
class TextureScroller;
}  // namespace sd

namespace presentation {

class BackgroundScroll2 : public sd::Behaviour {
 public:
  sd::Ref<sd::TextureScroller> bgMesh;                 // set in the scene
  float scrollSpeed = 0;                               // texture offset per second
  std::vector<std::shared_ptr<sd::Sprite>> materials;  // the possible looks

  static void Describe(sd::TypeInfo<BackgroundScroll2>& t);
  void Start() override;
  void Update() override;
};

}  // namespace presentation
