// Face pictures of the playable characters.
#include "menus/DialogPlayerImages.h"

namespace menus {

// Holds a list of face sets per character and lets other code find one by ID through a shared
// Instance. Start publishes the instance, so lookups through it work only from then on.
void PlayerImage::Describe(sd::TypeInfo<PlayerImage>& t) {
  t.Field("ID", &PlayerImage::ID)
      .Field("Normal", &PlayerImage::Normal)
      .Field("Cry", &PlayerImage::Cry)
      .Field("Sad", &PlayerImage::Sad)
      .Field("Smile", &PlayerImage::Smile)
      .Field("Angry", &PlayerImage::Angry);
}

void DialogPlayerImages::Describe(sd::TypeInfo<DialogPlayerImages>& t) {
  t.Field("listPlayerImage", &DialogPlayerImages::listPlayerImage);
}

void DialogPlayerImages::Start() {
  Instance = this;
}

void DialogPlayerImages::OnDestroy() {
  // A newer instance that has taken over stays registered.
  if (Instance == this) Instance = nullptr;
}

// The pointer leads into listPlayerImage, so changing that vector can leave it dangling.
const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
  for (const PlayerImage& images : listPlayerImage)
    if (images.ID == ID) return &images;
  return nullptr;
}

}  // namespace menus
