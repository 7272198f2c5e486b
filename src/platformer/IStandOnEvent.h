// Told by the platformer character, every grounded frame, that it stands on this object.
#pragma once

namespace sd {
class SceneObject;
}

namespace platformer {

class IStandOnEvent {
 public:
  virtual ~IStandOnEvent() = default;
  virtual void StandOnEvent(sd::SceneObject* instigator) = 0;
};

}  // namespace platformer
