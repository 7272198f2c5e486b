// Floating texts of the play scene.
#include "menus/FloatingTextManager.h"

#include "menus/FloatingText.h"
#include "platform/core/Log.h"
#include "platform/fx/ObjectPool.h"
#include "platformer/FloatingTexts.h"

namespace menus {

// Connects the platformer's FloatingTexts::show hook to pooled text objects. Awake installs a
// function that packs the message, colour and point into a parameter for ShowText, which takes an
// object from the pool, parents it here, fills in its text and activates it last. OnDestroy takes
// the hook away again.
void FloatingTextParameter::Describe(sd::TypeInfo<FloatingTextParameter>& t) {
  t.Field("message", &FloatingTextParameter::message)
      .Field("localTextOffset", &FloatingTextParameter::localTextOffset)
      .Field("textColor", &FloatingTextParameter::textColor);
}

void FloatingTextManager::Describe(sd::TypeInfo<FloatingTextManager>& t) {
  t.Field("FloatingText", &FloatingTextManager::FloatingText);
}

void FloatingTextManager::Awake() {
  Instance = this;
  platformer::FloatingTexts::show = [](const std::string& message, sd::Color color, sd::Vec2 at) {
    // The stored function captures nothing and looks up Instance at each call, so it does nothing
    // once the manager is gone.
    if (!Instance) return;
    FloatingTextParameter para;
    para.message = message;
    para.textColor = color;
    Instance->ShowText(para, at);
  };
}

void FloatingTextManager::OnDestroy() {
  // A newer manager may have taken over Instance and the hook in its own Awake; the older one must
  // then leave both alone.
  if (Instance != this) return;
  Instance = nullptr;
  platformer::FloatingTexts::show = nullptr;
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, sd::Vec2 ownerPosition) {
  if (!FloatingText) {
    sd::Log::Error("Need place FloatingText to GameManage object");
    return;
  }
  sd::SceneObject& object = sd::ObjectPool::GetNextObject(*FloatingText, false);
  // With the default offset (0, 1), an owner at (3, 2) gets its text at (3, 3).
  const sd::Vec2 point = ownerPosition + para.localTextOffset;
  // Under this manager's own screen-wide object, which lies below the level's panels (pause,
  // finish, game over): a pickup's "+3" never shows over them.
  object.transform().SetParent(&transform(), false);
  if (auto* floating = object.GetComponent<menus::FloatingText>())
    floating->SetText(para.message, para.textColor, point);
  object.SetActive(true);
}

}  // namespace menus
