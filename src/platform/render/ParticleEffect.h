// A small particle effect: a burst and/or a steady rate of sprites that fly out in a cone,
// fall under gravity, and change size and colour over their life. Enough for coin sparkles,
// landing dust, explosions and fire. The simulation runs late in each frame on scaled time.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace sd {

class ParticleEffect : public Renderer {
 public:
  bool playOnAwake = true;  // starts whenever the object becomes active
  bool loop = false;        // repeats the emission cycle until stopped
  float duration = 1;       // seconds of one emission cycle
  int burst = 0;            // particles emitted at the start of each cycle
  float rate = 10;          // particles per second during the cycle
  int maxParticles = 200;
  float lifetime = 1;        // seconds
  float lifetimeRandom = 0;  // 0..1: each lifetime is shortened by up to this fraction
  float speed = 2;           // world units per second
  float speedRandom = 0;     // 0..1: each speed is lowered by up to this fraction
  float direction = 90;      // degrees, 0 right, 90 up
  float spread = 360;        // degrees, the full width of the cone
  float gravity = 0;         // world units per second squared, downwards
  float startSize = 0.2f;    // world units
  float endSize = 0.2f;
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  bool worldSpace = true;          // false: particles move with the object

  void Play();
  void Stop();   // no new particles; the living ones finish
  void Clear();  // removes every living particle
  void Emit(int count);
  bool isPlaying() const { return emitting_ || !particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }

  // Moves the simulation on by that many seconds (LateUpdate calls it with the frame time).
  void Simulate(float seconds);
  void Draw(const RenderFrame& frame) override;
  void OnEnable() override;

  static void Describe(TypeInfo<ParticleEffect>& t);

 private:
  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  void LateUpdate() override;
  Vec2 Origin() const;

  std::vector<Particle> particles_;
  // Each effect has its own stream so effects never disturb the game's seeded random source;
  // seeds follow creation order, so headless runs repeat.
  static uint32_t NextSeed();
  std::mt19937 random_{NextSeed()};
  float cycleTime_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  bool emitting_ = false;
};

}  // namespace sd
