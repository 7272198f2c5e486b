// The key icon of the head-up display; follows GameManager's key flag through its animator
// ("get", "got", "use") and, where the icon is a plain UI image, through the image's opacity.
// The newest icon registers itself.
// Depends on: platform render/ui, platformer GameManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"

namespace platformer {

class KeyUI : public sd::Behaviour {
 public:
  static inline KeyUI* Instance = nullptr;
  sd::Ref<sd::Animator> anim;  // own animator
  sd::Ref<sd::Image> icon;     // own image: opaque while the key is held, faint otherwise
  float emptyAlpha = 0.3f;

  void Get();
  void Used();

  static void Describe(sd::TypeInfo<KeyUI>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowHeld(bool held);
};

}  // namespace platformer
