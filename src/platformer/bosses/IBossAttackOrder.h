// What a boss asks of the component that decides its next move: (re)start the order.
#pragma once

namespace platformer {

class IBossAttackOrder {
 public:
  virtual void Play() = 0;

 protected:
  ~IBossAttackOrder() = default;
};

}  // namespace platformer
