// What the character's sword calls on an enemy projectile it strikes: the projectile turns back
// and from then on belongs to the striker (it may hit enemies). A projectile opts in by
// implementing this; Projectile::TurnBack does the usual turn.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class IDeflectable {
 public:
  virtual ~IDeflectable() = default;
  virtual void Deflect(sd::SceneObject& by) = 0;
};

}  // namespace platformer
