// Mixing: linear-interpolating resampler per voice, short gain ramps against clicks.
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sd {
namespace {

// Sums the playing voices into interleaved stereo floats, resampling each clip by linear
// interpolation. Mix clears the buffer, has MixVoice add each playing voice that has a clip, then
// runs Limit over the sum. AudioVoice is the handle to one slot: its setters only change fields of
// that slot, which the next Mix turns into gains and positions. Both sides take the mixer's one
// mutex, so a setting lands between two Mix calls, never inside one. Clips and readers are opened
// and dropped outside that lock.
constexpr int kChunk = 512;       // output frames mixed per reader call at most
constexpr int kRampFrames = 256;  // a volume change glides over this many frames (5 ms)

}  // namespace

// Read and written only under the mixer's mutex; a freed slot keeps its Voice object for reuse.
struct Mixer::Voice {
  bool inUse = false;
  std::shared_ptr<AudioClip> clip;
  std::unique_ptr<ClipReader> reader;
  State state = State::Stopped;
  double pos = 0;  // clip frames
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  AudioBus bus = AudioBus::Effects;
  float spatialGain = 1.0f;
  float pan = 0.0f;
  float gain[2] = {0, 0};  // applied left/right gain, ramps towards the target
  bool gainSet = false;    // false until the first mixed frame after a start

  // Keeps clip, reader and settings, so a later Play can start the same sound again. Clearing
  // gainSet makes that start take its gain directly instead of gliding from an old one.
  void Finish() {
    state = State::Stopped;
    pos = 0;
    gainSet = false;
  }
};

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate) {}

// Defined here because destroying the unique_ptr<Voice> elements needs the complete Voice, which
// the header only declares.
Mixer::~Mixer() = default;

// Nothing is applied here: MixVoice works out its target from the volumes on each call and glides
// there.
void Mixer::SetMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}

float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::SetBusVolume(AudioBus bus, float v) {
  std::lock_guard lock(mutex_);
  bus_[int(bus)] = std::clamp(v, 0.0f, 1.0f);
}

float Mixer::busVolume(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return bus_[int(bus)];
}

void Mixer::SetBusOn(AudioBus bus, bool on) {
  std::lock_guard lock(mutex_);
  busOn_[int(bus)] = on;
}

bool Mixer::busOn(AudioBus bus) const {
  std::lock_guard lock(mutex_);
  return busOn_[int(bus)];
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  muted_ = muted;
}

bool Mixer::muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

int Mixer::playingCount() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& v : voices_) n += v->inUse && v->state == State::Playing;
  return n;
}

// Takes the most recently freed slot, or grows the list when none is free. Slot numbers stay valid
// while others come and go, since voices_ never shrinks.
uint32_t Mixer::Allocate() {
  std::lock_guard lock(mutex_);
  uint32_t slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    slot = uint32_t(voices_.size());
    voices_.push_back(std::make_unique<Voice>());
  }
  *voices_[slot] = Voice{};
  voices_[slot]->inUse = true;
  return slot;
}

void Mixer::Release(uint32_t slot) {
  // Declared before the locked block so that they outlive the lock; freeing a clip under it could
  // hold up the mixing.
  std::shared_ptr<AudioClip> clip;
  std::unique_ptr<ClipReader> reader;
  {
    std::lock_guard lock(mutex_);
    Voice& v = *voices_[slot];
    clip = std::move(v.clip);
    reader = std::move(v.reader);
    v = Voice{};
    free_.push_back(slot);
  }
  // The clip and reader are freed here, outside the lock.
}

void Mixer::Mix(float* out, int frames) {
  std::lock_guard lock(mutex_);
  if (out) std::memset(out, 0, sizeof(float) * kChannels * size_t(frames));
  for (auto& v : voices_)
    if (v->inUse && v->state == State::Playing && v->clip) MixVoice(*v, out, frames);
  // Without output there is no peak to measure, so the limiter's gain stays as it was.
  if (!out) return;
  Limit(out, frames);
}

void Mixer::Limit(float* out, int frames) {
  // Per frame: a peak above the ceiling sets the gain that brings it to the ceiling (no delay,
  // so nothing passes); afterwards the gain returns exponentially with the release time.
  const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * float(sampleRate_)));
  for (int f = 0; f < frames; ++f) {
    float* frame = out + size_t(f) * kChannels;
    float peak = std::max(std::fabs(frame[0]), std::fabs(frame[1]));
    // Recovery comes first, then the check, so the gain used always fits this frame's peak. A peak
    // of 1.8 sets the gain to 0.9 / 1.8 = 0.5 at once; the gap to 1 then shrinks to about 37% in
    // 0.15 s.
    limiterGain_ += (1.0f - limiterGain_) * release;
    if (peak * limiterGain_ > kLimiterCeiling) limiterGain_ = kLimiterCeiling / peak;
    for (int c = 0; c < kChannels; ++c) frame[c] = std::clamp(frame[c] * limiterGain_, -1.0f, 1.0f);
  }
}

