// Scene-opening button.
#include "menus/OpenScene.h"

#include "menus/MainMenuHomeScene.h"
#include "platformer/GlobalValue.h"

namespace menus {

// Opens the named scene through the home scene's loader, after setting levelPlaying to -1 so that
// no level number chosen earlier carries over.
void OpenScene::Describe(sd::TypeInfo<OpenScene>& t) {
  t.Field("sceneName", &OpenScene::sceneName).Method("Open", &OpenScene::Open);
}

void OpenScene::Open() {
  platformer::GlobalValue::levelPlaying = -1;
  MainMenuHomeScene::Load(sceneName);
}

}  // namespace menus
