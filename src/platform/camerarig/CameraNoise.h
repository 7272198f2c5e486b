// Shake for a virtual camera: a smooth pseudo-random offset of the view centre. amplitudeGain
// scales how far it swings (0 = still) and frequencyGain how fast; gameplay code turns the gains
// (a shaker fades amplitudeGain to 0). The same seed always gives the same path.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class CameraNoise : public Behaviour {
 public:
  float amplitudeGain = 1;     // multiplies amplitude; 0 = still
  float frequencyGain = 1;     // multiplies frequency
  Vec2 amplitude{0.3f, 0.3f};  // largest swing at gain 1, world units per axis
  float frequency = 2;         // new wobble directions per second at gain 1
  int seed = 1;

  // Sets amplitudeGain to `gain` and fades it linearly to exactly 0 over `seconds` of scaled time
  // (the camera shake helper). A new call replaces a running fade.
  void ShakeFor(float gain, float seconds);
  bool shakeFading() const { return shakeLeft_ > 0; }

  void Update() override;

  // Advances the noise by dt seconds and returns the offset to add to the view centre.
  Vec2 Step(float dt);
  // The offset at the current point of the path, without advancing.
  Vec2 Offset() const;

  static void Describe(TypeInfo<CameraNoise>& t);

 private:
  double phase_ = 0;  // distance along the path; grows by frequency x gain x time
  float shakeGain_ = 0, shakeTotal_ = 0, shakeLeft_ = 0;
};

}  // namespace sd
