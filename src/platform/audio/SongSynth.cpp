// Score parsing (text to notes) and the seekable note renderer behind streamed song clips.
#include "platform/audio/SongSynth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/audio/SynthText.h"
#include "platform/core/Math.h"

namespace sd {
namespace {

// Pitch, vibrato and envelope are evaluated every kControl frames of a note (counted from the
// note's start, so that any way of splitting the rendering gives the same samples).
constexpr int kControl = 32;

// ---- parsing -------------------------------------------------------------------------------

struct NumberKey {
  // One row per float setting. The member pointer lets one table drive parsing and range checks
  // for each of these keys, so a new float setting needs just a row here.
  const char* key;
  float Instrument::*field;
  float min;
  float max;
};

// Both bounds are inclusive, and a value outside them is an error, not clamped. The duty range
// stops short of 0 and 1 so that a square wave keeps both of its edges. The keys wave and
// echo_count are not floats, so ParseInstrument handles them itself.
const NumberKey kInstrumentKeys[] = {
    {"volume", &Instrument::volume, 0, 1},
    {"pan", &Instrument::pan, -1, 1},
    {"duty", &Instrument::duty, 0.01f, 0.99f},
    {"attack", &Instrument::attack, 0, 10},
    {"decay", &Instrument::decay, 0, 10},
    {"sustain", &Instrument::sustain, 0, 1},
    {"release", &Instrument::release, 0, 10},
    {"slide", &Instrument::slide, -100, 100},
    {"vibrato_depth", &Instrument::vibratoDepth, 0, 24},
    {"vibrato_speed", &Instrument::vibratoSpeed, 0, 100},
    {"vibrato_delay", &Instrument::vibratoDelay, 0, 10},
    {"pitch", &Instrument::pitch, 1, 24000},
    {"lowpass", &Instrument::lowpass, 0, 24000},
    {"echo_delay", &Instrument::echoDelay, 0, 10},
    {"echo_gain", &Instrument::echoGain, 0, 1},
};

// Positions are in steps from the pattern's start. ParseScore turns them into frames, so one
// pattern can be placed many times.
struct PatternNote {
  int step = 0;
  int length = 1;  // steps held
  float frequency = 0;
  float velocity = 1;
};

struct Pattern {
  // Index into Song::instruments; -1 means not named yet. ParsePattern fails while it is negative,
  // so a stored pattern can be used as an index without a check.
  int instrument = -1;
  int steps = 0;
  float volume = 1;
  std::vector<PatternNote> notes;
};

struct Part {
  int pattern = 0;
  int repeats = 1;
};

// The parts of a section start together and sound at the same time; steps is the length of the
// longest one.
struct Section {
  std::vector<Part> parts;
  int steps = 0;
};

// The result is false in every case, so a caller can report and leave in one return statement.
bool Fail(std::string& error, int line, const std::string& what) {
  error = synth::LineError(line, what);
  return false;
}

bool ParseToneWave(const std::string& v, ToneWave* out) {
  static const std::pair<const char*, ToneWave> kWaves[] = {{"square", ToneWave::Square},
                                                            {"saw", ToneWave::Saw},
                                                            {"sine", ToneWave::Sine},
                                                            {"triangle", ToneWave::Triangle},
                                                            {"noise", ToneWave::Noise}};
  for (auto& [name, wave] : kWaves) {
    if (v == name) {
      *out = wave;
      return true;
    }
  }
  return false;
}

// "C4", "F#3", "Bb5", "x" with an optional accent "!" (x1.25) or soft "?" (x0.6).
bool ParseNoteToken(std::string tok, float hitPitch, float* freq, float* velocity) {
  *velocity = 1.0f;
  // The mark is cut off first, so "C4!" goes on as "C4" with velocity 1.25.
  if (!tok.empty() && (tok.back() == '!' || tok.back() == '?')) {
    *velocity = tok.back() == '!' ? 1.25f : 0.6f;
    tok.pop_back();
  }
  if (tok == "x") {
    *freq = hitPitch;
    return true;
  }
  // Semitones above C, because an octave number counts from C: A and B are the top notes of their
  // octave, not the bottom.
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (tok.size() < 2 || tok[0] < 'A' || tok[0] > 'G') return false;
  int semi = kSemis[tok[0] - 'A'];
  size_t i = 1;
  if (tok[i] == '#') {
    ++semi;
    ++i;
  } else if (tok[i] == 'b') {
    --semi;
    ++i;
  }
  // Exactly one octave digit must be left. "C10" fails on the length, and so does "C#", before
  // tok[i] would be looked at past its last letter.
  if (i + 1 != tok.size() || tok[i] < '0' || tok[i] > '9') return false;
  int octave = tok[i] - '0';
  // C4 gives 12 * 5 + 0 = 60 and A4 gives 69, the 440 Hz reference. A flat on C needs no special
  // case: Cb4 gives 59, the same as B3.
  int midi = 12 * (octave + 1) + semi;
  *freq = float(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

// "name" or "name*3".
bool ParseRepeated(const std::string& word, std::string* name, int* repeats) {
  size_t star = word.find('*');
  *name = word.substr(0, star);
  *repeats = 1;
  if (star == std::string::npos) return !name->empty();
  double n = 0;
  // The range is tested before the cast to int, and the floor test turns away fractions such as
  // "2.5". An empty count, as in "name*", fails in ParseNumber.
  if (!synth::ParseNumber(word.substr(star + 1), &n) || n < 1 || n > 10000 || n != std::floor(n))
    return false;
  *repeats = int(n);
  return !name->empty();
}

// Entries apply in order, so a repeated key keeps its last value, and a key left out keeps the
// default from Instrument.
bool ParseInstrument(const synth::Block& b, Instrument* ins, std::string& error) {
  ins->name = b.name;
  for (const synth::Entry& e : b.entries) {
    if (e.key == "wave") {
      if (!ParseToneWave(e.value, &ins->wave))
        return Fail(error, e.line, "wave is one of square, saw, sine, triangle, noise");
      continue;
    }
    double v = 0;
    if (!synth::ParseNumber(e.value, &v))
      return Fail(error, e.line, e.key + " wants a number, got \"" + e.value + "\"");
    if (e.key == "echo_count") {
      if (v < 0 || v > 8) return Fail(error, e.line, "echo_count must lie in [0, 8]");
      // The cast drops a fraction, so 2.7 means two echoes.
      ins->echoCount = int(v);
      continue;
    }
    const NumberKey* found = nullptr;
    for (const NumberKey& k : kInstrumentKeys)
      if (e.key == k.key) found = &k;
    if (!found) return Fail(error, e.line, "unknown instrument key \"" + e.key + "\"");
    if (v < found->min || v > found->max) return Fail(error, e.line, e.key + " is out of range");
    ins->*(found->field) = float(v);
  }
  return true;
}

bool ParsePattern(const synth::Block& b, const std::map<std::string, int>& instruments,
                  const std::vector<Instrument>& ins, Pattern* p, std::string& error) {
  double transpose = 0;
  // Note lines are set aside until the other keys are read, so instrument, transpose and volume
  // may stand before or after them in the block.
  std::vector<const synth::Entry*> noteLines;
  for (const synth::Entry& e : b.entries) {
    if (e.key == "instrument") {
      // The map holds just the instruments read so far, which is why one must be declared before
      // the pattern that uses it.
      auto it = instruments.find(e.value);
      if (it == instruments.end())
        return Fail(error, e.line, "no instrument named \"" + e.value + "\" (declare it first)");
      p->instrument = it->second;
    } else if (e.key == "notes") {
      noteLines.push_back(&e);
    } else if (e.key == "transpose" || e.key == "volume") {
      double v = 0;
      if (!synth::ParseNumber(e.value, &v))
        return Fail(error, e.line, e.key + " wants a number, got \"" + e.value + "\"");
      if (e.key == "transpose")
        transpose = v;
      else
        p->volume = float(std::clamp(v, 0.0, 4.0));
    } else {
      return Fail(error, e.line, "unknown pattern key \"" + e.key + "\"");
    }
  }
  if (p->instrument < 0) return Fail(error, b.line, "pattern " + b.name + " names no instrument");
  const float hitPitch = ins[p->instrument].pitch;
  const float factor = float(std::exp2(transpose / 12.0));
  // It lives outside the line loop, so a hold at the start of a notes line extends the last note
  // of the line before.
  PatternNote* open = nullptr;  // the note a "-" extends
  for (const synth::Entry* e : noteLines) {
    for (const std::string& tok : synth::SplitWords(e->value)) {
      // A bar sign is for the eye alone and takes up no step.
      if (tok == "|") continue;
      if (tok == "-") {
        // A hold with no open note is a silent step. "C4 - . -" makes one note of length 2 in a
        // pattern of 4 steps.
        if (open) ++open->length;
      } else if (tok == ".") {
        open = nullptr;
      } else {
        PatternNote n;
        n.step = p->steps;
        if (!ParseNoteToken(tok, hitPitch, &n.frequency, &n.velocity))
          return Fail(error, e->line,
                      "\"" + tok + "\" is not a note (C4, F#3, Bb5, x), a hold (-) or a rest (.)");
        // Hits keep the instrument's own pitch, so transposing a pattern leaves its drums alone.
        // The first letter is enough to tell, since no other accepted token starts with x.
        if (tok[0] != 'x') n.frequency *= factor;
        p->notes.push_back(n);
        // Growing the vector can move its notes, so the pointer is taken again after each push and
        // is not used in between.
        open = &p->notes.back();
      }
      ++p->steps;
    }
  }
  if (p->steps == 0) return Fail(error, b.line, "pattern " + b.name + " has no steps");
  return true;
}

}  // namespace

// The score is built in a local Song and moved to out at the very end, so a failed parse leaves
// the caller's song as it was.
bool ParseScore(std::string_view text, Song* out, std::string& error, int sampleRate) {
  std::vector<synth::Block> blocks;
  if (!synth::ParseBlocks(text, &blocks, error)) return false;
  Song song;
  song.sampleRate = sampleRate;
  double songVolume = 0.8;
  // ParseBlocks puts the entries before the first header in block 0, which exists even for an
  // empty text. These are the song-wide settings.
  for (const synth::Entry& e : blocks[0].entries) {
    double v = 0;
    // The title is free text, so it has to be passed over before the number check.
    if (e.key == "title") continue;
    if (!synth::ParseNumber(e.value, &v))
      return Fail(error, e.line, e.key + " wants a number, got \"" + e.value + "\"");
    if (e.key == "tempo") {
      // The limits on tempo and steps_per_beat also keep the divisor of stepFrames well above
      // zero.
      if (v < 10 || v > 1000) return Fail(error, e.line, "tempo must lie in [10, 1000]");
      song.tempo = v;
    } else if (e.key == "steps_per_beat") {
      if (v < 1 || v > 64) return Fail(error, e.line, "steps_per_beat must lie in [1, 64]");
      song.stepsPerBeat = int(v);
    } else if (e.key == "volume") {
      songVolume = std::clamp(v, 0.0, 1.0);
    } else {
      return Fail(error, e.line, "unknown song key \"" + e.key + "\"");
    }
  }

  // Names are resolved to indices as blocks are read. If a name is declared twice, later blocks
  // get the newer one, while those already read keep the older.
  std::map<std::string, int> instrumentIndex, patternIndex, sectionIndex;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<std::pair<int, int>> arrangement;  // section, repeats
  bool haveSong = false;
  for (size_t bi = 1; bi < blocks.size(); ++bi) {
    const synth::Block& b = blocks[bi];
    if (b.kind == "instrument") {
      Instrument ins;
      if (!ParseInstrument(b, &ins, error)) return false;
      instrumentIndex[b.name] = int(song.instruments.size());
      song.instruments.push_back(ins);
    } else if (b.kind == "pattern") {
      Pattern p;
      if (!ParsePattern(b, instrumentIndex, song.instruments, &p, error)) return false;
      patternIndex[b.name] = int(patterns.size());
      patterns.push_back(std::move(p));
    } else if (b.kind == "section") {
      Section s;
      for (const synth::Entry& e : b.entries) {
        if (e.key != "play") return Fail(error, e.line, "a section has only play = patterns");
        for (const std::string& w : synth::SplitWords(e.value)) {
          Part part;
          std::string name;
          if (!ParseRepeated(w, &name, &part.repeats) || !patternIndex.count(name))
            return Fail(error, e.line, "no pattern named \"" + w + "\" (declare it first)");
          part.pattern = patternIndex[name];
          // The longest part sets the section's length. Parts of 16 steps played twice and 8 steps
          // played three times give max(32, 24) = 32, and the shorter part is silent for the last
          // 8 steps.
          s.steps = std::max(s.steps, patterns[part.pattern].steps * part.repeats);
          s.parts.push_back(part);
        }
      }
      sectionIndex[b.name] = int(sections.size());
      sections.push_back(std::move(s));
    } else if (b.kind == "song") {
      haveSong = true;
      for (const synth::Entry& e : b.entries) {
        if (e.key != "sections") return Fail(error, e.line, "[song] has only sections = ...");
        for (const std::string& w : synth::SplitWords(e.value)) {
          std::string name;
          int repeats = 1;
          if (!ParseRepeated(w, &name, &repeats) || !sectionIndex.count(name))
            return Fail(error, e.line, "no section named \"" + w + "\" (declare it first)");
          arrangement.emplace_back(sectionIndex[name], repeats);
        }
      }
    } else {
      return Fail(error, b.line, "unknown block [" + b.kind + "]");
    }
  }
  // Without a [song] block, the sections play once each in the order declared. A [song] block that
  // lists nothing leaves the arrangement empty and fails below.
  if (!haveSong)
    for (int i = 0; i < int(sections.size()); ++i) arrangement.emplace_back(i, 1);
  if (arrangement.empty()) return Fail(error, 1, "the score has no sections to play");

  // Lay the notes out on the timeline.
  const double stepFrames = sampleRate * 60.0 / (song.tempo * song.stepsPerBeat);
  // Each position is rounded from its absolute step, so rounding errors do not add up. At 48000
  // Hz, tempo 140 and 4 steps per beat a step is 5142.857 frames: step 7 falls on 36000, while
  // adding up rounded steps of 5143 would reach 36001.
  auto frameOf = [&](int64_t step) { return int64_t(std::llround(step * stepFrames)); };
  int64_t offset = 0;  // steps
  for (auto [si, sectionRepeats] : arrangement) {
    const Section& s = sections[si];
    for (int sr = 0; sr < sectionRepeats; ++sr, offset += s.steps) {
      for (const Part& part : s.parts) {
        const Pattern& p = patterns[part.pattern];
        const Instrument& ins = song.instruments[p.instrument];
        for (int r = 0; r < part.repeats; ++r) {
          for (const PatternNote& pn : p.notes) {
            int64_t step = offset + int64_t(r) * p.steps + pn.step;
            SongNote n;
            n.start = frameOf(step);
            // The length is the difference of two rounded positions, so a note's hold ends exactly
            // where the next step begins. At least one frame is kept, since very short steps can
            // round to the same frame.
            n.gate = std::max<int64_t>(1, frameOf(step + pn.length) - n.start);
            // The release runs on past the hold and may overlap the notes that follow.
            n.end = n.start + n.gate + int64_t(ins.release * sampleRate);
            n.frequency = pn.frequency;
            float amp = float(songVolume) * ins.volume * p.volume * pn.velocity;
            // The pan lowers the far side and leaves the near side at full level: 0 gives 1 and 1,
            // while 0.5 gives 0.5 on the left and 1 on the right.
            n.gainLeft = amp * std::min(1.0f, 1.0f - ins.pan);
            n.gainRight = amp * std::min(1.0f, 1.0f + ins.pan);
            n.instrument = uint16_t(p.instrument);
            song.notes.push_back(n);
            // Echoes: quieter copies, alternating sides.
            float gain = 1.0f;
            for (int k = 1; k <= ins.echoCount; ++k) {
              // The gain builds up from echo to echo: an echoGain of 0.5 gives 0.5, 0.25, 0.125.
              gain *= ins.echoGain;
              SongNote echo = n;
              // The shift is measured from the original note, not from the echo before, so the
              // spacing is rounded just once per echo.
              int64_t shift = int64_t(std::llround(k * ins.echoDelay * sampleRate));
              echo.start += shift;
              echo.end += shift;
              // Odd echoes swap the two gains and even ones keep them, so a note panned left
              // answers from the right first. A centred note has equal gains and does not move.
              echo.gainLeft = gain * (k % 2 ? n.gainRight : n.gainLeft);
              echo.gainRight = gain * (k % 2 ? n.gainLeft : n.gainRight);
              song.notes.push_back(echo);
            }
          }
        }
      }
    }
  }
  // The song ends with its last step; releases and echoes that would ring on are cut there.
  song.frameCount = frameOf(offset);
  // Seek searches by start and Render walks forward through the list, so both need this order. The
  // stable sort fixes the order of notes with equal starts, and with it the seed each one gets
  // below.
  std::stable_sort(song.notes.begin(), song.notes.end(),
                   [](const SongNote& a, const SongNote& b) { return a.start < b.start; });
  // This must come before the ends are clamped: a late echo that starts past the song's end would
  // otherwise get an end before its start.
  std::erase_if(song.notes, [&](const SongNote& n) { return n.start >= song.frameCount; });
  uint32_t seed = 0x9e3779b9u;
  for (SongNote& n : song.notes) {
    n.end = std::min(n.end, song.frameCount);
    seed = seed * 1664525u + 1013904223u;
    // The low bit is forced on because an xorshift generator that starts at zero stays at zero.
    n.seed = seed | 1u;
    // Taken after clamping. Seek uses it as the limit of how far back a note may start and still
    // be sounding.
    song.longestNote = std::max(song.longestNote, n.end - n.start);
  }
  *out = std::move(song);
  return true;
}

// ---- rendering -----------------------------------------------------------------------------

namespace {

// Correction for a unit edge at phase 0, where dt is the phase step per frame. It runs from 0 up
// to +1 in the step before the edge, and from -1 back to 0 in the step after. Added to a jump from
// -1 to 1, it spreads the jump over about two samples and so reduces aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// sin(2 pi phase), phase in [0, 1): a parabola with one refinement (error below 0.1 %).
inline double FastSine(double phase) {
  double u = phase < 0.5 ? phase : phase - 1.0;  // [-0.5, 0.5)
  double y = 8.0 * u - 16.0 * u * std::fabs(u);
  return 0.225 * (y * std::fabs(y) - y) + y;
}

// Level while the note is held. A zero attack or decay fails its comparison, so neither is ever
// divided by. With attack 0.005, decay 0.1 and sustain 0.7, t = 0.055 is halfway down the decay
// and gives 0.85.
float EnvelopeHeld(const Instrument& ins, double t) {
  if (t < ins.attack) return float(t / ins.attack);
  t -= ins.attack;
  if (t < ins.decay) return float(1.0 - (1.0 - ins.sustain) * t / ins.decay);
  return ins.sustain;
}

float Envelope(const Instrument& ins, double t, double gate) {
  if (t < gate) return EnvelopeHeld(ins, t);
  if (ins.release <= 0) return 0.0f;
  // The release falls in a straight line from the level reached at the gate, not from the sustain
  // level, so a note let go during its attack does not jump.
  double fall = 1.0 - (t - gate) / ins.release;
  return fall > 0 ? float(EnvelopeHeld(ins, gate) * fall) : 0.0f;
}

inline uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

}  // namespace

SongRenderer::SongRenderer(std::shared_ptr<const Song> song) : song_(std::move(song)) {
  // Rendering runs on the audio thread: have the room for a busy passage before it starts.
  voices_.reserve(64);
  // Two floats per frame. Seek renders in chunks of at most kMaxReadFrames to stay inside this
  // buffer.
  scratch_.resize(2 * ClipReader::kMaxReadFrames);
}

SongRenderer::Voice SongRenderer::StartVoice(const SongNote& note) {
  Voice v;
  v.note = &note;
  v.rng = note.seed;
  // The first noise value is drawn here, as RenderSegment draws a new one just when a cycle wraps.
  // The top 24 bits divided by 2^23, less 1, lie in [-1, 1).
  v.noise = float(XorShift(v.rng) >> 8) / 8388608.0f - 1.0f;
  return v;
}

void SongRenderer::Seek(int64_t first) {
  voices_.clear();
  const auto& notes = song_->notes;
  // A note that starts before this frame has ended by `first`, because none lasts longer than
  // longestNote. The search can therefore skip all the earlier ones.
  int64_t from = first - song_->longestNote;
  auto lo = std::lower_bound(notes.begin(), notes.end(), from,
                             [](const SongNote& n, int64_t f) { return n.start < f; });
  size_t i = size_t(lo - notes.begin());
  for (; i < notes.size() && notes[i].start < first; ++i) {
    if (notes[i].end <= first) continue;
    Voice v = StartVoice(notes[i]);
    // Bring the voice to `first` exactly as continuous playing would have.
    int64_t at = notes[i].start;
    // Phase, filter and noise depend on each frame before, so the missed part of the note is
    // rendered into scratch and thrown away. A seek into a long note costs as much as playing it
    // up to that point.
    while (at < first) {
      int64_t to = std::min<int64_t>(first, at + ClipReader::kMaxReadFrames);
      std::fill(scratch_.begin(), scratch_.end(), 0.0f);
      RenderVoice(v, at, to, scratch_.data());
      at = to;
    }
    voices_.push_back(v);
  }
  // Notes that start exactly at `first` are left for Render to start.
  nextNote_ = i;
  next_ = first;
}

void SongRenderer::Render(int64_t first, int count, float* out) {
  // Voices add into the buffer, so it has to start silent.
  std::memset(out, 0, sizeof(float) * 2 * size_t(count));
  // next_ starts at -1, so the first call at any frame from 0 up goes through Seek.
  if (first != next_) Seek(first);
  const int64_t end = first + count;
  const auto& notes = song_->notes;
  while (nextNote_ < notes.size() && notes[nextNote_].start < end) {
    voices_.push_back(StartVoice(notes[nextNote_++]));
  }
  for (Voice& v : voices_) {
    // A voice that was already sounding goes on at `first`; one that starts inside this block
    // begins at its own start, and the output pointer is moved by the same distance.
    int64_t from = std::max(first, v.note->start + v.rel);
    int64_t to = std::min(end, v.note->end);
    if (to > from) RenderVoice(v, from, to, out + 2 * (from - first));
  }
  // A voice points into the song's note list, which stays valid because song_ shares ownership of
  // a const Song. It is dropped once its rendered frames reach the note's end.
  std::erase_if(voices_, [](const Voice& v) { return v.note->start + v.rel >= v.note->end; });
  next_ = end;
}

namespace {

// The per-sample loop of one voice over one control block, one copy per wave form (and with or
// without the low-pass), so that the choice is made once per block, not per sample.
struct SegmentState {
  // Position in the cycle, in [0, 1). These four values are all that passes from one control block
  // to the next.
  double phase;
  float lowpass;
  float noise;
  uint32_t rng;
};

template <ToneWave W, bool kLowpass>
void RenderSegment(SegmentState& st, int count, double inc, float duty, float env, float de,
                   float lpA, float gl, float gr, float* out) {
  double phase = st.phase;
  float lp = st.lowpass;
  // Room for one control block, so count must not exceed kControl. RenderVoice sees to this by
  // stopping at each block boundary.
  float mono[kControl];
  for (int i = 0; i < count; ++i) {
    float s;
    if constexpr (W == ToneWave::Square) {
      s = phase < duty ? 1.0f : -1.0f;
      // Band-limit the two edges; most samples are far from both and skip this.
      if (phase < inc || phase > 1.0 - inc) s += float(PolyBlep(phase, inc));
      // Distance in phase since the falling edge, wrapped into [0, 1): with duty 0.25, phase 0.1
      // gives 0.85. The correction is subtracted because this edge goes down.
      double falling = phase - duty;
      if (falling < 0) falling += 1.0;
      if (falling < inc || falling > 1.0 - inc) s -= float(PolyBlep(falling, inc));
    } else if constexpr (W == ToneWave::Saw) {
      s = float(2.0 * phase - 1.0);
      // The saw drops from 1 to -1 where the phase wraps, hence the minus sign.
      if (phase < inc || phase > 1.0 - inc) s -= float(PolyBlep(phase, inc));
    } else if constexpr (W == ToneWave::Triangle) {
      // Goes from 1 at phase 0 to -1 at 0.5 and back. It has corners but no jumps, so it gets no
      // edge correction.
      s = float(4.0 * std::fabs(phase - 0.5) - 1.0);
    } else if constexpr (W == ToneWave::Sine) {
      s = float(FastSine(phase));
    } else {
      // The value is held for a whole cycle, so the note's frequency sets how often the noise
      // changes: 480 Hz at a rate of 48000 gives a new value every 100 frames.
      s = st.noise;
    }
    phase += inc;
    // One subtraction is enough because RenderVoice caps inc at 0.5.
    if (phase >= 1.0) {
      phase -= 1.0;
      if constexpr (W == ToneWave::Noise)
        st.noise = float(XorShift(st.rng) >> 8) / 8388608.0f - 1.0f;
    }
    float x = s * env;
    // The filter follows the envelope, so it smooths level changes as well as the wave.
    if constexpr (kLowpass) {
      // lp + a (x - lp) written so that only one multiply and one add wait on the last lp.
      lp = lp * (1.0f - lpA) + lpA * x;
      x = lp;
    }
    mono[i] = x;
    env += de;
  }
  for (int i = 0; i < count; ++i) {
    out[2 * i] += mono[i] * gl;
    out[2 * i + 1] += mono[i] * gr;
  }
  // Phase and filter were worked on in local copies and go back here; noise and rng were changed
  // in st directly.
  st.phase = phase;
  st.lowpass = lp;
}

using SegmentFn = void (*)(SegmentState&, int, double, float, float, float, float, float, float,
                           float*);

template <bool kLowpass>
SegmentFn PickSegment(ToneWave w) {
  switch (w) {
    case ToneWave::Square:
      return &RenderSegment<ToneWave::Square, kLowpass>;
    case ToneWave::Saw:
      return &RenderSegment<ToneWave::Saw, kLowpass>;
    case ToneWave::Triangle:
      return &RenderSegment<ToneWave::Triangle, kLowpass>;
    case ToneWave::Sine:
      return &RenderSegment<ToneWave::Sine, kLowpass>;
    case ToneWave::Noise:
    default:
      return &RenderSegment<ToneWave::Noise, kLowpass>;
  }
}

}  // namespace

void SongRenderer::RenderVoice(Voice& v, int64_t from, int64_t to, float* out) {
  const SongNote& n = *v.note;
  const Instrument& ins = song_->instruments[n.instrument];
  const double sr = song_->sampleRate;
  const double gate = double(n.gate) / sr;
  const bool lowpass = ins.lowpass > 0;
  // Share of each new sample that a one-pole low-pass takes in; it nears 1 as the cutoff rises.
  // Without a filter the chosen loop does not use it.
  const float lpA = lowpass ? float(1.0 - std::exp(-kTau * ins.lowpass / sr)) : 1.0f;
  const SegmentFn segment = lowpass ? PickSegment<true>(ins.wave) : PickSegment<false>(ins.wave);
  SegmentState st{v.phase, v.lowpassState, v.noise, v.rng};
  int64_t rel = from - n.start;
  const int64_t relEnd = to - n.start;
  while (rel < relEnd) {
    // Control values at the aligned block start and end; linear in between.
    const int64_t block = rel / kControl * kControl;
    // The first and last segments may be short. Starting at rel 70, the block is 64 and the stop
    // is 96, so 26 frames are rendered before the next full block.
    const int64_t stop = std::min(relEnd, block + kControl);
    const double t0 = block / sr, t1 = (block + kControl) / sr;
    double freq = n.frequency;
    // Counted from the note's start: a slide of -2 has halved the frequency after half a second.
    if (ins.slide != 0) freq *= std::exp2(ins.slide * t0);
    // The delay just gates the vibrato; its sine is counted from the note's start, so it may set
    // in at any point of its swing. The division by 12 turns semitones into octaves.
    if (ins.vibratoDepth > 0 && t0 >= ins.vibratoDelay)
      freq *= std::exp2(ins.vibratoDepth * std::sin(kTau * ins.vibratoSpeed * t0) / 12.0);
    // Pitch stays constant within a block. The cap holds it at half the sample rate and lets the
    // segment loop wrap the phase with a single subtraction.
    const double inc = std::min(freq / sr, 0.5);
    const float e0 = Envelope(ins, t0, gate), e1 = Envelope(ins, t1, gate);
    const float de = (e1 - e0) / kControl;
    // Joins the ramp partway when rendering starts inside a block. The slope always spans the full
    // block, even if this segment stops early, so it does not depend on how reads are split.
    const float env = e0 + de * float(rel - block);
    segment(st, int(stop - rel), inc, ins.duty, env, de, lpA, n.gainLeft, n.gainRight, out);
    out += 2 * (stop - rel);
    rel = stop;
  }
  v.phase = st.phase;
  v.lowpassState = st.lowpass;
  v.noise = st.noise;
  v.rng = st.rng;
  // Render works out from this where the voice goes on and when it is finished.
  v.rel = relEnd;
}

// ---- streamed clip -------------------------------------------------------------------------

namespace {

// Keeps a window of rendered frames; reads inside it are free, reads just past it slide it on.
class SongReader final : public ClipReader {
 public:
  static constexpr int kWindow = 4096;
  explicit SongReader(std::shared_ptr<const Song> song)
      : renderer_(std::move(song)), buffer_(2 * kWindow) {}

  // The returned pointer holds until the next Read, which may shift or overwrite the buffer. A
  // count above kWindow would not fit.
  const float* Read(int64_t first, int count) override {
    const int64_t winEnd = start_ + length_;
    if (first >= start_ && first + count <= winEnd) return &buffer_[2 * (first - start_)];
    if (first >= start_ && first <= winEnd && length_ > 0) {
      // Slide: keep what is still wanted, render on from where the renderer stopped.
      int keep = int(winEnd - first);
      std::memmove(buffer_.data(), &buffer_[2 * (first - start_)], sizeof(float) * 2 * keep);
      // With a window of frames 0 to 4095, a read of 2048 frames at 3000 keeps 1096 and renders
      // 3000 more from frame 4096. That is the renderer's next frame, so it goes on without a
      // seek.
      renderer_.Render(winEnd, kWindow - keep, &buffer_[2 * keep]);
    } else {
      // Reached on the first read and on a jump backwards or past the window's end. The whole
      // window is rendered anew, and the renderer seeks if `first` is not its next frame.
      renderer_.Render(first, kWindow, buffer_.data());
    }
    start_ = first;
    length_ = kWindow;
    return buffer_.data();
  }

 private:
  SongRenderer renderer_;
  std::vector<float> buffer_;
  int64_t start_ = 0;
  int length_ = 0;
};

}  // namespace

// The base class is initialized before song_, so the rate and frame count are read before the
// pointer is moved from.
SongClip::SongClip(std::string name, std::shared_ptr<const Song> song)
    : AudioClip(std::move(name), song->sampleRate, 2, song->frameCount), song_(std::move(song)) {}

std::unique_ptr<ClipReader> SongClip::OpenReader() const {
  // Each reader has its own renderer and window and shares just the const song, so several can
  // play the clip at different positions.
  return std::make_unique<SongReader>(song_);
}

size_t SongClip::memoryBytes() const {
  return sizeof(Song) + song_->notes.capacity() * sizeof(SongNote) +
         song_->instruments.capacity() * sizeof(Instrument);
}

std::shared_ptr<AudioClip> MakeSongClip(std::string name, std::string_view text, std::string& error,
                                        int sampleRate) {
  auto song = std::make_shared<Song>();
  // On failure the parser has already filled in error, and the half-made song is released with the
  // pointer.
  if (!ParseScore(text, song.get(), error, sampleRate)) return nullptr;
  return std::make_shared<SongClip>(std::move(name), std::move(song));
}

}  // namespace sd
