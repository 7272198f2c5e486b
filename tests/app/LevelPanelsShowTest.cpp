// What the shipped platformer panels show: a pickup's floating text stays under the pause panel,
// the finish panel counts a death that a checkpoint took back and shows the scrolls' picture,
// an upgrade row at its last level reads "MAX", and the home scene's first frame shows neither
// the coin popup nor a coin count of 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/Game.h"
#include "menus/FloatingText.h"
#include "menus/MainMenuHomeScene.h"
#include "menus/MainMenuUpdateCoins.h"
#include "menus/NotEnoughCoins.h"
#include "menus/UpgradeItemUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/storage/Settings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platformer/FloatingTexts.h"
#include "platformer/GameManager.h"
#include "platformer/GameState.h"
#include "platformer/GlobalValue.h"
#include "platformer/MenuManager.h"
#include "platformer/Menu_Gamefinish.h"
#include "platformer/Player.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

using platformer::GameManager;
using platformer::GlobalValue;

// Runs a shipped platformer scene on a fresh save; `each` sees every frame after it has run.
// `prepare` may write the save first.
void RunPlatformer(const char* scene, int level, int frames, const std::function<void(int)>& each,
                   const std::function<void(sd::Settings&)>& prepare = {}) {
  sdtest::TempFolder temp("level-panels");
  sd::AppConfig config = sdtest::HeadlessGameConfig(scene, frames);
  config.mode = sd::GameMode::Platformer;
  config.level = level;
  config.dataDir = (temp.path() / "data").string();
  if (prepare) {
    sd::Settings store;
    ASSERT_TRUE(store.Open(sd::Settings::DefaultFile(config.dataDir)));
    prepare(store);
  }
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&each](sd::App& app) { each(app.framesRun()); };
  sd::LogCapture log;
  sd::App app(config, hooks);
  EXPECT_EQ(app.Run(), 0) << log.Dump();
}

// The child of the menu canvas that holds `object`: the UI draws the canvas's children in order.
int LayerOnTheMenuCanvas(const sd::SceneObject& object) {
  const sd::Transform* t = &object.transform();
  while (t->parent() && t->parent()->gameObject().name != "Menus") t = t->parent();
  return t->parent() ? t->GetSiblingIndex() : -1;
}

TEST(LevelPanels, APickupsFloatingTextLiesUnderThePausePanel) {
  int textLayer = -2, pauseLayer = -1;
  RunPlatformer("Playing", 1, 200, [&](int f) {
    if (f == 150) {
      sd::Vec3 at = GameManager::Instance->Player->transform().position();
      platformer::FloatingTexts::Show("+3", sd::Color::White(), {at.x, at.y});
      platformer::MenuManager::Instance->Pause();
    }
    if (f != 160) return;
    for (menus::FloatingText* text : sd::FindObjectsOfType<menus::FloatingText>())
      if (text->gameObject().activeInHierarchy())
        textLayer = LayerOnTheMenuCanvas(text->gameObject());
    pauseLayer = LayerOnTheMenuCanvas(*sd::Find("GamePause"));
  });
  ASSERT_GE(textLayer, 0) << "the text shows on the menu canvas";
  EXPECT_LT(textLayer, pauseLayer) << "drawn before (under) the pause panel";
}

TEST(LevelPanels, TheFinishPanelCountsADeathTheCheckpointTookBackAndShowsScrolls) {
  std::string attempts, scrollPicture;
  int respawned = 0;
  RunPlatformer("Playing", 2, 600, [&](int f) {
    GameManager* game = GameManager::Instance;
    if (!game || !game->Player) return;
    if (f == 200 && game->State == platformer::GameState::Playing) {
      game->GameOver(false);  // a fatal hit with lives left: back at the checkpoint
      respawned = game->checkpointDeaths;
    }
    if (f == 320) game->GameFinish(0);
    if (f == 599) {
      auto* finish = sd::FindObjectOfType<platformer::Menu_Gamefinish>();
      if (finish && finish->attemptTxt) attempts = finish->attemptTxt->text;
      sd::SceneObject* scroll = finish ? finish->scroll1.get() : nullptr;
      auto* image = scroll ? scroll->GetComponent<sd::Image>() : nullptr;
      if (image && image->sprite) scrollPicture = image->sprite->name;
    }
  });
  ASSERT_EQ(respawned, 1) << "the level respawned the character once";
  EXPECT_EQ(attempts, "Attempt: 1");
  EXPECT_EQ(scrollPicture, "sprites/platformer/scroll");
}

TEST(LevelPanels, AnUpgradeAtItsLastLevelReadsMaxAndTheHomeScenesFirstFrameIsRight) {
  std::string swordPrice, coins = "never seen";
  bool priceShown = false, popupOnFirstFrame = true, seenFirstFrame = false;
  RunPlatformer(
      "Main Menu", 0, 190,
      [&](int f) {
        if (f == 5) sd::Engine::Get().scenes().LoadSceneAsync("MainMenu");
        menus::NotEnoughCoins* popup = menus::NotEnoughCoins::Instance;
        if (!seenFirstFrame && popup) {
          seenFirstFrame = true;
          popupOnFirstFrame = popup->Panel && popup->Panel->activeInHierarchy();
          for (auto* counter : sd::FindObjectsOfType<menus::MainMenuUpdateCoins>())
            if (counter->coins && counter->gameObject().activeInHierarchy())
              coins = counter->coins->text;
        }
        if (!menus::NotEnoughCoins::Instance) return;
        if (f == 150)
          if (auto* home = sd::FindObjectOfType<menus::MainMenuHomeScene>()) home->OpenShop(true);
        if (f != 180) return;
        for (auto* row : sd::FindObjectsOfType<menus::UpgradeItemUI>())
          if (row->upgradeType == platformer::UPGRADE_ITEM_TYPE::sword && row->coinTxt) {
            swordPrice = row->coinTxt->text;
            priceShown = row->coinTxt->gameObject().activeInHierarchy();
          }
      },
      [](sd::Settings& store) {
        store.SetInt("Coins", 345);
        store.SetInt("sword", 3);  // all three levels bought
        store.SetFloat("swordUpgradeItemPower", 5);
      });
  ASSERT_TRUE(seenFirstFrame);
  EXPECT_FALSE(popupOnFirstFrame) << "\"Not enough coins\" on the first frame";
  EXPECT_EQ(coins, "345") << "the coin count on the first frame";
  EXPECT_EQ(swordPrice, "MAX");
  EXPECT_TRUE(priceShown) << "\"MAX\" is on screen, not inside the hidden button";
}

}  // namespace
