// The audio source component inside the frame loop, headless.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/BuildPaths.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace sd {
namespace {

// Each test gets a fresh engine and an audio system opened headless, so sound moves on only when
// the test runs frames. The system is made current before sources are created, and the earlier one
// is put back afterwards. NewSource prepares a source while its object is inactive and then
// activates it, and Frames drives playback in steps of a sixtieth of a second. Tests about
// loudness turn on capture in the null device first, then read back the mixed samples.
constexpr float kFrame = 1.0f / 60.0f;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The engine owns the system; audio_ only borrows it and is valid as long as engine_ lives.
    audio_ = &engine_.AddSystem(std::make_unique<AudioSystem>());
    audio_->Open(AudioConfig{.headless = true});
    previous_ = AudioSystem::SetCurrent(audio_);
  }
  void TearDown() override {
    // If this system was already current when SetUp installed it, restoring it would leave the
    // process-wide pointer on an object that dies with engine_, so null is set instead.
    AudioSystem::SetCurrent(previous_ == audio_ ? nullptr : previous_);
    // The switches are static, so a value left off here would silence later tests in the same
    // process.
    SoundSwitches::music = SoundSwitches::effects = true;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(kFrame);
  }
  static std::shared_ptr<AudioClip> Clip(double seconds) {
    // A constant level of 0.2 lets any settled output sample show the applied gain directly.
    return std::make_shared<BufferClip>("test", 48000, 1,
                                        std::vector<float>(size_t(seconds * 48000), 0.2f));
  }
  AudioSource& NewSource(std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
    SceneObject& obj = engine_.CreateObject("Source");
    // Activation is what triggers playOnAwake, so the clip and the flag must be in place before
    // it.
    obj.SetActive(false);
    auto& src = obj.AddComponent<AudioSource>();
    src.clip = std::move(clip);
    src.playOnAwake = playOnAwake;
    obj.SetActive(true);
    return src;
  }

  Engine engine_;
  AudioSystem* audio_ = nullptr;
  AudioSystem* previous_ = nullptr;
};

TEST_F(AudioSourceTest, SongPositionSetBeforePlayAdvancesWithFrames) {
  AudioSource& song = NewSource(Clip(10));
  song.output = AudioBus::Music;
  // Play continues from a position set beforehand: 2.5 s plus 60 frames gives 3.5 s.
  song.SetTime(2.5f);
  EXPECT_FLOAT_EQ(song.time(), 2.5f);
  song.Play();
  Frames(60);
  EXPECT_NEAR(song.time(), 3.5f, 1e-4);
  EXPECT_TRUE(song.isPlaying());
}

TEST_F(AudioSourceTest, PitchTwoHalvesTheLength) {
  AudioSource& s = NewSource(Clip(1.0));
  s.pitch = 2;
  s.Play();
  // At pitch 2 each frame uses 1600 samples: 29 frames reach 46400 of 48000, and the 30th reaches
  // the end.
  Frames(29);
  EXPECT_TRUE(s.isPlaying());
  Frames(1);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseAndUnPause) {
  AudioSource& s = NewSource(Clip(5));
  s.Play();
  Frames(30);
  s.Pause();
  // Paused frames must not count: the position stays at 0.5 s, and 30 more frames after UnPause
  // give 1.0 s.
  Frames(60);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_NEAR(s.time(), 0.5f, 1e-4);
  s.UnPause();
  Frames(30);
  EXPECT_NEAR(s.time(), 1.0f, 1e-4);
}

TEST_F(AudioSourceTest, PlayOnAwakeLoopAndDeactivation) {
  AudioSource& s = NewSource(Clip(0.25), /*playOnAwake=*/true);
  s.loop = true;
  EXPECT_TRUE(s.isPlaying());
  // The clip lasts 15 frames, so 120 frames need eight passes; without loop it would have ended.
  Frames(120);
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, TwoSourcesAtOnceBothPlay) {
  audio_->nullDevice()->SetCapture(true);
  AudioSource& a = NewSource(Clip(1));
  AudioSource& b = NewSource(Clip(1));
  a.Play();
  b.Play();
  Frames(3);
  EXPECT_TRUE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  std::vector<float> out = audio_->nullDevice()->TakeCaptured();
  ASSERT_FALSE(out.empty());
  // The two constant signals add up, 0.2 + 0.2; a single source would give 0.2.
  EXPECT_NEAR(out[500], 0.4f, 1e-5);
}

