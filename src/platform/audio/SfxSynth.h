// Sound-effect synthesizer in the manner of sfxr: one oscillator with an envelope, pitch slide,
// vibrato, arpeggio, duty sweep, repeat, phaser and filters, described by a short text and
// rendered once into a mono clip. Units are physical (seconds, Hz, octaves per second) so a
// description reads as what it sounds like. The format is documented in docs/audio-formats.md.
// Depends on: SynthText, AudioClip.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sd {

enum class SfxWave { Square, Saw, Sine, Triangle, Noise };

struct SfxParams {
  SfxWave wave = SfxWave::Square;
  float volume = 0.5f;  // 0..1, overall gain
  // Envelope (seconds): rise, hold, fall. Punch lifts the hold's start by up to 2x.
  float attack = 0.0f;   // s
  float sustain = 0.1f;  // s
  float punch = 0.0f;    // 0..1
  float decay = 0.2f;    // s
  // Pitch.
  float frequency = 440.0f;   // Hz at the start
  float frequencyMin = 0.0f;  // Hz; a downward slide that passes it ends the sound (0: none)
  float slide = 0.0f;         // octaves per second (negative goes down)
  float slideAccel = 0.0f;    // octaves per second, per second
  float vibratoDepth = 0.0f;  // semitones
  float vibratoSpeed = 0.0f;  // Hz
  float arpeggio = 1.0f;      // frequency factor applied once, after arpeggioTime (1: none)
  float arpeggioTime = 0.0f;  // s
  float repeat = 0.0f;        // s; restarts the pitch course this often (0: never)
  // Square wave.
  float duty = 0.5f;       // 0..1, share of the period that is high
  float dutySweep = 0.0f;  // per second
  // Filters (0: off).
  float lowpass = 0.0f;        // Hz cutoff
  float lowpassSweep = 0.0f;   // octaves per second
  float resonance = 0.0f;      // 0..1
  float highpass = 0.0f;       // Hz cutoff
  float highpassSweep = 0.0f;  // octaves per second
  // Phaser: a short delayed copy subtracted (0: off).
  float phaserOffset = 0.0f;  // ms
  float phaserSweep = 0.0f;   // ms per second
  unsigned seed = 1;          // noise sequence
};

// Reads a description. Unknown keys and bad values fail with "line N: ..." in error.
bool ParseSfx(std::string_view text, SfxParams* params, std::string& error);

// Renders the sound: mono float samples at `sampleRate`, as long as its envelope.
std::vector<float> RenderSfx(const SfxParams& params, int sampleRate = 48000);

// Parse and render in one: a clip named `name`, or null with a sentence in error.
std::shared_ptr<AudioClip> MakeSfxClip(std::string name, std::string_view text, std::string& error,
                                       int sampleRate = 48000);

}  // namespace sd
