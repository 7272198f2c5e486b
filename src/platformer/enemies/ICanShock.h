// What an electric hazard calls on what it shocks: `damage` is spread over the shock time.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class ICanShock {
 public:
  virtual ~ICanShock() = default;
  virtual void Shoking(float damage, sd::SceneObject* instigator) = 0;
};

}  // namespace platformer
