// The popup shown when the coins are too few for a purchase, and (with another title) when the
// stock has no room for what would be bought.
// Depends on: platform core, platform ui.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Text.h"

namespace menus {

class NotEnoughCoins : public sd::Behaviour {
 public:
  static inline NotEnoughCoins* Instance = nullptr;
  static constexpr const char* kNotEnoughTitle = "Not enough coins";
  sd::Ref<sd::SceneObject> Panel;
  sd::Ref<sd::Text> title;  // optional: the popup's title, set by each way of showing it

  void ShowUp();
  // The same popup refusing a purchase for another reason, with that reason as its title.
  void ShowRefusal(const std::string& reason);
  void Close();

  static void Describe(sd::TypeInfo<NotEnoughCoins>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace menus
