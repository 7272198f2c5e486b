// Flips a sprite renderer through a list of sprites at a fixed rate, starting at a random moment
// so that several copies stay out of step.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace presentation {

class SimpleAnimation : public sd::Behaviour {
 public:
  sd::Ref<sd::SpriteRenderer> ownerSpriteRenderer;
  float ratePerSprite = 0.1f;
  std::vector<std::shared_ptr<sd::Sprite>> spriters;
  int currentPos = 0;

  static void Describe(sd::TypeInfo<SimpleAnimation>& t);
  void Start() override;

 private:
  sd::Routine Flip();
  void ShowNext();
};

}  // namespace presentation
