// A backdrop with a randomly chosen look, shared by all its pieces, that keeps itself under the
// character horizontally at a fixed depth.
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

class BGScroller : public sd::Behaviour {
 public:
  static constexpr float kDepth = 72.54f;  // the backdrop's z

  sd::Ref<sd::Transform> playerTransform;                   // set in the scene
  std::vector<std::shared_ptr<sd::Sprite>> bgMaterials;     // the possible looks
  std::vector<sd::Ref<sd::TextureScroller>> meshRenderers;  // the pieces that share the look

  static void Describe(sd::TypeInfo<BGScroller>& t);
  void Start() override;
  void Update() override;
};

}  // namespace presentation
