// The tutorial picture panel: opening it stops the game's time until it is closed (by its close
// control, or by Return, so that a keyboard player needs no pointer).
// Depends on: platform ui/input, platformer GameManager, Player, SoundManager.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace platformer {

class Tutorial : public sd::Behaviour {
 public:
  static inline Tutorial* Instance = nullptr;
  sd::Ref<sd::Image> ImageTut;
  sd::Ref<sd::SceneObject> Panel;
  std::shared_ptr<sd::AudioClip> sound;

  void Open(const std::shared_ptr<sd::Sprite>& image);
  void Close();

  static void Describe(sd::TypeInfo<Tutorial>& t);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int openedFrame_ = -1;
};

}  // namespace platformer
