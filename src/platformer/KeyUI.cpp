// Key icon.
#include "platformer/KeyUI.h"

#include "platform/core/Reflection.h"

#include "platformer/GameManager.h"

namespace platformer {

void KeyUI::Describe(sd::TypeInfo<KeyUI>& t) {
  t.Method("Get", &KeyUI::Get).Method("Used", &KeyUI::Used);
}

void KeyUI::Awake() {
  Instance = this;
  anim = GetComponent<sd::Animator>();
}

void KeyUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KeyUI::OnEnable() {
  if (GameManager::Instance && anim) anim->SetBool("got", GameManager::Instance->hasKey);
}

void KeyUI::Get() {
  if (anim) anim->SetBool("get", true);
}

void KeyUI::Used() {
  if (!anim) return;
  anim->SetTrigger("use");
  anim->SetBool("get", false);
  anim->SetBool("got", false);
}

}  // namespace platformer
