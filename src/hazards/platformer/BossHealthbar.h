// The boss bar on the screen: the boss's icon and a fill whose horizontal scale is the health
// fraction; hidden until a fight starts and again when the boss's health is gone.
// Depends on: platform ui (CanvasGroup, Image).
#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/bosses/IBossHealthbar.h"

namespace sd {
class CanvasGroup;
class Image;
}  // namespace sd

namespace hazards {

class BossHealthbar : public sd::Behaviour, public platformer::IBossHealthbar {
 public:
  static inline BossHealthbar* Instance = nullptr;

  sd::Ref<sd::Image> bossIcon;
  sd::Ref<sd::SceneObject> forceGroundSprite;
  float maxHealth = 1;
  sd::Ref<sd::CanvasGroup> canvasG;

  void Init(const std::shared_ptr<sd::Sprite>& icon, int _maxHealth) override;
  void UpdateHealth(int current) override;

  static void Describe(sd::TypeInfo<BossHealthbar>& t);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace hazards
