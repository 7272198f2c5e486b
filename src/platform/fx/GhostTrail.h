// A ghost trail behind a fast mover: while enabled, it leaves a copy of the mover's sprite where
// the mover is at fixed intervals, each fading out on its own. Switching the component off stops
// new ghosts; those already left fade out. Ghost objects are reused once faded.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class SpriteRenderer;

class GhostTrail : public Behaviour {
 public:
  Ref<SpriteRenderer> source;       // the sprite copied; null: the one on this object
  float interval = 0.05f;           // seconds of game time between ghosts
  float lifetime = 0.3f;            // seconds a ghost takes to fade out
  Color ghostColor{1, 1, 1, 0.6f};  // tint of a fresh ghost; alpha is its starting opacity
  int sortingOrderOffset = -1;      // ghosts draw just behind the mover

  // Ghost objects made so far (each is reused once it has faded).
  int ghostCount() const { return static_cast<int>(ghosts_.size()); }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<GhostTrail>& t);

 private:
  SpriteRenderer* Source();
  void LeaveGhost(const SpriteRenderer& from);
  SceneObject& FreeGhost();

  std::vector<Ref<SceneObject>> ghosts_;
  float sinceLast_ = 0;
  bool ghostDue_ = false;
  bool warnedNoSprite_ = false;
};

}  // namespace sd
