// A trigger in a level that opens the tutorial panel with its picture the first time the
// character enters it, then switches its own box collider off.
// Depends on: platformer Tutorial, Player.
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"

namespace platformer {

class TutorialFlag : public sd::Behaviour {
 public:
  std::shared_ptr<sd::Sprite> tutorialSprite;

  static void Describe(sd::TypeInfo<TutorialFlag>& t);

  void OnTriggerEnter(sd::Collider& other) override;
};

}  // namespace platformer
