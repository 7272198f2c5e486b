// One entry of the character choice: unlocked by default or bought with coins, then picked as
// the character that plays.
// Depends on: platform core/ui/render/data, platformer GlobalValue, DefaultValue, SoundManager,
// menus CharacterHolder, NotEnoughCoins.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/ui/Text.h"

namespace menus {

class MainMenu_ChracterChoose : public sd::Behaviour {
 public:
  int characterID = 0;
  int price = 0;
  std::shared_ptr<sd::ObjectTemplate> CharacterTemplate;
  bool unlockDefault = false;
  sd::Ref<sd::SceneObject> UnlockButton;
  sd::Ref<sd::Text> pricetxt, state;
  std::shared_ptr<sd::AudioClip> pickSound;
  bool isUnlock = false;

  void Pick();
  void Unlock();

  static void Describe(sd::TypeInfo<MainMenu_ChracterChoose>& t);

  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace menus
