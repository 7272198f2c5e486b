// The platformer character's face pictures, one set per playable character.
// Depends on: platform core/render.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/Sprite.h"

namespace menus {

struct PlayerImage {
  int ID = 0;
  std::shared_ptr<sd::Sprite> Normal, Cry, Sad, Smile, Angry;
  static void Describe(sd::TypeInfo<PlayerImage>& t);
};

class DialogPlayerImages : public sd::Behaviour {
 public:
  static inline DialogPlayerImages* Instance = nullptr;
  std::vector<PlayerImage> listPlayerImage;

  // The first face set of that character, or null.
  const PlayerImage* GetListImage(int ID) const;

  static void Describe(sd::TypeInfo<DialogPlayerImages>& t);

  void Start() override;
  void OnDestroy() override;
};

}  // namespace menus