void Mixer::MixVoice(Voice& v, float* out, int frames) {
  const AudioClip& clip = *v.clip;
  const int64_t frameCount = clip.frameCount();
  const int channels = clip.channels();
  // Clip frames per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mixer gives 0.5.
  const double step = double(clip.sampleRate()) / sampleRate_ * v.pitch;

  const bool silent = muted_ || !busOn_[int(v.bus)];
  const float g = silent ? 0.0f : v.volume * bus_[int(v.bus)] * master_ * v.spatialGain;
  // Pan only lowers the far side: 0.5 gives left g x 0.5 and right g, and the centre leaves both
  // at g.
  const float target[2] = {g * std::min(1.0f, 1.0f - v.pan), g * std::min(1.0f, 1.0f + v.pan)};
  if (!v.gainSet || !out) {
    v.gain[0] = target[0];
    v.gain[1] = target[1];
    v.gainSet = true;
  }
  float gl = v.gain[0], gr = v.gain[1];
  const float dl = (target[0] - gl) / kRampFrames, dr = (target[1] - gr) / kRampFrames;
  // Each call starts a fresh ramp from the gain reached so far. Going from 1 to 0 in a 128-frame
  // call ends at 0.5, and the next call spreads the remaining 0.5 over another 256 frames.
  int ramp = (gl != target[0] || gr != target[1]) ? kRampFrames : 0;

  int done = 0;
  while (done < frames) {
    // Must come before the fmod below, which would divide by zero; an empty clip stops even when
    // looping.
    if (frameCount <= 0) return v.Finish();
    if (v.pos >= double(frameCount)) {
      if (!v.loop) return v.Finish();
      // Keeps the overshoot so a loop stays in time: 100.5 in a 100-frame clip goes on at 0.5.
      v.pos = std::fmod(v.pos, double(frameCount));
    }
    // Output frames until the clip's end, bounded by the chunk and by what one read may hold.
    int n = std::min(frames - done, kChunk);
    // With 100 clip frames, position 98.5 and step 1, ceil(1.5) gives 2 output frames. The minimum
    // is taken in double, before the cast, because a tiny step can make the quotient very large.
    n = int(std::min<double>(n, std::ceil((double(frameCount) - v.pos) / step)));
    // The 3 leaves room for the fraction and the interpolation neighbour in count below. At least
    // one frame is mixed, so the loop always moves on.
    n = std::max(1, std::min(n, int((ClipReader::kMaxReadFrames - 3) / step)));
    if (out) {
      const int64_t first = int64_t(v.pos);
      double p = v.pos - double(first);
      // Index of the last source frame, plus its right neighbour, plus one to make a count: p 0.5,
      // n 4 and step 1.5 give 5 + 2 = 7. At the clip's end the neighbour can lie past the last
      // frame.
      const int count = int(p + (n - 1) * step) + 2;
      const float* src = v.reader->Read(first, count);
      float* o = out + kChannels * done;
      for (int i = 0; i < n; ++i, p += step, o += 2) {
        const int idx = int(p);
        const float f = float(p - idx);
        float l, r;
        if (channels == 1) {
          l = r = src[idx] + (src[idx + 1] - src[idx]) * f;
        } else {
          const float* s = src + 2 * idx;
          l = s[0] + (s[2] - s[0]) * f;
          r = s[1] + (s[3] - s[1]) * f;
        }
        if (ramp > 0) {
          --ramp;
          gl += dl;
          gr += dr;
        }
        o[0] += l * gl;
        o[1] += r * gr;
      }
    }
    // Also runs without output, so headless positions advance by the same steps as audible ones.
    v.pos += n * step;
    done += n;
  }
  // A finished ramp stores the exact target; the summed steps may differ by rounding, which would
  // start another ramp next call.
  v.gain[0] = ramp > 0 ? gl : target[0];
  v.gain[1] = ramp > 0 ? gr : target[1];
  // A voice that reached its end in this call stops now, not at the next call.
  if (v.pos >= double(frameCount)) {
    if (!v.loop) return v.Finish();
    v.pos = std::fmod(v.pos, double(frameCount));
  }
}

// ---- AudioVoice ----------------------------------------------------------------------------

AudioVoice::AudioVoice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {
  if (mixer_) slot_ = mixer_->Allocate();
}

AudioVoice::~AudioVoice() {
  if (mixer_) mixer_->Release(slot_);
}

AudioVoice::AudioVoice(AudioVoice&& other) noexcept
    : mixer_(std::move(other.mixer_)), slot_(other.slot_) {
  // An empty mixer_ marks the source as owning no slot, so its destructor cannot release the one
  // taken over here.
  other.mixer_ = nullptr;
}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
  if (this == &other) return *this;
  if (mixer_) mixer_->Release(slot_);
  mixer_ = std::move(other.mixer_);
  slot_ = other.slot_;
  other.mixer_ = nullptr;
  return *this;
}

