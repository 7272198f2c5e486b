// The popup shown when the coins are too few for a purchase.
// Depends on: platform core.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class NotEnoughCoins : public sd::Behaviour {
 public:
  static inline NotEnoughCoins* Instance = nullptr;
  sd::Ref<sd::SceneObject> Panel;

  void ShowUp();
  void Close();

  static void Describe(sd::TypeInfo<NotEnoughCoins>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace menus
