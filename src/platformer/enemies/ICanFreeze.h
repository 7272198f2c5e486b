// What a freezing hazard (the mine's frost) calls on what it catches.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class ICanFreeze {
 public:
  virtual ~ICanFreeze() = default;
  virtual void Freeze(sd::SceneObject* instigator) = 0;
};

}  // namespace platformer
