// Hits, lives, the continue hold, the invulnerable blink, the death sequence with its coin
// submission, and the revival of the runner character.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/AudioSource.h"
#include "platform/core/Resources.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Text.h"
#include "runner/HealthView.h"
#include "runner/LoseScreen.h"
#include "runner/RunEndScene.h"
#include "runner/TransitionTrigger.h"
#include "support/ScriptedBackend.h"

namespace {

using runner::AdManager;
using runner::PlayerHealth;
using runnertest::kDecorLayer;
using runnertest::kEnemyFireLayer;
using runnertest::kEnemyLayer;
using runnertest::kEnemyObjectsLayer;
using runnertest::kPitLayer;
using runnertest::kSpikesLayer;

// Alpha 122 of 255 is a little under half, so the character shows through the red while it blinks.
const sd::Color kBlinkRed = sd::Color32(255, 0, 0, 122);
const sd::Color kOpaqueRed = sd::Color32(255, 0, 0, 255);

// Drives the health component in the run-end scene by touches on chosen layers, by the ad offer,
// or by calling ProvideReward directly, which skips the video.
class HealthTest : public runnertest::RunEndSceneTest {
 protected:
  // The finished video of an open offer.
  void WatchVideoToTheEnd() {
    // Needs an open offer. The clock of the ads is then moved 0.1 s past the video's length, so
    // the reward arrives within this call and no frame has to pass.
    AdManager::Instance->AcceptAd();
    ads.Update(ads.config().rewardedSeconds + 0.1);
  }
  sd::Color BodyColour() { return Get<sd::SpriteRenderer>("Player").color; }
  // An enemy body lying on the character, held in place.
  static void AddEnemyOnTheCharacter() {
    sd::SceneObject& enemy = sd::CreateObject("Enemy");
    enemy.layer = kEnemyLayer;
    enemy.AddComponent<sd::PhysicsBody>().SetGravityScale(0);
    enemy.AddComponent<sd::BoxCollider>();
  }
};

// ---- Hits and the continue offer ------------------------------------------------------------

TEST_F(HealthTest, FirstHitHoldsTheCharacterAndOpensTheOffer) {
  LoadRun();
  PlayerHealth& health = Health();
  // The whole test rests on this extra life: with one in hand a hit opens the offer, with none it
  // kills.
  ASSERT_EQ(health.extraLivesValue, 1);
  // A moving body makes the later check for zero velocity mean something.
  Body().SetVelocity({3, 1});

  Touch(kEnemyLayer);

  // A full display has three hearts, and the hit costs one even though the run may continue.
  EXPECT_EQ(HeartsShown(), 2);
  EXPECT_FALSE(health.IsDead);
  EXPECT_TRUE(Active("Offer"));
  EXPECT_TRUE(AdManager::Instance->isWaitingForConsent);
  EXPECT_FALSE(Get<runner::PlayerMovement>("Player").enabled());
  EXPECT_FALSE(Get<sd::Animator>("Player").enabled());
  EXPECT_FALSE(Body().simulated());
  EXPECT_EQ(Body().velocity(), sd::Vec2(0, 0));
  // While the offer is open just the two enemy layers are switched off. Enemy fire still collides,
  // but a contact then has no effect, as the "offer open" case of ContactsThatChangeNothing
  // checks.
  EXPECT_FALSE(PlayerCollidesWith(kEnemyLayer));
  EXPECT_FALSE(PlayerCollidesWith(kEnemyObjectsLayer));
  EXPECT_TRUE(PlayerCollidesWith(kEnemyFireLayer));
}

TEST_F(HealthTest, FinishedVideoContinuesWithABlinkAndTheNextHitKillsWithoutAnOffer) {
  LoadRun();
  PlayerHealth& health = Health();
  Touch(kEnemyLayer);
  WatchVideoToTheEnd();

  // The extra life is spent when the reward arrives; the hit itself took only a heart.
  EXPECT_EQ(health.extraLivesValue, 0);
  EXPECT_FALSE(health.IsDead);
  EXPECT_TRUE(Body().simulated());
  EXPECT_TRUE(Get<runner::PlayerMovement>("Player").enabled());
  EXPECT_TRUE(Get<sd::Animator>("Player").enabled());
  EXPECT_EQ(BodyColour(), kBlinkRed);
  // Enemy fire joins the ignored layers for the length of the blink, so nothing hostile from these
  // three layers can end the continued run at once.
  for (int layer : {kEnemyLayer, kEnemyObjectsLayer, kEnemyFireLayer})
    EXPECT_FALSE(PlayerCollidesWith(layer)) << layer;

  StepSeconds(1.3f);  // three passes of 0.4 s cover 1 s
  EXPECT_TRUE(health.canDie);
  EXPECT_EQ(BodyColour(), sd::Color::White());
  for (int layer : {kEnemyLayer, kEnemyObjectsLayer, kEnemyFireLayer})
    EXPECT_TRUE(PlayerCollidesWith(layer)) << layer;

  // With no extra life left the same contact takes the heart from 2 to 1 and goes directly to
  // death.
  Touch(kEnemyLayer);
  EXPECT_EQ(HeartsShown(), 1);
  EXPECT_TRUE(health.IsDead);
  EXPECT_FALSE(Active("Offer"));
}

TEST_F(HealthTest, DuringTheBlinkEnemiesPassThroughButOtherMaskLayersStillCount) {
  LoadRun();
  Touch(kEnemyLayer);
  WatchVideoToTheEnd();
  AddEnemyOnTheCharacter();  // no contact while the blink lasts
  // 0.6 s lies well inside the blink, which runs for about 1.2 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(Health().IsDead);
  EXPECT_EQ(HeartsShown(), 2);

  // Spikes are not among the layers switched off for the blink, so this contact counts in full
  // and, with the extra life already spent, kills.
  Touch(kSpikesLayer);
  EXPECT_TRUE(Health().IsDead);
  EXPECT_EQ(HeartsShown(), 1);
}

TEST_F(HealthTest, AfterTheBlinkAnOverlappingEnemyTouchesAgainAndKills) {
  LoadRun();
  Touch(kEnemyLayer);
  WatchVideoToTheEnd();
  AddEnemyOnTheCharacter();
  // The enemy never moves, so the kill depends on a contact beginning anew once the layers collide
  // again. 180 frames are 3 s at 60 a second, longer than the blink.
  EXPECT_TRUE(StepUntil([] { return Health().IsDead; }, 180));
}

TEST_F(HealthTest, ZeroLengthBlinkEndsAtOnce) {
  LoadRun();
  // Must be set before the reward, since that is what starts the blink.
  Health().invulnerableDurationSeconds = 0;
  Touch(kEnemyLayer);
  Health().ProvideReward(true);
  // No frame is stepped after the reward, so the colour and the collisions have to be restored
  // inside that same call.
  EXPECT_EQ(BodyColour(), sd::Color::White());
  EXPECT_TRUE(PlayerCollidesWith(kEnemyFireLayer));
}

TEST_F(HealthTest, PitKillsAtOnceWhileExtraLivesRemain) {
  LoadRun();
  Touch(kPitLayer);
  EXPECT_TRUE(Health().IsDead);
  // The pit does not use the extra life to continue; it takes it away together with the run.
  EXPECT_EQ(Health().extraLivesValue, 0);
  EXPECT_FALSE(Active("Offer"));
  // Just one heart goes, from 3 to 2, although the death is final.
  EXPECT_EQ(HeartsShown(), 2);
}

TEST_F(HealthTest, ContactsThatChangeNothing) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and reach the scene through their
    // argument or the static helpers.
    void (*prepare)(PlayerHealth&);
    int layer;
  };
  const Case cases[] = {
      {"layer outside the mask", [](PlayerHealth&) {}, kDecorLayer},
      {"canDie off", [](PlayerHealth& h) { h.canDie = false; }, kEnemyLayer},
      {"canDie off, pit", [](PlayerHealth& h) { h.canDie = false; }, kPitLayer},
      {"already dead", [](PlayerHealth& h) { h.ProvideReward(false); }, kEnemyLayer},
      {"offer open", [](PlayerHealth&) { Touch(kEnemyLayer); }, kEnemyFireLayer},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh run, because several of them leave the character dead or held.
    LoadRun();
    PlayerHealth& health = Health();
    c.prepare(health);
    // Read after the preparation, which may itself cost a heart or a life, so that only the effect
    // of the second contact is compared.
    const int hearts = HeartsShown();
    const int lives = health.extraLivesValue;
    const bool dead = health.IsDead;
    Touch(c.layer);
    EXPECT_EQ(HeartsShown(), hearts) << c.what;
    EXPECT_EQ(health.extraLivesValue, lives) << c.what;
    EXPECT_EQ(health.IsDead, dead) << c.what;
  }
}

