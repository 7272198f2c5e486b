// Particle emission, motion and drawing.
#include "platform/render/ParticleEffect.h"

#include "platform/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace sd {

namespace {
const std::shared_ptr<Sprite>& SoftDot() {
  static const std::shared_ptr<Sprite> dot = [] {
    PixelImage img;
    img.width = img.height = 16;
    img.rgba.resize(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        // The centre lies between pixels 7 and 8, hence 7.5. Alpha stays full up to d = 0.375 (3
        // pixels out), then falls linearly to 0 at d = 1, so the corners (d about 1.33) are clear.
        const float d = std::hypot(x - 7.5f, y - 7.5f) / 8.0f;
        uint8_t* p = &img.rgba[(y * 16 + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(255 * std::clamp(1.6f - 1.6f * d, 0.0f, 1.0f));
      }
    return Sprite::FromImage("particle dot", std::move(img), 16);
  }();
  return dot;
}
}  // namespace

// Multiplying by an odd number modulo 2^32 gives each counter value a different seed, and
// neighbouring effects get seeds far apart.
uint32_t ParticleEffect::NextSeed() {
  static uint32_t next = 1;
  return next++ * 2654435761u;
}

void ParticleEffect::OnEnable() {
  Renderer::OnEnable();
  if (playOnAwake) Play();
}

// Restarts the cycle without removing living particles. The first cycle's burst comes from here,
// those of later cycles from Simulate.
void ParticleEffect::Play() {
  emitting_ = true;
  cycleTime_ = 0;
  emitDebt_ = 0;
  Emit(burst);
}

void ParticleEffect::Stop() {
  emitting_ = false;
}

void ParticleEffect::Clear() {
  particles_.clear();
}

Vec2 ParticleEffect::Origin() const {
  return worldSpace ? transform().position().xy() : Vec2{};
}

// Works while stopped too. Particles beyond maxParticles are dropped, not queued.
void ParticleEffect::Emit(int count) {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vec2 origin = Origin();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    // With direction 90 and spread 60 the angles run from 60 to 120 degrees.
    const float angle = direction + (unit(random_) - 0.5f) * spread;
    const float v = speed * (1 - speedRandom * unit(random_));
    // The floor of 0.01 keeps life above zero, since Draw divides by it.
    const float life = std::max(0.01f, lifetime * (1 - lifetimeRandom * unit(random_)));
    particles_.push_back({origin, Vec2::FromAngle(angle) * v, 0, life});
  }
}

void ParticleEffect::Simulate(float seconds) {
  if (seconds <= 0) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
  }
  // Expired particles go before new ones are emitted, which frees their room under maxParticles.
  // New particles come after the motion loop, so they are first drawn at age 0.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  // Only the part of the step inside the cycle earns particles: at cycleTime_ 0.75 of a duration
  // of 1, a step of 0.5 counts as 0.25.
  const float until = std::min(seconds, std::max(0.0f, duration - cycleTime_));
  emitDebt_ += rate * until;
  // At rate 10 a step of 0.25 owes 2.5 particles: 2 are emitted now and 0.5 is carried over.
  const int due = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(due);
  Emit(due);
  cycleTime_ += seconds;
  if (cycleTime_ < duration) return;
  if (!loop) {
    emitting_ = false;
    return;
  }
  // The overshoot carries into the next cycle, so 1.25 with a duration of 1 resumes at 0.25. The
  // floor avoids fmod by zero, which would give NaN. A step spanning several cycles still gives a
  // single burst.
  cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
  Emit(burst);
}

void ParticleEffect::LateUpdate() {
  Simulate(Time::deltaTime());
}

void ParticleEffect::Draw(const RenderFrame& frame) {
  if (particles_.empty()) return;
  const std::shared_ptr<Sprite>& s = sprite ? sprite : SoftDot();
  const Texture* tex = frame.TextureOf(s->page);
  if (!tex) return;
  // Local particles start at zero (see Origin) and get the object's position only here, so they
  // follow its movement but not its rotation or scale.
  const Vec2 offset = worldSpace ? Vec2{} : transform().position().xy();
  for (const Particle& p : particles_) {
    const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
    const float px = mathf::Lerp(startSize, endSize, t) * frame.pixelsPerUnit();
    const Vec2 at = frame.ToScreen(p.position + offset);
    DrawQuad q;
    q.texture = tex;
    q.source = s->rect;
    q.dest = {at.x - px / 2, at.y - px / 2, px, px};
    q.color = Color::Lerp(startColor, endColor, t);
    if (frame.OnScreen(q.dest)) frame.device().Draw(q);
  }
}

void ParticleEffect::Describe(TypeInfo<ParticleEffect>& t) {
  t.Base<Renderer>();
  t.Field("playOnAwake", &ParticleEffect::playOnAwake);
  t.Field("loop", &ParticleEffect::loop);
  t.Field("duration", &ParticleEffect::duration);
  t.Field("burst", &ParticleEffect::burst);
  t.Field("rate", &ParticleEffect::rate);
  t.Field("maxParticles", &ParticleEffect::maxParticles);
  t.Field("lifetime", &ParticleEffect::lifetime);
  t.Field("lifetimeRandom", &ParticleEffect::lifetimeRandom);
  t.Field("speed", &ParticleEffect::speed);
  t.Field("speedRandom", &ParticleEffect::speedRandom);
  t.Field("direction", &ParticleEffect::direction);
  t.Field("spread", &ParticleEffect::spread);
  t.Field("gravity", &ParticleEffect::gravity);
  t.Field("startSize", &ParticleEffect::startSize, FieldRange::NonNegative);
  t.Field("endSize", &ParticleEffect::endSize, FieldRange::NonNegative);
  t.Field("startColor", &ParticleEffect::startColor);
  t.Field("endColor", &ParticleEffect::endColor);
  t.Field("sprite", &ParticleEffect::sprite);
  t.Field("worldSpace", &ParticleEffect::worldSpace);
  t.Method("Play", &ParticleEffect::Play);
  t.Method("Stop", &ParticleEffect::Stop);
  t.Method("Clear", &ParticleEffect::Clear);
}

}  // namespace sd
