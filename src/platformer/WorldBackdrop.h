// The play scene's backdrop: one set of parallax layers per world, of which only the set of the
// level's world is shown (levels 1-10 are world 1, 11-20 world 2, 21-30 world 3).
// Depends on: platform core, platformer LevelMapType.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class WorldBackdrop : public sd::Behaviour {
 public:
  static constexpr int kLevelsPerWorld = 10;

  std::vector<sd::Ref<sd::SceneObject>> worlds;  // the layer sets of worlds 1, 2, 3

  // The world of a level number: 1 for levels 1-10, 2 for 11-20 and so on; at least 1.
  static int WorldOfLevel(int level);

  static void Describe(sd::TypeInfo<WorldBackdrop>& t);
  void Start() override;
};

}  // namespace platformer