TEST_F(HealthTest, IncreaseLifeGivesBackOneLifeUpToTheMaximum) {
  LoadRun();
  PlayerHealth& health = Health();
  // The maximum is raised to 2 and the lives start at 0. Two reductions take the hearts from 3 to
  // 1, which leaves room for two gains.
  health.extraLives = 2;
  health.extraLivesValue = 0;
  Get<runner::HealthView>("Hearts").ReduceHealth();
  Get<runner::HealthView>("Hearts").ReduceHealth();
  // Lives go 0, 1, 2 and hearts 1, 2, 3. The third call finds both at their maximum and must
  // change neither.
  const struct { int livesAfter, heartsAfter; } steps[] = {{1, 2}, {2, 3}, {2, 3}};
  for (const auto& step : steps) {
    health.IncreaseLife();
    EXPECT_EQ(health.extraLivesValue, step.livesAfter);
    EXPECT_EQ(HeartsShown(), step.heartsAfter);
  }
}

// ---- Death --------------------------------------------------------------------------------

TEST_F(HealthTest, DeathRunsItsSequence) {
  LoadRun();
  PlayerHealth& health = Health();
  int killedEvents = 0;
  health.onPlayerKilled.AddListener([&] { ++killedEvents; });
  // Starting from a raised scale shows that death first resets it to 1; the slow motion at 0.5
  // follows a frame later.
  sd::Time::SetTimeScale(1.6f);
  // This clock runs in scaled time, which is what the delay of the lose panel is measured in.
  const double diedAt = sd::Time::timeAsDouble();

  // Refusing the reward is the shortest way to a death: it needs neither a contact nor an open
  // offer.
  health.ProvideReward(false);

  EXPECT_TRUE(health.IsDead);
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);
  EXPECT_FALSE(Active("Pause Button"));
  EXPECT_FALSE(Get<runner::PlayerMovement>("Player").canMove);
  EXPECT_FALSE(Get<runner::Collect>("Player").canCollect);
  EXPECT_FALSE(Get<sd::BoxCollider>("Player").enabled());
  EXPECT_FALSE(Get<sd::BoxCollider>("Feet").enabled());
  EXPECT_FALSE(Body().simulated());
  // The listeners have been called by the time ProvideReward returns, without waiting for a frame.
  EXPECT_EQ(killedEvents, 1);

  Step();
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 0.5f);
  EXPECT_LT(Get<sd::AudioSource>("Song").volume, 1);

  ASSERT_TRUE(StepUntil([] { return Active("Lose Panel"); }, 200));
  // At scale 0.5 the half second of scaled time takes about 1 s of frames. The small tolerance
  // absorbs rounding in the summed frame times.
  EXPECT_GE(sd::Time::timeAsDouble() - diedAt, 0.5 - 1e-4);
  // The sprites outlast the opening of the panel and are gone a second later, so the character
  // does not vanish before the panel covers it.
  EXPECT_TRUE(Get<sd::SpriteRenderer>("Player").enabled());
  Step();
  EXPECT_FLOAT_EQ(sd::Time::timeScale(), 1);  // the lose panel ended the slow motion

  StepSeconds(1);
  EXPECT_FALSE(Get<sd::SpriteRenderer>("Player").enabled());
  EXPECT_FALSE(Get<sd::SpriteRenderer>("Pistol").enabled());
  StepSeconds(1.5f);
  // The song fades over a longer time than the sprites take to disappear, so it is checked last.
  EXPECT_LE(Get<sd::AudioSource>("Song").volume, 0);
  EXPECT_EQ(killedEvents, 1);
}

