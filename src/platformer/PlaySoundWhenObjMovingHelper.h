// A moving platform's or trap's hum: audible only while the object moves and the character is
// within playDistancePlayer (in x and y).
// Depends on: platformer PlaySoundWhenPlayerInRange.
#pragma once

#include "platformer/PlaySoundWhenPlayerInRange.h"

namespace platformer {

class PlaySoundWhenObjMovingHelper : public PlaySoundWhenPlayerInRange {
 public:
  sd::Vec3 lastPos;

  static void Describe(sd::TypeInfo<PlaySoundWhenObjMovingHelper>& t);

  void Start() override;

 protected:
  float AudibleVolume() override;
  const char* CheckName() const override { return "CheckingMoving"; }
};

}  // namespace platformer
