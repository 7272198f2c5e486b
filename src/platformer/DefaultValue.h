// The platformer's defaults component: starting values, supply and character prices and the
// keyboard bindings. One persistent instance; the newest one created becomes Instance. When it
// starts it sets the base dart capacity and keeps its object across scene loads.
// Depends on: platform core, platformer/KeyboardKeys.
#pragma once

#include <string>
#include <utility>

#include "platform/core/Reflection.h"
#include "platformer/KeyboardKeys.h"

namespace platformer {

enum class NormalBulletType { SinglePress = 0, HoldShooting = 1 };

class DefaultValue : public KeyboardKeys {
 public:
  static inline DefaultValue* Instance = nullptr;

  int defaultLives = 3;
  int defaultCoin = 100;
  NormalBulletType normalBulletType = NormalBulletType::SinglePress;
  int normalBulletLimited = 6;
  bool defaultBulletMax = false;  // unlimited darts
  int defaultBullet = 0;
  int defaultPowerBullet = 0;
  int defaultGodItem = 0;
  int livePrice = 10;
  int bulletPrice = 20;
  int powerBulletPrice = 30;
  int godPrice = 50;
  int char2Price = 200;
  int char3Price = 300;

  // Creates the defaults object of the game (templates/platformer/defaults), kept across scene
  // loads; false with the reason when the template cannot be made.
  static bool CreatePersistent(std::string& error);

  static void Describe(sd::TypeInfo<DefaultValue>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::NormalBulletType> {
  static constexpr std::pair<const char*, platformer::NormalBulletType> list[] = {
      {"SinglePress", platformer::NormalBulletType::SinglePress},
      {"HoldShooting", platformer::NormalBulletType::HoldShooting}};
};