// Runs f on this voice under the mixer's lock. The mutex is not recursive, so f must not call
// Mixer methods that lock. An empty voice returns the type's zero value: volume() gives 0, clip()
// null, bus() Effects.
template <class F>
auto AudioVoice::WithVoice(F&& f) const {
  using R = decltype(f(std::declval<Mixer::Voice&>()));
  if (!mixer_) return R();
  std::lock_guard lock(mixer_->mutex_);
  return f(mixer_->At(slot_));
}

void AudioVoice::SetClip(std::shared_ptr<AudioClip> clip) {
  if (!mixer_) return;
  // Opened before locking, so the mixing does not wait for it. A null clip leaves the voice
  // without a reader, and Play then does nothing.
  std::unique_ptr<ClipReader> reader = clip ? clip->OpenReader() : nullptr;
  {
    std::lock_guard lock(mixer_->mutex_);
    Mixer::Voice& v = mixer_->At(slot_);
    // The swaps leave the old pair in the local variables, which live until after the unlock.
    std::swap(v.clip, clip);
    std::swap(v.reader, reader);
    v.Finish();
  }
  // The previous clip and reader go here, outside the lock.
}

std::shared_ptr<AudioClip> AudioVoice::clip() const {
  return WithVoice([](Mixer::Voice& v) { return v.clip; });
}

// Restarting or continuing from pause keeps the applied gain, so a volume changed meanwhile still
// glides in.
void AudioVoice::Play() {
  WithVoice([](Mixer::Voice& v) {
    if (!v.clip) return;
    if (v.state == Mixer::State::Playing) {
      v.pos = 0;
    } else if (v.state == Mixer::State::Stopped) {
      v.gainSet = false;
    }
    v.state = Mixer::State::Playing;
  });
}

void AudioVoice::Stop() {
  WithVoice([](Mixer::Voice& v) { v.Finish(); });
}

void AudioVoice::Pause() {
  WithVoice([](Mixer::Voice& v) {
    if (v.state == Mixer::State::Playing) v.state = Mixer::State::Paused;
  });
}

void AudioVoice::Resume() {
  WithVoice([](Mixer::Voice& v) {
    if (v.state == Mixer::State::Paused) v.state = Mixer::State::Playing;
  });
}

bool AudioVoice::isPlaying() const {
  return WithVoice([](Mixer::Voice& v) { return v.state == Mixer::State::Playing; });
}

bool AudioVoice::isPaused() const {
  return WithVoice([](Mixer::Voice& v) { return v.state == Mixer::State::Paused; });
}

// Leaves the state alone. A position at the very end is allowed: on the next Mix a playing voice
// wraps to 0 if it loops and stops if not.
void AudioVoice::SetTime(double seconds) {
  WithVoice([seconds](Mixer::Voice& v) {
    if (!v.clip) return;
    double frames = seconds * v.clip->sampleRate();
    v.pos = std::clamp(frames, 0.0, double(v.clip->frameCount()));
  });
}

double AudioVoice::time() const {
  return WithVoice([](Mixer::Voice& v) {
    return v.clip && v.clip->sampleRate() > 0 ? v.pos / v.clip->sampleRate() : 0.0;
  });
}

void AudioVoice::SetVolume(float volume) {
  WithVoice([volume](Mixer::Voice& v) { v.volume = std::clamp(volume, 0.0f, 1.0f); });
}

float AudioVoice::volume() const {
  return WithVoice([](Mixer::Voice& v) { return v.volume; });
}

// The lower bound keeps the step above zero, which MixVoice divides by.
void AudioVoice::SetPitch(float pitch) {
  WithVoice([pitch](Mixer::Voice& v) { v.pitch = std::clamp(pitch, 0.01f, 8.0f); });
}

float AudioVoice::pitch() const {
  return WithVoice([](Mixer::Voice& v) { return v.pitch; });
}

void AudioVoice::SetLoop(bool loop) {
  WithVoice([loop](Mixer::Voice& v) { v.loop = loop; });
}

bool AudioVoice::loop() const {
  return WithVoice([](Mixer::Voice& v) { return v.loop; });
}

void AudioVoice::SetBus(AudioBus bus) {
  WithVoice([bus](Mixer::Voice& v) { v.bus = bus; });
}

AudioBus AudioVoice::bus() const {
  return WithVoice([](Mixer::Voice& v) { return v.bus; });
}

void AudioVoice::SetSpatial(float gain, float pan) {
  WithVoice([gain, pan](Mixer::Voice& v) {
    v.spatialGain = std::clamp(gain, 0.0f, 1.0f);
    v.pan = std::clamp(pan, -1.0f, 1.0f);
  });
}

// Uses the same ranges as the single setters; a limit changed there has to change here too.
void AudioVoice::SetParams(const VoiceParams& p) {
  WithVoice([&p](Mixer::Voice& v) {
    v.volume = std::clamp(p.volume, 0.0f, 1.0f);
    v.pitch = std::clamp(p.pitch, 0.01f, 8.0f);
    v.loop = p.loop;
    v.bus = p.bus;
    v.spatialGain = std::clamp(p.spatialGain, 0.0f, 1.0f);
    v.pan = std::clamp(p.pan, -1.0f, 1.0f);
  });
}

}  // namespace sd
