// Key icon.
#include "platformer/KeyUI.h"

#include "platform/core/Reflection.h"

#include "platformer/GameManager.h"

namespace platformer {

// Mirrors the key state in an animator and an image, each of them optional. Get and Used push
// changes as they happen, while OnEnable reads the flag again.
void KeyUI::Describe(sd::TypeInfo<KeyUI>& t) {
  t.Field("emptyAlpha", &KeyUI::emptyAlpha).Method("Get", &KeyUI::Get).Method("Used", &KeyUI::Used);
}

void KeyUI::Awake() {
  Instance = this;
  anim = GetComponent<sd::Animator>();
  icon = GetComponent<sd::Image>();
}

void KeyUI::ShowHeld(bool held) {
  if (icon) icon->color.a = held ? 1.0f : emptyAlpha;
}

void KeyUI::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void KeyUI::OnEnable() {
  // Catches up with a key gained or spent while the icon was disabled; without a GameManager it
  // counts as not held.
  const bool held = GameManager::Instance && GameManager::Instance->hasKey;
  if (GameManager::Instance && anim) anim->SetBool("got", held);
  ShowHeld(held);
}

void KeyUI::Get() {
  if (anim) anim->SetBool("get", true);
  ShowHeld(true);
}

void KeyUI::Used() {
  ShowHeld(false);
  if (!anim) return;
  anim->SetTrigger("use");
  anim->SetBool("get", false);
  anim->SetBool("got", false);
}

}  // namespace platformer
