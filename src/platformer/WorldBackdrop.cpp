// Choosing the backdrop of the level's world.
#include "platformer/WorldBackdrop.h"

#include <algorithm>

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platformer/LevelMapType.h"

namespace platformer {

void WorldBackdrop::Describe(sd::TypeInfo<WorldBackdrop>& t) {
  t.Field("worlds", &WorldBackdrop::worlds);
}

int WorldBackdrop::WorldOfLevel(int level) {
  return std::max(1, (level - 1) / kLevelsPerWorld + 1);
}

// The level was built in the scene's Awake step, so its number is known here.
void WorldBackdrop::Start() {
  const int level = LevelMapType::Instance ? LevelMapType::Instance->levelNumber : 1;
  // A world without a backdrop of its own shows the last one there is.
  const size_t shown = std::min(static_cast<size_t>(WorldOfLevel(level)), worlds.size()) - 1;
  for (size_t i = 0; i < worlds.size(); ++i)
    if (worlds[i]) worlds[i]->SetActive(i == shown);
  // The layers are laid out around the view they first fill.
  const sd::Camera* camera = sd::Camera::main();
  if (camera && shown < worlds.size() && worlds[shown]) {
    const sd::Vec3 at = camera->transform().position();
    worlds[shown]->transform().SetPosition({at.x, at.y, 0});
  }
}

}  // namespace platformer
