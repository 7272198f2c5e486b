// The key icon of the head-up display; follows GameManager's key flag through its animator
// ("get", "got", "use"). The newest icon registers itself.
// Depends on: platform render, platformer GameManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"

namespace platformer {

class KeyUI : public sd::Behaviour {
 public:
  static inline KeyUI* Instance = nullptr;
  sd::Ref<sd::Animator> anim;  // own animator

  void Get();
  void Used();

  static void Describe(sd::TypeInfo<KeyUI>& t);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace platformer
