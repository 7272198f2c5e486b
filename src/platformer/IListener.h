// The platformer's game events, sent by GameManager to every live component that implements this
// interface. Only IPlay, ISuccess and IGameOver are ever sent; every event does nothing unless an
// implementer overrides it.
#pragma once

namespace platformer {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() {}
  virtual void ISuccess() {}
  virtual void IPause() {}
  virtual void IUnPause() {}
  virtual void IGameOver() {}
  virtual void IOnRespawn() {}
  virtual void IOnStopMovingOn() {}
  virtual void IOnStopMovingOff() {}
};

}  // namespace platformer
