// The HUD's two banners of a level's set pieces: the warning shown while the camera shows a
// point of interest (or an arena's enemies wake), and the "clean" banner of a cleared arena.
// Depends on: platform core.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class GroupEnemySystemUI : public sd::Behaviour {
 public:
  static inline GroupEnemySystemUI* Instance = nullptr;
  static constexpr float kCleanSeconds = 2;

  sd::Ref<sd::SceneObject> warning, clean;

  void ShowWarning(bool show);
  // Shows the clean banner, then hides both banners kCleanSeconds later.
  void ShowClean();

  static void Describe(sd::TypeInfo<GroupEnemySystemUI>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace platformer
