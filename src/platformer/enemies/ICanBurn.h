// What a fire hazard calls on what it sets burning: `damage` is spread over the burn time.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class ICanBurn {
 public:
  virtual ~ICanBurn() = default;
  virtual void Burning(float damage, sd::SceneObject* instigator) = 0;
};

}  // namespace platformer
