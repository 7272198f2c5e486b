// Tests of the ads stand-in: the countdown decides the reward, closing early forfeits it,
// availability follows its setting, and the platformer glue passes the result and amount on.
#include <gtest/gtest.h>

#include "platform/ads/AdsService.h"
#include "platform/ads/HeadlessAdPresenter.h"
#include "platform/ads/PlatformerAdGlue.h"

namespace {

// Steps the service like frames of 1/60 s of real time, n frames.
void Frames(sd::AdsService& ads, int n) {
  // Sixty steps make one second, but 1/60 has no exact binary form, so the sum can land just short
  // of a whole second. Tests that must cross a limit therefore add a frame or two.
  for (int i = 0; i < n; ++i) ads.Update(1.0 / 60.0);
}

struct AdsFixture : ::testing::Test {
  // Declared before the service, which is given its address, so it is destroyed after the service.
  sd::HeadlessAdPresenter presenter;
  sd::AdsService ads;
  void SetUp() override {
    // Swallows the service's log lines to keep the test output readable.
    ads.SetLogCallback([](int, std::string) {});
    ads.Initialize(sd::AdsConfig{}, &presenter);
  }
};

}  // namespace

// Follows one default card of 5 seconds: after 240 frames 4 seconds are gone and no result has
// come, and after 301 frames in total the reward arrives and another video can be shown.
TEST_F(AdsFixture, RewardedVideoWatchedToTheEndEarnsTheReward) {
  ASSERT_TRUE(ads.IsRewardedVideoAvailable());
  std::optional<bool> result;
  ads.ShowRewardedVideo([&](bool earned) { result = earned; });
  EXPECT_FALSE(result);  // never inside the call
  EXPECT_EQ(presenter.showing, sd::AdKind::RewardedVideo);
  EXPECT_FLOAT_EQ(presenter.cardSeconds, 5.0f);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());  // one card at a time
  Frames(ads, 4 * 60);
  EXPECT_FALSE(result);
  EXPECT_NEAR(presenter.secondsLeft, 1.0f, 0.05f);
  Frames(ads, 61);
  ASSERT_TRUE(result);
  EXPECT_TRUE(*result);
  EXPECT_FALSE(presenter.showing);
  EXPECT_EQ(presenter.lastWatchedToEnd, true);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

// The 180 frames cover 3 seconds: past the close at 2, yet short of the 5 second countdown, so the
// result can only come from the early close.
TEST_F(AdsFixture, RewardedVideoClosedEarlyEarnsNothing) {
  presenter.mode = sd::HeadlessAdPresenter::Mode::CloseEarly;
  presenter.closeAfterSeconds = 2.0f;
  std::optional<bool> result;
  ads.ShowRewardedVideo([&](bool earned) { result = earned; });
  Frames(ads, 3 * 60);
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
  EXPECT_EQ(presenter.lastWatchedToEnd, false);
  EXPECT_EQ(presenter.closedCount, 1);
}

TEST_F(AdsFixture, PressingCloseEndsTheCardOnTheNextUpdate) {
  std::optional<bool> result;
  ads.ShowRewardedVideo([&](bool earned) { result = earned; });
  Frames(ads, 10);
  presenter.PressClose();
  EXPECT_FALSE(result);
  // A step of zero time cannot move the countdown, so only the close press can have ended the
  // card.
  ads.Update(0);
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
}

TEST_F(AdsFixture, AvailabilityNeverRefusesWithFalse) {
  ads.SetAvailability(sd::AdAvailability::Never);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  std::optional<bool> result;
  ads.ShowRewardedVideo([&](bool earned) { result = earned; });
  // Even a refusal waits for the next Update, so callers get their answer outside the call in both
  // cases; shownCount shows that no card was opened.
  EXPECT_FALSE(result);
  EXPECT_EQ(presenter.shownCount, 0);
  ads.Update(1.0 / 60);
  ASSERT_TRUE(result);
  EXPECT_FALSE(*result);
}

