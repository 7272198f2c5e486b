// A scroll: up to three per level, remembered for good once collected, lit on the head-up display;
// one collected in an earlier play of the level is gone when the level starts.
// Depends on: platformer GlobalValue, DefaultValue, Menu_GUI, SoundManager, IListener; platform fx
// (object pool).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/IListener.h"

namespace platformer {

class ScrollItem : public sd::Behaviour, public IListener {
 public:
  int ID = 1;
  std::shared_ptr<sd::AudioClip> sound;
  sd::Ref<sd::SceneObject> effect;
  int giveLive = 1;
  int giveCoin = 100;
  bool isCollected = false;

  void Collect();
  void CheckCollected();

  void IPlay() override { CheckCollected(); }

  static void Describe(sd::TypeInfo<ScrollItem>& t);
};

}  // namespace platformer