// The process-wide switches silence their whole output, whatever volume a source holds, and take
// effect on sources that were already playing; the other output plays on.
TEST_F(AudioSourceTest, MusicAndSoundSwitchesSilenceTheirOutputOnly) {
  // The level differs from the song's 0.2, so each switch combination has its own sum: 0.05, 0.2,
  // 0 or 0.25.
  std::shared_ptr<AudioClip> quiet =
      std::make_shared<BufferClip>("quiet", 48000, 1, std::vector<float>(size_t(2 * 48000), 0.05f));
  audio_->nullDevice()->SetCapture(true);
  AudioSource& song = NewSource(Clip(2));
  song.output = AudioBus::Music;
  AudioSource& effect = NewSource(quiet);
  song.Play();
  effect.Play();
  struct Case {
    bool music, effects;
    float heard;
  };
  for (const Case& c : {Case{false, true, 0.05f}, Case{true, false, 0.2f}, Case{false, false, 0.0f},
                        Case{true, true, 0.25f}}) {
    SoundSwitches::music = c.music;
    SoundSwitches::effects = c.effects;
    Frames(3);  // past the short gain ramp
    // Only the newest sample is checked, since earlier ones may still lie on the ramp.
    std::vector<float> out = audio_->nullDevice()->TakeCaptured();
    ASSERT_FALSE(out.empty());
    EXPECT_NEAR(out.back(), c.heard, 1e-5) << "music " << c.music << ", effects " << c.effects;
    EXPECT_FLOAT_EQ(song.volume, 1.0f) << "the switch keeps the source's own volume";
  }
}

TEST_F(AudioSourceTest, DistanceFallOffFromTheListener) {
  audio_->nullDevice()->SetCapture(true);
  AudioSource& s = NewSource(Clip(2));
  s.spatialBlend = 1;
  s.minDistance = 1;
  s.maxDistance = 11;
  // The distance to the listener is 6, so the gain is (11 - 6) / (11 - 1) = 0.5.
  s.transform().SetPosition({6, 0, 0});
  audio_->SetListenerPosition(0, 0);
  s.Play();
  Frames(2);
  std::vector<float> out = audio_->nullDevice()->TakeCaptured();
  // Half-way between min and max distance: half the volume (the right side is not cut by pan).
  EXPECT_NEAR(out.back(), 0.2f * 0.5f, 1e-5);
  EXPECT_LT(out[out.size() - 2], out.back());  // and it sits to the right
}

TEST_F(AudioSourceTest, ClipLoadsAsAResourceFromSceneData) {
  RegisterAudioLoaders();
  Resources::SetSearchRoots({game::BuiltAssetDir()});
  std::string error;
  auto clip = Resources::Load<AudioClip>("audio/coin", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(Resources::Load<AudioClip>("audio/coin"), clip);  // cached, shared
  EXPECT_FALSE(Resources::Load<AudioClip>("audio/nothing-here", error));
  EXPECT_NE(error.find("audio/nothing-here"), std::string::npos);
}

TEST_F(AudioSourceTest, FieldsReadFromSceneData) {
  RegisterAudioComponents(TypeRegistry::Instance());
  Resources::SetSearchRoots({game::BuiltAssetDir()});
  const TypeDesc* desc = TypeRegistry::Instance().Find("AudioSource");
  ASSERT_NE(desc, nullptr);
  SceneObject& obj = engine_.CreateObject("Background Music");
  // Kept inactive until the fields are read, because playOnAwake needs the clip at activation.
  obj.SetActive(false);
  auto& src = obj.AddComponent<AudioSource>();
  Json data = {{"clip", "audio/songs/demo"}, {"volume", 0.7},     {"loop", true},
               {"output", "Music"},          {"spatialBlend", 0}, {"playOnAwake", true}};
  LoadContext ctx;
  for (const FieldDesc& f : desc->fields) {
    // Fields absent from the data keep the component's own values.
    if (!data.contains(f.name)) continue;
    ASSERT_TRUE(f.read(&src, data[f.name], ctx)) << ctx.error();
  }
  ASSERT_TRUE(src.clip);
  EXPECT_EQ(src.output, AudioBus::Music);
  EXPECT_FLOAT_EQ(src.volume, 0.7f);
  obj.SetActive(true);  // plays on awake
  EXPECT_TRUE(src.isPlaying());
  Frames(30);
  EXPECT_NEAR(src.time(), 0.5f, 1e-4);
}

}  // namespace
}  // namespace sd
