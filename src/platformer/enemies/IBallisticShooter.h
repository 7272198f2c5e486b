// A shooter component that aims its own lobbed shots at a target and keeps its own fire rate:
// Shoot fires when it is ready and does nothing otherwise.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class IBallisticShooter {
 public:
  virtual ~IBallisticShooter() = default;
  virtual void Shoot(sd::SceneObject& target) = 0;
};

}  // namespace platformer
