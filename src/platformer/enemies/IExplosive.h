// What a bomber sets off: a charge told its blast (the damage each target in it takes, and its
// radius) and whether to go off at once.
#pragma once

namespace platformer {

class IExplosive {
 public:
  virtual ~IExplosive() = default;
  virtual void Init(bool blowUpImmediately, int damageMax, float damageRadius) = 0;
};

}  // namespace platformer
