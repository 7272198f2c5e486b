// Earthquake shake: value noise per axis at `speed` jolts per second, faded out linearly.
#include "platform/fx/EarthquakeShake.h"

#include "platform/core/Reflection.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace sd {

namespace {

// Straight lines between jolts: sharp enough to read as a quake, continuous so it never pops.
float JoltNoise(uint32_t seed, double x) {
  return noise::Value(seed, x, noise::Easing::Linear);
}

bool Finite(float v) {
  return std::isfinite(v);
}

// Positions written back by the camera's transform may round; this is far below a pixel.
constexpr float kSamePlace = 1e-4f;

}  // namespace

void EarthquakeShake::Play(float duration, float speed, float size) {
  Camera* camera = Camera::main();
  if (!camera) {
    Log::Warning("FX: earthquake shake skipped: there is no main camera");
    return;
  }
  SceneObject& object = camera->gameObject();
  auto* shake = object.GetComponent<EarthquakeShake>();
  if (!shake) shake = &object.AddComponent<EarthquakeShake>();
  shake->Shake(duration, speed, size);
}

void EarthquakeShake::Shake(float duration, float speed, float size) {
  if (!Finite(duration) || !Finite(speed) || !Finite(size) || duration < 0 || speed < 0) {
    Log::Warning("FX: earthquake shake ignored: duration and speed must be numbers >= 0");
    return;
  }
  duration_ = duration;
  speed_ = speed;
  size_ = size;
  elapsed_ = 0;
  ++seed_;  // every quake takes a fresh but repeatable path
}

void EarthquakeShake::TakeOffsetOff() {
  if (!applied_) return;
  applied_ = false;
  // Moved since our write: something else placed the camera and our offset is gone already.
  Vec2 now = transform().position().xy();
  if (Vec2::Distance(now, clean_ + lastOffset_) > kSamePlace) return;
  Vec3 p = transform().position();
  transform().SetPosition({clean_.x, clean_.y, p.z});
}

void EarthquakeShake::Update() {
  // Off before this frame's followers run, so none of them smooths from a shaken position.
  TakeOffsetOff();
}

void EarthquakeShake::LateUpdate() {
  TakeOffsetOff();  // in case this frame's Update came before a follower's write
  if (!shaking()) return;
  elapsed_ += Time::deltaTime();
  float strength = size_ * (1 - mathf::Clamp01(duration_ > 0 ? elapsed_ / duration_ : 1));
  double x = static_cast<double>(elapsed_) * speed_;
  Vec2 shift = Vec2{JoltNoise(seed_ * 2u, x), JoltNoise(seed_ * 2u + 1u, x)} * strength;
  Vec3 p = transform().position();
  clean_ = p.xy();
  lastOffset_ = shift;
  applied_ = true;
  transform().SetPosition({clean_.x + shift.x, clean_.y + shift.y, p.z});
}

void EarthquakeShake::Stop() {
  TakeOffsetOff();
  elapsed_ = duration_;
}

void EarthquakeShake::OnDisable() {
  Stop();
}

void EarthquakeShake::Describe(TypeInfo<EarthquakeShake>& t) {
  t.Method("Stop", &EarthquakeShake::Stop);
}

}  // namespace sd
