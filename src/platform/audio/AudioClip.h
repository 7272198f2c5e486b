// Audio clips: sound data a source plays. A clip is either held in memory (short effects,
// rendered once when loaded) or streamed (long music, rendered block by block as it plays, from
// any position). Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace sd {

class ClipReader;

// Sound data: frames of one (mono) or two (stereo, interleaved left/right) float channels in
// [-1, 1] at a sample rate of its own; the mixer resamples to the device rate.
class AudioClip {
 public:
  virtual ~AudioClip() = default;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }  // frames per second
  int channels() const { return channels_; }      // 1 or 2
  int64_t frameCount() const { return frameCount_; }
  double length() const { return sampleRate_ > 0 ? double(frameCount_) / sampleRate_ : 0.0; }  // s

  // A read position of its own for one playing voice. Called on the main thread.
  virtual std::unique_ptr<ClipReader> OpenReader() const = 0;
  // Bytes the clip holds while loaded (not counting readers).
  virtual size_t memoryBytes() const = 0;

 protected:
  AudioClip(std::string name, int sampleRate, int channels, int64_t frameCount)
      : name_(std::move(name)),
        sampleRate_(sampleRate),
        channels_(channels),
        frameCount_(frameCount) {}

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  int64_t frameCount_;
};

// Reads frames of one clip. Used by the mixer, on the audio thread, one reader per voice.
class ClipReader {
 public:
  // Longest run one Read may ask for, in frames.
  static constexpr int kMaxReadFrames = 2048;

  virtual ~ClipReader() = default;
  // Interleaved frames [first, first + count) of the clip; frames past its end read as silence.
  // first >= 0, count <= kMaxReadFrames. The pointer is valid until the next call. Reading far
  // from the previous read is a seek and is allowed at any time.
  virtual const float* Read(int64_t first, int count) = 0;
};

// A clip held in memory as float samples.
class BufferClip final : public AudioClip {
 public:
  BufferClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  const std::vector<float>& samples() const { return samples_; }  // padded with silence
  std::unique_ptr<ClipReader> OpenReader() const override;
  size_t memoryBytes() const override { return samples_.capacity() * sizeof(float); }

 private:
  std::vector<float> samples_;
};

// Loads a clip from a synthesizer description: ".sfx" (a sound effect, rendered now) or ".score"
// (music, streamed while it plays). On failure returns null and sets error to a sentence.
std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error);

// The same for a clip name relative to an asset root: "audio/jump" finds
// root/audio/jump.sfx or root/audio/jump.score (or the name as given when it has an extension).
std::shared_ptr<AudioClip> LoadAudioClipAsset(const std::filesystem::path& assetRoot,
                                              const std::string& name, std::string& error);

}  // namespace sd