TEST_F(HealthTest, DeathPlaysACopyOfTheEffectWhereTheCharacterDiedForHalfASecond) {
  // The template does not play by itself, so a playing effect proves that the death started it.
  // The file must exist before it is loaded as a resource.
  WriteFile(
      "templates/death.json",
      R"({"name": "Death Burst", "components": [{"type": "ParticleEffect", "playOnAwake": false}]})");
  LoadRun();
  Health().deathEffect = sd::Resources::Load<sd::ObjectTemplate>("templates/death");
  ASSERT_NE(Health().deathEffect, nullptr);
  // A place away from the origin tells a burst put where the character died from one left at its
  // default position.
  Object("Player").transform().SetPosition({4, 2, 0});
  Health().ProvideReward(false);

  sd::Ref<sd::SceneObject> burst = sd::Find("Death Burst");
  ASSERT_TRUE(burst);
  EXPECT_EQ(burst->transform().position(), sd::Vec3(4, 2, 0));
  EXPECT_TRUE(burst->GetComponent<sd::ParticleEffect>()->isPlaying());
  StepSeconds(1.2f);  // 0.5 s of scaled time at the death time scale
  // The reference turns false when its object is destroyed. Half a scaled second at scale 0.5 is 1
  // s of frames, and 1.2 s leaves a margin.
  EXPECT_FALSE(burst);
}

