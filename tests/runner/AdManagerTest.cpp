// The continue offer: decline, countdown, accept with and without a video, a video closed early,
// the countdown's restart value and the one live instance.
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "runner/RunEndScene.h"

namespace {

using runner::AdManager;
using runnertest::kEnemyLayer;

// Drives the continue offer from contact with an enemy to the end of the run or its revival. A
// test loads the run, touches the enemy layer to open the offer, then answers through the live
// AdManager instance or lets frames pass. The results are read back from the scene's slider,
// buttons and health, and from the ad presenter the fixture shares with the scene. Loading comes
// first, because the instance and the named objects belong to the loaded scene.
class AdManagerTest : public runnertest::RunEndSceneTest {
 public:
  // Public because the case lambdas call it through an AdManagerTest reference from a test class
  // derived from this one, where protected access is refused.
  void Wait(float seconds) { StepSeconds(seconds); }

 protected:
  static sd::Slider& Bar() { return Get<sd::Slider>("Bar"); }
  static sd::Button& Button(const char* name) { return Get<sd::Button>(name); }
};

TEST_F(AdManagerTest, DeclineAndCountdownEndTheOfferTheSameWay) {
  struct Case {
    const char* what;
    void (*answer)(AdManagerTest&);
  };
  const Case cases[] = {
      {"decline", [](AdManagerTest&) { AdManager::Instance->RejectAd(); }},
      {"countdown", [](AdManagerTest& t) { t.Wait(3.1f); }},
  };
  for (const Case& c : cases) {
    LoadRun();
    Touch(kEnemyLayer);
    ASSERT_TRUE(AdManager::Instance->isWaitingForConsent) << c.what;
    c.answer(*this);
    EXPECT_FALSE(AdManager::Instance->isWaitingForConsent) << c.what;
    EXPECT_FALSE(Active("Offer")) << c.what;
    // The bar is back at its restart value of 5, not at the 3 the scene starts it with.
    EXPECT_FLOAT_EQ(Bar().value, 5) << c.what;
    EXPECT_TRUE(Health().IsDead) << c.what;
    EXPECT_TRUE(Body().simulated() == false) << c.what;
    EXPECT_EQ(presenter.shownCount, 0) << c.what;
  }
}

TEST_F(AdManagerTest, CountdownRunsInScaledTime) {
  LoadRun();
  Touch(kEnemyLayer);
  sd::Time::SetTimeScale(2);
  StepSeconds(1);
  EXPECT_NEAR(Bar().value, 1, 0.05f);  // 3 s in the scene's bar, 2 s of scaled time gone
  EXPECT_FALSE(Health().IsDead);
}

TEST_F(AdManagerTest, AcceptWithoutAVideoShowsTheMessageAndTheCountdownGoesOn) {
  LoadRun();
  ads.SetAvailability(sd::AdAvailability::Never);
  Touch(kEnemyLayer);
  StepSeconds(1);
  AdManager::Instance->AcceptAd();
  EXPECT_EQ(Get<sd::Text>("Title").text, "Unfortunately no ad is available at this momemt...");
  EXPECT_TRUE(Active("Offer"));
  EXPECT_TRUE(AdManager::Instance->isWaitingForConsent);
  EXPECT_TRUE(Button("Accept").interactable);

  // One second passed before the refused accept, so this makes 2 of 3 and the run still lives; the
  // next 1.1 s make 3.1 and end it. A countdown restarted by the refusal would fail here.
  StepSeconds(1);
  EXPECT_FALSE(Health().IsDead);
  StepSeconds(1.1f);
  EXPECT_TRUE(Health().IsDead);
  EXPECT_FALSE(Active("Offer"));
}

TEST_F(AdManagerTest, AcceptingOnceAVideoIsAvailableShowsIt) {
  LoadRun();
  ads.SetAvailability(sd::AdAvailability::Never);
  Touch(kEnemyLayer);
  AdManager::Instance->AcceptAd();
  ads.SetAvailability(sd::AdAvailability::Always);
  AdManager::Instance->AcceptAd();
  EXPECT_EQ(presenter.shownCount, 1);
  EXPECT_FALSE(Active("Offer"));
  EXPECT_FALSE(AdManager::Instance->isWaitingForConsent);
  EXPECT_FALSE(Button("Accept").interactable);
  EXPECT_FALSE(Button("Reject").interactable);
  EXPECT_FLOAT_EQ(Bar().value, 5);
  // The countdown no longer runs while the video plays.
  StepSeconds(6);
  // Six seconds outlast even a full bar of 5, so a countdown still running would have ended the
  // run.
  EXPECT_FALSE(Health().IsDead);
}

TEST_F(AdManagerTest, VideoOutcomeDecidesTheRun) {
  struct Case {
    sd::HeadlessAdPresenter::Mode mode;
    bool dead;
    int livesLeft;
  };
  const Case cases[] = {{sd::HeadlessAdPresenter::Mode::CloseEarly, true, 1},
                        {sd::HeadlessAdPresenter::Mode::WatchToEnd, false, 0}};
  for (const Case& c : cases) {
    LoadRun();
    presenter.mode = c.mode;
    Touch(kEnemyLayer);
    AdManager::Instance->AcceptAd();
    // The card the player closes says beforehand that closing it ends the run.
    EXPECT_EQ(presenter.closeEarly, AdManager::kCloseEarlyEndsTheRun);
    // At most 7 s of video time, so an ad that never finishes fails the checks below instead of
    // hanging the test.
    for (int i = 0; i < 70 && ads.IsShowing(); ++i) ads.Update(0.1);
    EXPECT_EQ(Health().IsDead, c.dead);
    EXPECT_EQ(Health().extraLivesValue, c.livesLeft);
  }
}

TEST_F(AdManagerTest, ALaterOfferStartsFromTheFullCountdownAndCanBeAccepted) {
  LoadRun();
  Health().extraLives = 2;
  Health().extraLivesValue = 2;
  // Without this, the second touch could fall within the invulnerable time after the revival and
  // open no offer.
  Health().invulnerableDurationSeconds = 0;
  Touch(kEnemyLayer);
  AdManager::Instance->AcceptAd();
  ads.Update(ads.config().rewardedSeconds + 0.1);
  ASSERT_FALSE(Health().IsDead);

  Touch(kEnemyLayer);
  EXPECT_TRUE(Active("Offer"));
  EXPECT_FLOAT_EQ(Bar().value, 5);
  EXPECT_TRUE(Button("Accept").interactable);
  EXPECT_TRUE(Button("Reject").interactable);
  // Four seconds would use up the scene's first 3, so surviving them shows this countdown began at
  // 5; 5.1 s in all ends it.
  StepSeconds(4);
  EXPECT_FALSE(Health().IsDead);
  StepSeconds(1.1f);
  EXPECT_TRUE(Health().IsDead);
}

TEST_F(AdManagerTest, ASecondOfferManagerRemovesItself) {
  LoadRun();
  AdManager* first = AdManager::Instance;
  sd::SceneObject& other = sd::CreateObject("Other Ads");
  other.AddComponent<AdManager>();
  Step();
  EXPECT_EQ(AdManager::Instance, first);
  EXPECT_EQ(other.GetComponent<AdManager>(), nullptr);
}

}  // namespace
