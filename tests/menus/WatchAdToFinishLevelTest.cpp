// The level end's video button: shown only while a rewarded video is ready and a next level
// exists; a video watched to its end goes on to the next level, a refused one changes nothing.
#include <gtest/gtest.h>

#include "menus/WatchAdToFinishLevel.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/ads/PlatformerAdGlue.h"
#include "platformer/PlaySceneSupport.h"

namespace {

using platformer::GlobalValue;

// Runs the video button against an ad service with a headless presenter, joined to the game by a
// glue object that Button makes current. A test starts a level, sets levelPlaying, gets a button
// and drives service and game together through Play. The constructor writes the map of level 5, so
// level 4 has a next level. The destructor puts the former glue back while glue_ still exists, so
// the shared pointer never outlives it.
class WatchAdToFinishLevelTest : public platformertest::PlaySceneTest {
 protected:
  WatchAdToFinishLevelTest() : previous_(sd::PlatformerAdGlue::Current()) {
    ads_.SetLogCallback([](int, std::string) {});
    WriteFile("LevelMap/Final Level/Level Map 5.json", R"({"name": "Level 5"})");
  }
  ~WatchAdToFinishLevelTest() override { sd::PlatformerAdGlue::SetCurrent(previous_); }

  menus::WatchAdToFinishLevel& Button(sd::AdAvailability availability) {
    sd::AdsConfig config;
    config.availability = availability;
    config.rewardedSeconds = 1;
    ads_.Initialize(config, &presenter_);
    sd::PlatformerAdGlue::SetCurrent(&glue_);
    sd::SceneObject& object = sd::CreateObject("WatchAd");
    object.SetActive(false);
    auto& watch = object.AddComponent<menus::WatchAdToFinishLevel>();
    watch.buttonVideo = &sd::CreateObject("Video");
    object.SetActive(true);
    return watch;
  }
  void Play(float seconds) {
    // Service and game advance in turn; 1.5 s makes 90 turns, enough for the one-second video.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      ads_.Update(1.0 / 60);
      Step();
    }
  }

  // The order matters: members are destroyed in reverse, so the service goes before the presenter
  // it was given.
  sd::HeadlessAdPresenter presenter_;
  sd::AdsService ads_;
  sd::PlatformerAdGlue glue_{&ads_};
  sd::PlatformerAdGlue* previous_;
};

TEST_F(WatchAdToFinishLevelTest, AWatchedVideoGoesOnToTheNextLevel) {
  StartLevel();
  GlobalValue::levelPlaying = 4;
  auto& watch = Button(sd::AdAvailability::Always);
  Step();
  EXPECT_TRUE(watch.buttonVideo->activeSelf());
  watch.WatchAd();
  Step();
  EXPECT_FALSE(watch.buttonVideo->activeSelf()) << "no second video while one shows";
  Play(1.5f);
  EXPECT_EQ(GlobalValue::levelPlaying, 5);
}

TEST_F(WatchAdToFinishLevelTest, WithoutAVideoOrANextLevelTheButtonStaysHidden) {
  StartLevel();
  GlobalValue::levelPlaying = 4;
  auto& never = Button(sd::AdAvailability::Never);
  Step();
  EXPECT_FALSE(never.buttonVideo->activeSelf()) << "--ads never";
  never.WatchAd();  // refused: nothing changes
  Play(1.5f);
  EXPECT_EQ(GlobalValue::levelPlaying, 4);

  GlobalValue::levelPlaying = 5;  // the last level: no map 6
  // A video is available here, so only the missing map can hide the button.
  auto& last = Button(sd::AdAvailability::Always);
  Step();
  EXPECT_FALSE(last.buttonVideo->activeSelf());
  EXPECT_FALSE(last.enabled());
}

}  // namespace
