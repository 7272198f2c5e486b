// The platformer's game events, sent by GameManager to every live component that implements this
// interface. Only IPlay, ISuccess and IGameOver are ever sent; implementers leave the others empty
// when they have nothing to do.
#pragma once

namespace platformer {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void ISuccess() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IGameOver() = 0;
  virtual void IOnRespawn() = 0;
  virtual void IOnStopMovingOn() = 0;
  virtual void IOnStopMovingOff() = 0;
};

}  // namespace platformer
