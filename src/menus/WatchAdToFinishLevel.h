// The level-end menu's video button: watching a rewarded video to its end goes on to the next
// level. Hidden when no video is ready (as with --ads never) and when this is the last level.
// Depends on: platform core/ads, platformer GlobalValue, LevelManager, MenuManager.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace menus {

class WatchAdToFinishLevel : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> buttonVideo;

  void WatchAd();

  static void Describe(sd::TypeInfo<WatchAdToFinishLevel>& t);

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void AdResult(bool isSuccess);
  int listener_ = 0;
};

}  // namespace menus
