// Sound-effect rendering: 4x oversampled oscillator, envelope, pitch course and filters.
#include "platform/audio/SfxSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/audio/SynthText.h"
#include "platform/core/Math.h"

namespace sd {
namespace {

// Turns a text of keys and values into a mono clip whose samples are all computed up front.
// MakeSfxClip runs the two halves in order: ParseSfx checks the text and fills a parameter set,
// then RenderSfx computes the sound from it. Pitch, envelope and filter coefficients are worked
// out once per output frame, while the oscillator and filters run four times per frame and are
// averaged. Noise comes from the seed alone, so the same parameters give the same samples.
constexpr int kOversample = 4;
constexpr float kMaxSeconds = 10.0f;

struct FloatKey {
  const char* key;
  float SfxParams::*field;
  float min;
  float max;
};

// ParseSfx accepts a numeric key only if it has a row here, and both limits are inclusive. The
// keys wave and seed are handled before the table is searched.
const FloatKey kFloatKeys[] = {
    {"volume", &SfxParams::volume, 0, 1},
    {"attack", &SfxParams::attack, 0, kMaxSeconds},
    {"sustain", &SfxParams::sustain, 0, kMaxSeconds},
    {"punch", &SfxParams::punch, 0, 1},
    {"decay", &SfxParams::decay, 0, kMaxSeconds},
    {"frequency", &SfxParams::frequency, 1, 20000},
    {"frequency_min", &SfxParams::frequencyMin, 0, 20000},
    {"slide", &SfxParams::slide, -100, 100},
    {"slide_accel", &SfxParams::slideAccel, -1000, 1000},
    {"vibrato_depth", &SfxParams::vibratoDepth, 0, 24},
    {"vibrato_speed", &SfxParams::vibratoSpeed, 0, 100},
    {"arpeggio", &SfxParams::arpeggio, 0.0625f, 16},
    {"arpeggio_time", &SfxParams::arpeggioTime, 0, kMaxSeconds},
    {"repeat", &SfxParams::repeat, 0, kMaxSeconds},
    {"duty", &SfxParams::duty, 0, 1},
    {"duty_sweep", &SfxParams::dutySweep, -10, 10},
    {"lowpass", &SfxParams::lowpass, 0, 24000},
    {"lowpass_sweep", &SfxParams::lowpassSweep, -100, 100},
    {"resonance", &SfxParams::resonance, 0, 1},
    {"highpass", &SfxParams::highpass, 0, 24000},
    {"highpass_sweep", &SfxParams::highpassSweep, -100, 100},
    {"phaser_offset", &SfxParams::phaserOffset, 0, 20},
    {"phaser_sweep", &SfxParams::phaserSweep, -100, 100},
};

bool ParseWave(const std::string& v, SfxWave* out) {
  static const std::pair<const char*, SfxWave> kWaves[] = {{"square", SfxWave::Square},
                                                           {"saw", SfxWave::Saw},
                                                           {"sine", SfxWave::Sine},
                                                           {"triangle", SfxWave::Triangle},
                                                           {"noise", SfxWave::Noise}};
  for (auto& [name, wave] : kWaves) {
    if (v == name) {
      *out = wave;
      return true;
    }
  }
  return false;
}

// xorshift32: a small, fixed noise sequence per seed.
uint32_t NextRandom(uint32_t& s) {
  // A zero state would stay zero for good, so the seed must not be 0.
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

float RandomSigned(uint32_t& s) {
  // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 up to but not including 2, and
  // the shift makes that -1 up to but not including 1.
  return float(NextRandom(s) >> 8) / float(1 << 23) - 1.0f;
}

}  // namespace

// Stops at the first bad entry and writes *params only when the whole text is good, so a failed
// parse leaves the caller's values as they were.
bool ParseSfx(std::string_view text, SfxParams* params, std::string& error) {
  std::vector<synth::Block> blocks;
  if (!synth::ParseBlocks(text, &blocks, error)) return false;
  if (blocks.size() > 1) {
    error = synth::LineError(blocks[1].line, "a sound effect has no [blocks]");
    return false;
  }
  SfxParams p;
  for (const synth::Entry& e : blocks[0].entries) {
    if (e.key == "wave") {
      if (!ParseWave(e.value, &p.wave)) {
        error = synth::LineError(e.line, "wave is one of square, saw, sine, triangle, noise");
        return false;
      }
      continue;
    }
    double v = 0;
    if (!synth::ParseNumber(e.value, &v)) {
      error = synth::LineError(e.line, e.key + " wants a number, got \"" + e.value + "\"");
      return false;
    }
    if (e.key == "seed") {
      // Anything below 1 becomes 1, and fractions are cut off: 2.7 gives seed 2.
      p.seed = v >= 1 ? unsigned(v) : 1u;
      continue;
    }
    const FloatKey* found = nullptr;
    for (const FloatKey& k : kFloatKeys)
      if (e.key == k.key) found = &k;
    if (!found) {
      error = synth::LineError(e.line, "unknown key \"" + e.key + "\"");
      return false;
    }
    if (v < found->min || v > found->max) {
      error = synth::LineError(e.line, e.key + " must lie in [" + std::to_string(found->min) +
                                           ", " + std::to_string(found->max) + "]");
      return false;
    }
    p.*(found->field) = float(v);
  }
  *params = p;
  return true;
}

std::vector<float> RenderSfx(const SfxParams& p, int sampleRate) {
  // At least one frame long, even when all three envelope parts are 0.
  const double total = std::max(1.0 / sampleRate, double(p.attack) + p.sustain + p.decay);
  // Float inputs (0.1f + 0.2f) land a hair above whole frames; do not count that hair.
  const int frames = int(std::ceil(total * sampleRate - 1e-3));
  const double fs = double(sampleRate) * kOversample;
  const double dt = 1.0 / fs;

  std::vector<float> out;
  out.reserve(frames);
  uint32_t rng = p.seed ? p.seed : 1;
  float noiseValue = RandomSigned(rng);
  int noiseSlot = 0;
  double phase = 0;
  // Filter state: state-variable low-pass, one-pole high-pass, phaser delay line.
  double lpLow = 0, lpBand = 0, hpOut = 0, hpPrevIn = 0;
  float phaserBuf[1024] = {};
  int phaserPos = 0;

  for (int frame = 0; frame < frames; ++frame) {
    const double t = double(frame) / sampleRate;
    // Pitch course at the output rate; it restarts every `repeat` seconds.
    const double tc = p.repeat > 0 ? std::fmod(t, double(p.repeat)) : t;
    // The slide is in octaves per second and its acceleration adds up over time: slide 1 with
    // acceleration 2 after 1 s gives 1 + 1 = 2 octaves, taking 440 Hz to 1760 Hz.
    double octaves = p.slide * tc + 0.5 * p.slideAccel * tc * tc;
    double freq = p.frequency * std::exp2(octaves);
    if (p.arpeggio != 1.0f && tc >= p.arpeggioTime) freq *= p.arpeggio;
    // Tested before vibrato is added, so a downward swing of the vibrato can't end the sound.
    if (p.frequencyMin > 0 && freq < p.frequencyMin) break;  // the slide fell off the bottom
    // The depth is in semitones, hence the 12. It follows t rather than tc, so the vibrato runs on
    // through repeats.
    if (p.vibratoDepth > 0)
      freq *= std::exp2(p.vibratoDepth * std::sin(kTau * p.vibratoSpeed * t) / 12.0);
    freq = std::min(freq, fs * 0.45);
    const double inc = freq / fs;
    // At a duty of 0 or 1 the square wave would never change sign, so both ends are kept out.
    const double duty = std::clamp(double(p.duty) + p.dutySweep * t, 0.01, 0.99);

    // Envelope.
    double env;
    if (t < p.attack) {
      env = t / p.attack;
    } else if (t < p.attack + p.sustain) {
      // Punch 0.5 starts the sustain at 2 and falls to 1 by its end. With a sustain of 0 this
      // branch is never taken, so nothing is divided by zero.
      env = 1.0 + 2.0 * p.punch * (1.0 - (t - p.attack) / p.sustain);
    } else {
      env = p.decay > 0 ? std::max(0.0, 1.0 - (t - p.attack - p.sustain) / p.decay) : 0.0;
    }

    // Filter coefficients for this frame.
    double lpF = 0, lpDamp = 0, hpA = 0;
    if (p.lowpass > 0) {
      // The upper bound keeps lpF at 1 or less, since 2 * sin(pi / 6) is 1.
      double fc = std::clamp(p.lowpass * std::exp2(p.lowpassSweep * t), 20.0, fs / 6);
      lpF = 2.0 * std::sin(kTau * 0.5 * fc / fs);
      // Runs from 2 at no resonance down to 0.1 at full, so some damping is left.
      lpDamp = 2.0 * (1.0 - 0.95 * p.resonance);
    }
    if (p.highpass > 0) {
      double fc = std::clamp(p.highpass * std::exp2(p.highpassSweep * t), 10.0, fs / 4);
      double rc = 1.0 / (kTau * fc);
      hpA = rc / (rc + dt);
    }
    int phaserOff = 0;
    // The offset is in milliseconds: at 48 kHz fs is 192000, so 1 ms is 192 steps. The cap of
    // 1023, about 5.3 ms there, is what the delay line can hold.
    if (p.phaserOffset > 0 || p.phaserSweep != 0)
      phaserOff = std::clamp(int((p.phaserOffset + p.phaserSweep * t) * 0.001 * fs), 1, 1023);

    double acc = 0;
    for (int k = 0; k < kOversample; ++k) {
      // The phase carries over between frames, so a change of frequency bends the wave without a
      // jump.
      phase += inc;
      if (phase >= 1.0) phase -= std::floor(phase);
      double s;
      switch (p.wave) {
        case SfxWave::Square:
          s = phase < duty ? 1.0 : -1.0;
          break;
        case SfxWave::Saw:
          s = 2.0 * phase - 1.0;
          break;
        case SfxWave::Sine:
          s = std::sin(kTau * phase);
          break;
        case SfxWave::Triangle:
          s = 4.0 * std::fabs(phase - 0.5) - 1.0;
          break;
        case SfxWave::Noise:
        default: {
          // Each cycle is cut into 32 slots with one random value apiece, so the frequency sets
          // how bright the noise is: 100 Hz draws 3200 values a second.
          int slot = int(phase * 32);
          if (slot != noiseSlot) {
            noiseSlot = slot;
            noiseValue = RandomSigned(rng);
          }
          s = noiseValue;
          break;
        }
      }
      if (p.lowpass > 0) {
        // The order matters: the low output uses the band value of the step before, and the band
        // is then updated from the new high output.
        lpLow += lpF * lpBand;
        double high = s - lpLow - lpDamp * lpBand;
        lpBand += lpF * high;
        s = lpLow;
      }
      if (p.highpass > 0) {
        hpOut = hpA * (hpOut + s - hpPrevIn);
        hpPrevIn = s;
        s = hpOut;
      }
      if (phaserOff > 0) {
        // The offset lies between 1 and 1023, so the read never hits the value just written. The
        // mask also wraps the negative indexes of the first steps.
        phaserBuf[phaserPos & 1023] = float(s);
        s -= phaserBuf[(phaserPos - phaserOff) & 1023];
        ++phaserPos;
      }
      acc += s;
    }
    // Punch can lift the envelope up to 3, so the result still needs the clamp below.
    double v = acc / kOversample * env * p.volume;
    out.push_back(float(std::clamp(v, -1.0, 1.0)));
  }
  // A start frequency already under the minimum ends the loop before its first sample; one silent
  // frame keeps the clip from being empty.
  if (out.empty()) out.push_back(0.0f);
  return out;
}

std::shared_ptr<AudioClip> MakeSfxClip(std::string name, std::string_view text, std::string& error,
                                       int sampleRate) {
  SfxParams params;
  if (!ParseSfx(text, &params, error)) return nullptr;
  return std::make_shared<BufferClip>(std::move(name), sampleRate, 1,
                                      RenderSfx(params, sampleRate));
}

}  // namespace sd
