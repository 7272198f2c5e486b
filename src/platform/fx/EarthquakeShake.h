// Earthquake shake of the main camera: a jolting offset that dies away linearly over a given
// time. It rides on top of whatever placed the camera this frame (a follower, the camera rig):
// the offset is added after the frame's updates and taken off again in the next frame's update,
// unless something else has placed the camera since.
//
//   EarthquakeShake::Play(0.1f, 60, 1);  // 0.1 s, 60 jolts per second, up to 1 world unit
#pragma once

#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"

namespace sd {

class EarthquakeShake : public Behaviour {
 public:
  // Shakes the main camera (adding this component to it when needed). A new shake replaces the
  // running one. Nothing happens, with a warning, without a main camera.
  static void Play(float duration, float speed, float size);

  // duration: seconds (scaled time); speed: jolts per second; size: largest swing, world units.
  void Shake(float duration, float speed, float size);
  // Ends the shake at once and puts the camera back where it was placed.
  void Stop();
  bool shaking() const { return elapsed_ < duration_; }
  // The offset added to the camera this frame.
  Vec2 offset() const { return applied_ ? lastOffset_ : Vec2{}; }

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(TypeInfo<EarthquakeShake>& t);

 private:
  void TakeOffsetOff();

  float duration_ = 0, speed_ = 0, size_ = 0, elapsed_ = 0;
  uint32_t seed_ = 0;
  bool applied_ = false;  // the camera holds an offset of ours
  Vec2 clean_;            // where the camera was placed before our offset
  Vec2 lastOffset_;
};

}  // namespace sd
