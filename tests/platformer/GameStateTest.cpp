// The platformer's game state: the level intro starts the level, the finish runs once, the game
// over counts one attempt per death with or without the save-me branch, a death with a life
// left respawns at the checkpoint, the events reach the listeners in scene order, and the small
// operations keep their rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/CheckpointFlag.h"
#include "platformer/GameFinishFlag.h"
#include "platformer/GlobalValue.h"
#include "platformer/PlaySceneSupport.h"
#include "platformer/SoundManager.h"

namespace {

using platformer::GameState;
using platformer::GlobalValue;
using platformertest::EventRecorder;

class GameStateTest : public platformertest::PlaySceneTest {
 protected:
  void AddRecorders() {
    for (const char* name : {"First", "Second", "Third"})
      sd::CreateObject(name).AddComponent<EventRecorder>();
    sd::CreateObject("Hidden").AddComponent<EventRecorder>().gameObject().SetActive(false);
  }
};

TEST_F(GameStateTest, TheIntroStartsTheLevelAndEventsReachActiveListenersInSceneOrder) {
  LoadPlayScene();
  AddRecorders();
  EXPECT_EQ(Game().State, GameState::Menu);
  EXPECT_TRUE(Shown("Intro"));
  EXPECT_FALSE(Shown("HUD"));
  StepSeconds(2.1f);
  EXPECT_EQ(Game().State, GameState::Playing);
  EXPECT_FALSE(Shown("Intro"));
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_TRUE(Hero().isPlaying);
  Game().GameFinish(0);
  sd::Find("Second")->SetActive(false);
  Game().GameOver(true);  // after a finish: the final game over still runs
  const std::vector<std::string> expected = {"First.IPlay",     "Second.IPlay",    "Third.IPlay",
                                             "First.ISuccess",  "Second.ISuccess", "Third.ISuccess",
                                             "First.IGameOver", "Third.IGameOver"};
  EXPECT_EQ(events, expected);
}

TEST_F(GameStateTest, FinishingTwiceFinishesOnce) {
  StartLevel();
  AddRecorders();
  Game().GameFinish(1);
  Game().GameFinish(0);  // a boss dies while the character touches the flag
  EXPECT_EQ(Game().State, GameState::Finish);
  StepSeconds(1.1f);
  EXPECT_TRUE(Hero().isFinish);
  EXPECT_FALSE(Hero().isPlaying);
  EXPECT_FALSE(Shown("HUD"));
  EXPECT_FALSE(Shown("FinishPanel"));
  StepSeconds(2.4f);
  EXPECT_TRUE(Shown("FinishPanel"));
  EXPECT_EQ(std::count(events.begin(), events.end(), "First.ISuccess"), 1);
}

TEST_F(GameStateTest, TheFinishFlagFiresOnceForTheCharacter) {
  StartLevel();
  Hero().transform().SetPosition({25, 0.66f, 0});
  StepSeconds(0.2f);
  EXPECT_EQ(Game().State, GameState::Finish);
  EXPECT_EQ(sd::Find("Flag")->GetComponent<platformer::GameFinishFlag>(), nullptr);
}

TEST_F(GameStateTest, ADeathWithEnoughCoinsWaitsOnTheSaveMePanelAndCountsOneAttempt) {
  StartLevel();
  GlobalValue::SavedCoins(150);
  GlobalValue::Attempt(4);
  Game().GameOver(false);
  EXPECT_EQ(Game().State, GameState::Waiting);
  EXPECT_EQ(GlobalValue::Attempt(), 5);
  EXPECT_TRUE(Hero().isDead);
  EXPECT_FALSE(Shown("HUD"));
  Game().GameOver(false);  // while waiting: nothing
  EXPECT_EQ(GlobalValue::Attempt(), 5);
  StepSeconds(1.1f);  // the save-me panel shows and ends the game over
  EXPECT_EQ(Game().State, GameState::Dead);
  EXPECT_EQ(GlobalValue::Attempt(), 5);
  EXPECT_FALSE(Shown("SaveMePanel"));
  EXPECT_FALSE(Shown("GameOverPanel"));
  StepSeconds(2.1f);
  EXPECT_TRUE(Shown("GameOverPanel"));
}

TEST_F(GameStateTest, ADeathWithoutCoinsOrAnAdEndsAtOnceAndADeadLevelCountsNothingMore) {
  StartLevel();
  GlobalValue::SavedCoins(40);
  Game().GameOver(false);
  EXPECT_EQ(Game().State, GameState::Dead);
  EXPECT_EQ(GlobalValue::Attempt(), 1);
  Game().GameOver(false);
  Game().GameOver(true);
  EXPECT_EQ(GlobalValue::Attempt(), 1);
  EXPECT_EQ(Game().State, GameState::Dead);
}

TEST_F(GameStateTest, AFatalHitWithALifeLeftRespawnsAtTheCheckpointOnceWithoutAGameOver) {
  StartLevel();
  AddRecorders();
  Game().respawnAtCheckpoint = true;
  GlobalValue::SavedCoins(40);  // no save-me branch: a game over would end the level at once
  GlobalValue::SaveLives(1);
  Game().SaveCheckPoint({12, 2});  // on the ledge
  Hero().TakeDamage(Hero().maxHealth, {0, 0}, nullptr, {0, 0, 0});
  EXPECT_EQ(Game().State, GameState::Waiting);
  EXPECT_TRUE(Hero().isDead);
  EXPECT_EQ(GlobalValue::SaveLives(), 0);
  Game().GameOver(false);  // more deaths while down change nothing
  Step();
  EXPECT_EQ(Game().State, GameState::Waiting);
  EXPECT_EQ(GlobalValue::SaveLives(), 0);
  StepSeconds(1.1f);
  EXPECT_EQ(Game().State, GameState::Playing);
  EXPECT_FALSE(Hero().isDead);
  EXPECT_EQ(Hero().Health, Hero().maxHealth);
  EXPECT_NEAR(Hero().transform().position().x, 12, 0.01f);
  EXPECT_NEAR(Hero().transform().position().y, 2.66f, 0.1f) << "standing on the ledge";
  EXPECT_EQ(GlobalValue::Attempt(), 0) << "a respawn is no game over";
  EXPECT_EQ(std::count(events.begin(), events.end(), "First.IOnRespawn"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "First.IGameOver"), 0);
  Hero().TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
  EXPECT_EQ(Hero().Health, Hero().maxHealth) << "a short blink after the respawn";

  StepSeconds(1);
  Game().GameOver(false);  // no life left: the game over
  EXPECT_EQ(Game().State, GameState::Dead);
  EXPECT_EQ(GlobalValue::Attempt(), 1);
}

// A character that falls to its death during the 2 s intro (its start over a pit): the death
// runs the game over once, with or without the save-me branch, and the end of the intro neither
// starts the level nor respawns the character, so no life is spent.
TEST_F(GameStateTest, ADeathDuringTheIntroRunsTheGameOverOnceAndSpendsNoLife) {
  for (int coins : {40, 150}) {
    SCOPED_TRACE(coins);
    events.clear();
    GlobalValue::SavedCoins(coins);
    GlobalValue::SaveLives(6);
    GlobalValue::Attempt(0);
    LoadPlayScene();
    AddRecorders();
    Game().respawnAtCheckpoint = true;           // as the shipped play scene has it
    Hero().transform().SetPosition({40, 2, 0});  // past the end of the ground: over the void
    Game().SaveCheckPoint({40, 2});
    ASSERT_TRUE(StepUntil([] { return Game().State != GameState::Menu; }, 110)) << "in the intro";
    StepSeconds(6);
    EXPECT_EQ(Game().State, GameState::Dead);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_EQ(GlobalValue::SaveLives(), 6);
    EXPECT_TRUE(Hero().isDead);
    EXPECT_FALSE(Hero().isPlaying);
    EXPECT_TRUE(Shown("GameOverPanel"));
    EXPECT_FALSE(Shown("HUD"));
    EXPECT_FALSE(Shown("Intro"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "First.IPlay"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "First.IGameOver"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "First.IOnRespawn"), 0);
  }
}

// Finishing a level opens the next one at once: Home, Replay and Next all find it unlocked, and
// finishing an earlier level again opens nothing more.
TEST_F(GameStateTest, FinishingALevelUnlocksTheNextWhicheverButtonFollows) {
  using Button = void (platformer::MenuManager::*)();
  struct Case {
    int playing, highestBefore, highestAfter;
    Button button;
  } cases[] = {{1, 1, 2, &platformer::MenuManager::HomeScene},
               {4, 4, 5, &platformer::MenuManager::RestartGame},
               {2, 5, 5, &platformer::MenuManager::HomeScene}};
  for (const Case& c : cases) {
    StartLevel();
    GlobalValue::levelPlaying = c.playing;
    GlobalValue::LevelHighest(c.highestBefore);
    Game().GameFinish(0);
    EXPECT_EQ(GlobalValue::LevelHighest(), c.highestAfter) << c.playing;
    StepSeconds(3);
    ASSERT_TRUE(Shown("FinishPanel"));
    (platformer::MenuManager::Instance->*c.button)();
    Step();
    EXPECT_EQ(GlobalValue::LevelHighest(), c.highestAfter) << c.playing;
  }
}

// A checkpoint shows and sounds when it is taken: its flag goes up and the sound manager's
// checkpoint chime plays, the first time only; the checkpoint is stored all the same.
TEST_F(GameStateTest, ACheckpointRaisesItsFlagAndChimesTheFirstTimeItIsTaken) {
  StartLevel();
  auto& sounds = *platformer::SoundManager::Instance;
  sounds.soundCheckpoint = Clip(0.3);
  sd::SceneObject& post = sd::CreateObject("Checkpoint");
  post.tag = "Checkpoint";
  post.transform().SetPosition({8, 0.6f, 0});
  auto& trigger = post.AddComponent<sd::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({1, 4});
  auto& picture = post.AddComponent<sd::SpriteRenderer>();
  auto lowered = std::make_shared<sd::Sprite>(), raised = std::make_shared<sd::Sprite>();
  picture.sprite = lowered;
  auto& flag = post.AddComponent<platformer::CheckpointFlag>();
  flag.reachedSprite = raised;
  const auto chimes = [&] {
    std::vector<sd::AudioSource*> sources;
    sounds.gameObject().GetComponents(sources);
    return std::count_if(sources.begin(), sources.end(), [&](sd::AudioSource* s) {
      return s->clip == sounds.soundCheckpoint && s->isPlaying();
    });
  };
  Step();
  EXPECT_EQ(picture.sprite, lowered);
  Hero().transform().SetPosition({8, 2.5f, 0});  // over the post, as a jump passes it
  Step();
  Step();
  EXPECT_TRUE(flag.isReached);
  EXPECT_EQ(picture.sprite, raised);
  EXPECT_EQ(chimes(), 1);
  EXPECT_NEAR(Game().currentCheckpoint.x, 8, 1e-4);
  StepSeconds(1.5f);
  Hero().transform().SetPosition({3, 0.66f, 0});
  Step();
  Hero().transform().SetPosition({8, 0.66f, 0});
  Step();
  Step();
  EXPECT_EQ(chimes(), 0) << "taken again: no second chime";
  EXPECT_EQ(picture.sprite, raised);
}

TEST_F(GameStateTest, SmallOperationsKeepTheirRules) {
  StartLevel();
  GlobalValue::Bullets(5);
  Game().AddBullet(3);
  EXPECT_EQ(store().GetInt("Bullets", 0), 8);
  EXPECT_EQ(GlobalValue::Bullets(), 6);
  GlobalValue::LevelHighest(3);
  GlobalValue::levelPlaying = 2;
  Game().UnlockLevel();  // replaying an earlier level
  EXPECT_EQ(GlobalValue::LevelHighest(), 3);
  GlobalValue::levelPlaying = 3;
  Game().UnlockLevel();
  EXPECT_EQ(GlobalValue::LevelHighest(), 4);
  EXPECT_TRUE(log().Contains("Unlock new level"));
  struct Case {
    int level;
    size_t musics, entry;
  } cases[] = {{25, 3, 2}, {25, 2, 1}, {-1, 3, 0}, {9, 3, 0}, {10, 3, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(platformer::GameManager::MusicIndexFor(c.level, c.musics), c.entry) << c.level;
}

TEST_F(GameStateTest, PausePressedTwiceRestoresTheTimeScaleAndTheHud) {
  StartLevel();
  keys().TapKey("escape");
  Step();
  EXPECT_EQ(sd::Time::timeScale(), 0);
  EXPECT_TRUE(Shown("PausePanel"));
  EXPECT_FALSE(Shown("HUD"));
  keys().TapKey("escape");
  Step();
  EXPECT_EQ(sd::Time::timeScale(), 1);
  EXPECT_FALSE(Shown("PausePanel"));
  EXPECT_TRUE(Shown("HUD"));
}

}  // namespace
