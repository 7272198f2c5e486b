// The on-screen sponsor card: shown over everything, counts down, and its close button (by a
// press, Return or Escape) ends a rewarded video without the reward.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ads/AdsService.h"
#include "platform/ads/UiAdPresenter.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/SceneTest.h"

namespace {

// Runs the ads service against the real on-screen card and checks both ways a rewarded video can
// end. Time passes only through the tests' own Update calls, and the card's parts are found by
// their path below the card object, so renaming one of them breaks these tests.
class UiAdPresenterTest : public sdtest::SceneTest {
 protected:
  UiAdPresenterTest() { ads.Initialize({}, &presenter); }
  sd::UiAdPresenter presenter;
  sd::AdsService ads;
};

TEST_F(UiAdPresenterTest, CountdownToTheEndEarnsTheRewardAndHidesTheCard) {
  std::optional<bool> earned;
  ads.ShowRewardedVideo([&](bool ok) { earned = ok; });
  ASSERT_NE(presenter.card(), nullptr);
  EXPECT_TRUE(presenter.card()->activeSelf());
  auto* countdown = presenter.card()->transform().Find("Shade/Panel/Countdown");
  ASSERT_NE(countdown, nullptr);
  EXPECT_EQ(countdown->gameObject().GetComponent<sd::Text>()->text, "Reward in 5 s");
  // The limit of 360 frames is 6 seconds, one more than the countdown, so a result that never
  // comes fails the test instead of hanging it.
  for (int i = 0; i < 60 * 6 && !earned; ++i) ads.Update(1.0 / 60);
  ASSERT_TRUE(earned.has_value());
  EXPECT_TRUE(*earned);
  EXPECT_FALSE(presenter.card()->activeSelf());
}

TEST_F(UiAdPresenterTest, TheCloseButtonEndsTheVideoWithoutTheReward) {
  std::optional<bool> earned;
  ads.ShowRewardedVideo([&](bool ok) { earned = ok; });
  // Only 1 of the 5 seconds passes, so the countdown cannot be what ends the video.
  ads.Update(1.0);
  auto* close = presenter.card()->transform().Find("Shade/Panel/Close");
  ASSERT_NE(close, nullptr);
  close->gameObject().GetComponent<sd::Button>()->Press();
  ads.Update(1.0 / 60);
  ASSERT_TRUE(earned.has_value());
  EXPECT_FALSE(*earned);
  EXPECT_FALSE(presenter.card()->activeSelf());
}

// Over any panel of the game, the card holds the keys: Escape or a pad's B (and Return on its
// one button) close it as the button does.
TEST_F(UiAdPresenterTest, TheKeysWorkTheCardsButton) {
  auto& ui = engine().AddSystem(std::make_unique<sd::UiSystem>());
  for (sd::UiNav key : {sd::UiNav::Back, sd::UiNav::Submit}) {
    std::optional<bool> earned;
    ads.ShowRewardedVideo([&](bool ok) { earned = ok; });
    ads.Update(1.0);
    ui.PushNavigation(sd::UiNav::Down);  // the first key shows the focus on the button
    Step();
    ui.PushNavigation(key);
    Step();
    ads.Update(1.0 / 60);
    ASSERT_TRUE(earned.has_value()) << static_cast<int>(key);
    EXPECT_FALSE(*earned);
    EXPECT_FALSE(presenter.card()->activeSelf());
  }
}

// Before the player can press Close, the card says what closing early costs: the caller's own
// sentence (the run's continue: the run ends), a general one for other rewarded cards, and only
// the sponsor's word on a card that gives nothing.
TEST_F(UiAdPresenterTest, TheCardSaysWhatClosingEarlyCosts) {
  const struct {
    bool rewarded;
    const char* closeEarly;
    const char* shown;
  } cases[] = {
      {true, "Close it now and the run is over.", "Close it now and the run is over."},
      {true, "", sd::UiAdPresenter::kCloseEarlyCostsTheReward},
      {false, "", sd::UiAdPresenter::kSponsorWord},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    if (c.rewarded)
      ads.ShowRewardedVideo([](bool) {}, c.closeEarly);
    else
      ads.ShowInterstitial();
    auto* body = presenter.card()->transform().Find("Shade/Panel/Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject().GetComponent<sd::Text>()->text, c.shown);
    presenter.PressClose();
    ads.Update(1.0 / 60);
    EXPECT_FALSE(ads.IsShowing());
  }
}

}  // namespace