TEST_F(HealthTest, DeathSubmitsTheCoinsOnlyWhenThereAreAny) {
  struct Case {
    int coins;
    std::vector<std::string> lines;  // in this order
  };
  // The texts are compared with the log as they stand, so a change of wording in the game has to
  // be repeated here.
  const Case cases[] = {
      {0,
       {"Client not logged in, not calling GetValidTokenNumber",
        "0 coins earned. Not updaing the leaderboard"}},
      {40,
       {"Client not logged in, not calling GetValidTokenNumber",
        "Leaderboard not sent due to Client not logged int"}},
  };
  for (const Case& c : cases) {
    LoadRun();
    Get<runner::Collect>("Player").coins = c.coins;
    // Clearing after the load leaves just what the death writes.
    log().Clear();
    Health().ProvideReward(false);
    int previous = -1;
    for (const std::string& line : c.lines) {
      const int at = log().IndexOf(line);
      // Each line must come after the one before it. Starting from -1 lets the first line stand at
      // index 0.
      EXPECT_GT(at, previous) << c.coins << " coins: " << line << "\n" << log().Dump();
      previous = at;
    }
    EXPECT_EQ(log().Count("0 coins earned. Not updaing the leaderboard"), c.coins == 0 ? 1u : 0u);
    // Neither case may leave a request under way, since no player is logged in.
    EXPECT_EQ(sd::BackendClient::Current()->PendingCount(), 0);
  }
}

