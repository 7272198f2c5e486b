// In-memory clips and loading clips from synthesizer descriptions.
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/audio/SfxSynth.h"
#include "platform/audio/SongSynth.h"

namespace sd {
namespace {

// Silence after the last frame, so that a read running past the end needs no copy.
constexpr int kPadFrames = ClipReader::kMaxReadFrames + 2;

// Answers reads with a pointer straight into the clip's padded samples. It holds only a reference,
// so the clip must outlive the reader.
class BufferReader final : public ClipReader {
 public:
  explicit BufferReader(const BufferClip& clip) : clip_(clip) {}

  const float* Read(int64_t first, int count) override {
    const int ch = clip_.channels();
    const int64_t held = clip_.frameCount() + kPadFrames;
    // For a clip of 1000 frames, held is 3050: a read of 2048 frames from 1000 ends at 3048 and is
    // served from the padding, while one from 1003 ends at 3051 and takes the scratch path.
    if (first >= 0 && first + count <= held) return clip_.samples().data() + first * ch;
    // Far past the end (a seek beyond the clip): all silence.
    scratch_.assign(size_t(count) * ch, 0.0f);
    return scratch_.data();
  }

 private:
  const BufferClip& clip_;
  std::vector<float> scratch_;
};

}  // namespace

// The base class is initialised before samples_, so the size is read before the vector is moved
// away. 2000 floats in 2 channels make 1000 frames; channels must not be 0.
BufferClip::BufferClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : AudioClip(std::move(name), sampleRate, channels, int64_t(samples.size()) / channels),
      samples_(std::move(samples)) {
  // frameCount() keeps the unpadded length, so the padding never counts towards the clip's
  // duration.
  samples_.resize(size_t(frameCount() + kPadFrames) * channels, 0.0f);
  // memoryBytes reports capacity, so spare room would show up there.
  samples_.shrink_to_fit();
}

std::unique_ptr<ClipReader> BufferClip::OpenReader() const {
  return std::make_unique<BufferReader>(*this);
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot read audio description " + file.string();
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string ext = file.extension().string();
  const std::string name = file.stem().string();
  // The synthesizers put only their reason here; the file's path is added in front of it below.
  std::string why;
  std::shared_ptr<AudioClip> clip;
  if (ext == ".sfx") {
    clip = MakeSfxClip(name, text.str(), why);
  } else if (ext == ".score") {
    clip = MakeSongClip(name, text.str(), why);
  } else {
    error = "not an audio description (.sfx or .score): " + file.string();
    return nullptr;
  }
  if (!clip) error = file.string() + ", " + why;
  return clip;
}

std::shared_ptr<AudioClip> LoadAudioClipAsset(const std::filesystem::path& assetRoot,
                                              const std::string& name, std::string& error) {
  std::filesystem::path base = assetRoot / name;
  // Any extension skips the search, so a name such as "jump.v2" is taken as a complete file name.
  if (base.has_extension()) return LoadAudioClip(base, error);
  std::error_code ec;
  // The order decides between two files of the same name: .sfx wins over .score.
  for (const char* ext : {".sfx", ".score"}) {
    std::filesystem::path candidate = base;
    candidate += ext;
    // The error_code overload does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::exists(candidate, ec)) return LoadAudioClip(candidate, error);
  }
  error = "no audio description " + base.string() + ".sfx or .score";
  return nullptr;
}

}  // namespace sd
