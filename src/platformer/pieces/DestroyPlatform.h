// A crumbling platform: cracks when stood on, vanishes timeLive seconds later and is back
// goBackIn seconds after that.
// Depends on: platform physics/render/fx, platformer SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/IStandOnEvent.h"

namespace platformer {

class DestroyPlatform : public sd::Behaviour, public IStandOnEvent {
 public:
  std::shared_ptr<sd::Sprite> crackedImage;
  float timeLive = 2;
  sd::Ref<sd::SceneObject> destroyFX, smokeFX;
  std::shared_ptr<sd::AudioClip> contactSound;
  bool isWorking = false;
  float goBackIn = 3;
  std::shared_ptr<sd::Sprite> oriSprite;
  sd::Ref<sd::SpriteRenderer> spriteRen;
  sd::Ref<sd::Collider> col;

  static void Describe(sd::TypeInfo<DestroyPlatform>& t);

  void Awake() override;
  void StandOnEvent(sd::SceneObject* instigator) override;

 private:
  sd::Routine Crumble();
  void SetShown(bool shown);
};

}  // namespace platformer
