// Music synthesizer: a text score (tempo, instruments, patterns, sections, arrangement) turned
// into a list of notes, and a renderer that plays those notes into stereo frames from any
// position. A song clip holds only the notes; it is rendered block by block while it plays, so
// memory does not grow with the song's length. The format is documented in
// docs/audio-formats.md. Depends on: SynthText, AudioClip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace sd {

enum class ToneWave { Square, Saw, Sine, Triangle, Noise };

struct Instrument {
  std::string name;
  ToneWave wave = ToneWave::Square;
  float volume = 0.3f;        // 0..1
  float pan = 0.0f;           // -1 left .. 1 right
  float duty = 0.5f;          // square wave high share
  float attack = 0.005f;      // s
  float decay = 0.1f;         // s, from peak down to the sustain level
  float sustain = 0.7f;       // level 0..1 held while the note is held
  float release = 0.08f;      // s, after the note ends
  float slide = 0.0f;         // octaves per second from the note's start (drums)
  float vibratoDepth = 0.0f;  // semitones
  float vibratoSpeed = 5.0f;  // Hz
  float vibratoDelay = 0.0f;  // s before vibrato sets in
  float pitch = 220.0f;       // Hz of an "x" hit (drums)
  float lowpass = 0.0f;       // Hz cutoff of a one-pole low-pass (0: off)
  float echoDelay = 0.0f;     // s between echoes
  float echoGain = 0.0f;      // level of each echo relative to the one before
  int echoCount = 0;          // number of echoes
};

struct SongNote {
  int64_t start = 0;    // first frame
  int64_t gate = 0;     // frames held
  int64_t end = 0;      // first frame after the release
  float frequency = 0;  // Hz
  float gainLeft = 0;   // volume x velocity x pan
  float gainRight = 0;
  uint16_t instrument = 0;
  uint32_t seed = 1;  // noise sequence
};

struct Song {
  int sampleRate = 48000;
  int64_t frameCount = 0;
  double tempo = 120;  // beats per minute
  int stepsPerBeat = 4;
  std::vector<Instrument> instruments;
  std::vector<SongNote> notes;  // sorted by start
  int64_t longestNote = 0;      // frames from start to end of the longest note
};

// Reads a score. Errors come back as "line N: ..." in error.
bool ParseScore(std::string_view text, Song* song, std::string& error, int sampleRate = 48000);

// Plays a song's notes into interleaved stereo frames. Rendering the frame after the last one
// rendered continues; any other first frame seeks. Seeking gives exactly the samples that
// playing from the start would.
class SongRenderer {
 public:
  explicit SongRenderer(std::shared_ptr<const Song> song);
  // Writes `count` stereo frames starting at song frame `first` into out (2 * count floats).
  void Render(int64_t first, int count, float* out);

 private:
  struct Voice {
    const SongNote* note;
    int64_t rel = 0;  // frames of the note already rendered
    double phase = 0;
    float lowpassState = 0;
    uint32_t rng = 1;
    float noise = 0;
  };
  static Voice StartVoice(const SongNote& note);
  void Seek(int64_t first);
  // Renders the voice over song frames [from, to), adding into out (frame `from` at out[0]).
  void RenderVoice(Voice& v, int64_t from, int64_t to, float* out);

  std::shared_ptr<const Song> song_;
  std::vector<Voice> voices_;  // sounding notes, in start order
  size_t nextNote_ = 0;        // first note not yet started
  int64_t next_ = -1;          // frame after the last rendered one
  std::vector<float> scratch_;
};

// A streamed clip of a song.
class SongClip final : public AudioClip {
 public:
  SongClip(std::string name, std::shared_ptr<const Song> song);
  const Song& song() const { return *song_; }
  std::unique_ptr<ClipReader> OpenReader() const override;
  size_t memoryBytes() const override;

 private:
  std::shared_ptr<const Song> song_;
};

std::shared_ptr<AudioClip> MakeSongClip(std::string name, std::string_view text, std::string& error,
                                        int sampleRate = 48000);

}  // namespace sd