// A logged-in player's death spends the allowance only on coins that reach the leaderboard: when
// the service has ended the session (an expired login, or one ended by a new password), the
// allowance is given back and the lose panel says the player was logged out.
TEST_F(HealthTest, CoinsOfADeathAreNeverLostToAnEndedLogin) {
  using Answer = sdtest::ScriptedBackend::Answer;
  const struct {
    Answer answer;
    // The allowance starts at 800: taking 40 coins leaves 760, and a refused session gives them
    // back, which makes 800 again.
    int remainingAfter;
    bool notice;
  } cases[] = {{Answer::Taken, 760, false}, {Answer::SessionInvalid, 800, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    // Each case has its own settings and client, so an allowance or login from the first cannot
    // leak into the second.
    sd::Settings store;
    sd::Settings* previousStore = sd::Settings::SetCurrent(&store);
    // Declared before the client, so it is destroyed after it and outlives any use the client
    // makes of it.
    sdtest::ScriptedBackend backend;
    backend.answer = c.answer;
    sd::BackendClient client(backend.ClientConfig());
    client.SetLogCallback([](int, std::string) {});
    sd::BackendClient::SetCurrent(&client);
    // The replies need real time while the frames are simulated. Each pass polls, steps a frame
    // and sleeps 1 ms, and 5000 passes bound the wait; the condition is tested once more at the
    // end to count the last pass.
    auto pump = [&](const std::function<bool()>& done) {
      for (int i = 0; i < 5000 && !done(); ++i) {
        client.Poll();
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      return done();
    };
    bool loggedIn = false;
    client.LoginWithEmailAddress({"ann@example.com", "secret1"},
                                 [&](const sd::LoginResult&) { loggedIn = true; }, {});
    ASSERT_TRUE(pump([&] { return loggedIn; }));

    LoadRun();
    // Added after the load, because loading a scene replaces its objects.
    sd::SceneObject& allowance = sd::CreateObject("Allowance");
    Health().tokenCollectionTracker = &allowance.AddComponent<online::TokenCollectionTracker>();
    auto& notice = sd::CreateObject("Account").AddComponent<sd::Text>();
    Get<runner::LoseScreen>("Lose Panel").accountText = &notice;
    Step();
    Get<runner::Collect>("Player").coins = 40;
    Health().ProvideReward(false);
    // The submission arriving is not enough: the client must also have handled the reply, which is
    // what decides whether the allowance is given back.
    ASSERT_TRUE(pump([&] { return backend.submissions == 1 && client.PendingCount() == 0; }));
    Step();

    // The default -1 matches neither expected value, so an allowance that was never stored fails
    // the check.
    EXPECT_EQ(store.GetInt(online::TokenCollectionTracker::REM_THIS_HOUR_KEY, -1),
              c.remainingAfter);
    EXPECT_EQ(client.IsClientLoggedIn(), !c.notice);
    EXPECT_EQ(notice.text, c.notice ? runner::LoseScreen::LOGGED_OUT_NOTICE : "");
    // Both globals point at locals of this pass and must be let go before these are destroyed.
    sd::BackendClient::SetCurrent(nullptr);
    sd::Settings::SetCurrent(previousStore);
  }
}

TEST_F(HealthTest, ALateNoRewardWhileDeadDoesNotDieTwice) {
  LoadRun();
  int killedEvents = 0;
  Health().onPlayerKilled.AddListener([&] { ++killedEvents; });
  // With coins in hand each death would log one leaderboard line, so a single line shows that the
  // second refusal did not submit again.
  Get<runner::Collect>("Player").coins = 40;
  Health().ProvideReward(false);
  Health().ProvideReward(false);
  EXPECT_EQ(killedEvents, 1);
  EXPECT_EQ(log().Count("Leaderboard not sent due to Client not logged int"), 1u);
}

// ---- Revival ------------------------------------------------------------------------------

TEST_F(HealthTest, ReviveGlidesToThePartStartAndRunsAgain) {
  std::string json = runnertest::kRunEndSceneJson;
  // The last "]}" closes the object list, so the extra object goes in just before it and starts
  // with the comma that separates it from the one before.
  json.insert(json.rfind("]}"), R"(, {"name": "Part Clock", "components": [
    {"type": "TransitionTrigger", "mainSongAudioSource": "#song/AudioSource"}]})");
  LoadRun(json);
  PlayerHealth& health = Health();
  // Far from the start of the part, so the character ends there only if the glide has really moved
  // it.
  Object("Player").transform().SetPosition({20, 3, 0});
  health.extraLivesValue = 1;
  health.ProvideReward(false);
  StepSeconds(1);

  health.Revive();
  // 1200 frames are 20 s at 60 a second. IsDead is cleared at the end of the glide, so it also
  // serves as the signal that the character has arrived.
  ASSERT_TRUE(StepUntil([&] { return !health.IsDead; }, 1200));

  const sd::Vec3 start = runner::TransitionTrigger::FIRST_PART_START;
  const sd::Vec3 at = Object("Player").transform().position();
  EXPECT_NEAR(at.x, start.x, 0.05f);
  EXPECT_NEAR(at.y, start.y, 0.05f);
  EXPECT_TRUE(Body().simulated());
  EXPECT_TRUE(Get<sd::BoxCollider>("Player").enabled());
  EXPECT_TRUE(Get<sd::BoxCollider>("Feet").enabled());
  EXPECT_TRUE(Active("Pause Button"));
  EXPECT_TRUE(Get<runner::PlayerMovement>("Player").canMove);
  EXPECT_TRUE(Get<runner::Collect>("Player").canCollect);
  // The extra life set before the death is not handed back, so the next hit after a revival kills
  // without an offer.
  EXPECT_EQ(health.extraLivesValue, 0);
}

TEST_F(HealthTest, ReviveWithoutPartClockStopsWithAWarning) {
  LoadRun();
  PlayerHealth& health = Health();
  health.ProvideReward(false);
  health.Revive();
  // Time enough for a revival to get going, so a character still dead means that it stopped and is
  // not merely slow.
  StepSeconds(3);
  EXPECT_TRUE(health.IsDead);
  EXPECT_TRUE(log().Contains(sd::LogLevel::Warning,
                             "PlayerHealth: no TransitionTrigger in the scene; revival stopped"));
}

}  // namespace