TEST_F(AdsFixture, AvailabilityAfterDelayCountsRealTime) {
  sd::AdsConfig cfg;
  cfg.availability = sd::AdAvailability::AfterDelay;
  cfg.availableAfterSeconds = 3;
  // Initializes the fixture's service a second time, and the delay counts from here: 120 frames
  // are 2 of the 3 seconds, and 181 frames are just over 3.
  ads.Initialize(cfg, &presenter);
  Frames(ads, 2 * 60);
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  Frames(ads, 61);
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
}

TEST_F(AdsFixture, InterstitialIsClosableAndClosesItself) {
  int closed = 0;
  ads.ShowInterstitial([&] { ++closed; });
  EXPECT_EQ(presenter.showing, sd::AdKind::Interstitial);
  Frames(ads, 30);
  presenter.PressClose();
  ads.Update(0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.IsShowing());
  ads.ShowInterstitial([&] { ++closed; });
  // 302 frames are about 5.03 seconds, enough for the card to close by itself. The count going
  // from 1 to exactly 2 also shows that the first card's callback did not run again.
  Frames(ads, 5 * 60 + 2);
  EXPECT_EQ(closed, 2);
}

TEST_F(AdsFixture, WithoutPresenterEveryCardRunsToTheEnd) {
  // A separate service, because the fixture's own is already tied to a presenter. With none,
  // nothing can press close and the countdown alone decides.
  sd::AdsService own;
  own.SetLogCallback([](int, std::string) {});
  own.Initialize(sd::AdsConfig{}, nullptr);
  std::optional<bool> result;
  own.ShowRewardedVideo([&](bool earned) { result = earned; });
  Frames(own, 5 * 60 + 2);
  EXPECT_EQ(result, true);
}

TEST_F(AdsFixture, PlatformerGlueNotifiesSuccessAndRewardAmount) {
  sd::PlatformerAdGlue glue(&ads);
  glue.rewardAmount = 100;
  glue.timePerWatch = 60;
  EXPECT_TRUE(glue.IsRewardedVideoReady());
  int calls = 0;
  bool success = false;
  int amount = -1;
  int id = 0;
  // The listener captures id by reference because its value is known only once AddResultListener
  // has returned. It also removes itself while the glue is notifying, which the glue has to
  // tolerate.
  id = glue.AddResultListener([&](bool ok, int rewarded) {
    ++calls;
    success = ok;
    amount = rewarded;
    glue.RemoveResultListener(id);  // as ShopItemUI detaches itself
  });
  glue.ShowRewardedVideo();
  EXPECT_FALSE(glue.IsRewardedVideoReady());
  Frames(ads, 5 * 60 + 2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(success);
  EXPECT_EQ(amount, 100);
  // The wait before the next video.
  EXPECT_FALSE(glue.IsRewardedVideoReady());
  // The card ended a frame or so before the 302 frames were over, so slightly less than 60 seconds
  // may remain; the tolerance covers that.
  EXPECT_NEAR(glue.TimeUntilNextWatch(), 60, 0.1);
  // 3600 frames are the 60 seconds of timePerWatch, and the frame or so already waited carries the
  // total past the limit.
  Frames(ads, 60 * 60);
  EXPECT_TRUE(glue.IsRewardedVideoReady());
  // The listener removed itself: a second video notifies nobody.
  glue.ShowRewardedVideo();
  Frames(ads, 5 * 60 + 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsFixture, PlatformerGlueReportsFailureWhenClosedEarlyOrUnavailable) {
  sd::PlatformerAdGlue glue(&ads);
  std::vector<std::pair<bool, int>> results;
  glue.AddResultListener([&](bool ok, int rewarded) { results.emplace_back(ok, rewarded); });
  presenter.mode = sd::HeadlessAdPresenter::Mode::CloseEarly;
  presenter.closeAfterSeconds = 1;
  glue.ShowRewardedVideo();
  Frames(ads, 2 * 60);
  // Switched only after the first video has reported, so the two results come from different
  // causes: a card closed after 1 second, then a request refused without a card.
  ads.SetAvailability(sd::AdAvailability::Never);
  EXPECT_FALSE(glue.IsRewardedVideoReady());
  glue.ShowRewardedVideo();
  ads.Update(1.0 / 60);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0], std::make_pair(false, 0));
  EXPECT_EQ(results[1], std::make_pair(false, 0));
}
