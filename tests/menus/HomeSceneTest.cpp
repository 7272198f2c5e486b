// The home scene's level map, world and level buttons, character choice and coin purchases: the
// page arithmetic and page buttons, the locks (levels 1 to 3 ship a map here), and what every
// purchase writes to the store.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "menus/CharacterHolder.h"
#include "menus/MainMenuHomeScene.h"
#include "menus/MainMenuShopItems.h"
#include "menus/MainMenu_ChracterChoose.h"
#include "menus/MainMenu_Level.h"
#include "menus/MainMenu_World.h"
#include "menus/MapControllerUI.h"
#include "menus/NotEnoughCoins.h"
#include "menus/ShopItemUI.h"
#include "platform/audio/SoundSwitches.h"
#include "platform/core/Resources.h"
#include "platform/render/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platformer/DefaultValue.h"
#include "platformer/LevelManager.h"
#include "platformer/PlatformerTestSupport.h"

namespace {

using menus::MapControllerUI;
using platformer::GlobalValue;

// The fixture shared by the tests below. Stepping, the store, the log and file writing come from
// PlatformerTest; this class adds short ways to build menu objects. The tests wire component
// fields by hand, as a scene file would, then run frames and look at the fields and at the stored
// keys.
class HomeSceneTest : public platformertest::PlatformerTest {
 protected:
  // The three files hold just a name, which is enough for levels 1 to 3 to count as having a map.
  // Tests that use level 4 and above rely on no file being written for them here, so adding a
  // number to this list changes their expected locks.
  HomeSceneTest() {
    for (int n : {1, 2, 3})
      WriteFile(platformer::LevelManager::LevelResource(n) + ".json",
                R"({"name": "Level )" + std::to_string(n) + "\"}");
  }
  // Names are labels and not keys here: one test may create many objects called "Panel", "Level"
  // or "Lock". Keep the returned reference or store its address in a field instead of looking an
  // object up by name.
  static sd::SceneObject& Object(const char* name) { return sd::CreateObject(name); }
  static sd::Text& AddText(const char* name) { return Object(name).AddComponent<sd::Text>(); }
  // The popup, hidden once it has started.
  menus::NotEnoughCoins& Popup() {
    auto& popup = Object("NotEnough").AddComponent<menus::NotEnoughCoins>();
    // The panel has to be set before the Step, because that frame starts the popup and hides the
    // panel. Call this helper ahead of the first purchase, so that a panel seen active afterwards
    // means a refusal.
    popup.Panel = &Object("Panel");
    Step();
    return popup;
  }
  // A map of three pages of ten levels, 720 units apart, with its strip, dots and page buttons.
  MapControllerUI& Map() {
    sd::SceneObject& object = Object("Map");
    // The object stays inactive while its fields are filled, so the component does not start on an
    // empty strip or dot list. The page is chosen during the SetActive(true) at the end: the page
    // test reads currentPos and the strip position right after this helper, without a Step.
    // LevelHighest must therefore be stored before Map() is called.
    object.SetActive(false);
    auto& map = object.AddComponent<MapControllerUI>();
    map.BlockLevel = &Object("Strip").AddComponent<sd::RectTransform>();
    for (int i = 0; i < 3; ++i) {
      sd::SceneObject& dot = Object("Dot");
      // The tests read a dot's size from its RectTransform and its opacity from its Image, so both
      // components are needed on the same object.
      dot.AddComponent<sd::RectTransform>();
      map.Dots.push_back(&dot.AddComponent<sd::Image>());
    }
    map.btnNext = &Object("Next").AddComponent<sd::Button>();
    map.btnPre = &Object("Pre").AddComponent<sd::Button>();
    object.SetActive(true);
    return map;
  }
};

TEST_F(HomeSceneTest, TheHomeSceneOpensOnItsStartMenuAndFlipsTheSharedSwitches) {
  // The switches are static and outlive this test, so their values are kept and put back at the
  // end. The checks in between are all EXPECT and not ASSERT, so a failed one still reaches the
  // restoring lines.
  const bool music = sd::SoundSwitches::music, sound = sd::SoundSwitches::effects;
  GlobalValue::isFirstOpenMainMenu = true;
  GlobalValue::Attempt(4);
  sd::SceneObject& object = Object("Home");
  object.SetActive(false);
  auto& home = object.AddComponent<menus::MainMenuHomeScene>();
  // The loop runs over the addresses of the fields, so that the assignment fills the fields of the
  // component itself and not copies of them. The hidden panels are checked with the same list
  // below, less StartMenu.
  for (auto* panel : {&home.StartMenu, &home.WorldsChoose, &home.LoadingScreen, &home.Shop,
                      &home.Settings, &home.exitPanel, &home.AskResetPanel})
    *panel = &Object("Panel");
  home.attemptTxt = &AddText("Attempts");
  home.musicImage = &Object("Music").AddComponent<sd::Image>();
  home.soundImage = &Object("Sound").AddComponent<sd::Image>();
  // Four separate sprites, empty but distinct, let the later comparisons tell the on picture from
  // the off picture and music from sound.
  home.musicImageOn = std::make_shared<sd::Sprite>();
  home.musicImageOff = std::make_shared<sd::Sprite>();
  home.soundImageOn = std::make_shared<sd::Sprite>();
  home.soundImageOff = std::make_shared<sd::Sprite>();
  // Both switches are set before the object is activated, so the first pictures are known to be
  // the "on" ones whatever an earlier test left behind.
  sd::SoundSwitches::music = sd::SoundSwitches::effects = true;
  object.SetActive(true);
  Step();
  EXPECT_FALSE(GlobalValue::isFirstOpenMainMenu) << "the first visit of the run is over";
  EXPECT_TRUE(home.StartMenu->activeSelf());
  for (auto* panel : {&home.WorldsChoose, &home.LoadingScreen, &home.Shop, &home.Settings,
                      &home.exitPanel, &home.AskResetPanel})
    EXPECT_FALSE((*panel)->activeSelf());
  EXPECT_EQ(home.attemptTxt->text, "ATTEMPTS: 4");
  EXPECT_EQ(home.musicImage->sprite, home.musicImageOn);
  home.TurnMusic();
  EXPECT_FALSE(sd::SoundSwitches::music) << "the switch the runner's title reads too";
  EXPECT_EQ(home.musicImage->sprite, home.musicImageOff);
  home.TurnSound();
  EXPECT_FALSE(sd::SoundSwitches::effects);
  EXPECT_EQ(home.soundImage->sprite, home.soundImageOff);
  home.OpenSettings(true);
  EXPECT_TRUE(home.Settings->activeSelf());
  EXPECT_FALSE(home.StartMenu->activeSelf());
  // The reset question is opened on top of the settings and is still open when the settings are
  // closed; the start menu must come back all the same.
  home.AskReset(true);
  EXPECT_TRUE(home.AskResetPanel->activeSelf());
  home.OpenSettings(false);
  EXPECT_TRUE(home.StartMenu->activeSelf());
  home.OpenWorldChoose();
  EXPECT_TRUE(home.WorldsChoose->activeSelf());
  EXPECT_FALSE(home.StartMenu->activeSelf());
  sd::SoundSwitches::music = music;
  sd::SoundSwitches::effects = sound;
}

TEST_F(HomeSceneTest, TheMapOpensOnThePageOfTheHighestLevel) {
  struct Case {
    int highest, page;
  } cases[] = {{25, 3}, {9, 1}, {10, 2}, {1, 1}, {19, 2}, {20, 3}, {1000, 3}};
  for (const Case& c : cases) {
    EXPECT_EQ(MapControllerUI::PageOf(c.highest, 10, 3), c.page) << c.highest;
    GlobalValue::LevelHighest(c.highest);
    // Pages count from 1 and currentPos from 0. For a highest level of 25 the page is 3,
    // currentPos is 2 and the strip stands at -720 * 2 = -1440, with the previous button usable
    // and the next one not. Each case builds a new map, as the page is picked when the map is
    // activated.
    MapControllerUI& map = Map();
    EXPECT_EQ(map.currentPos, c.page - 1) << c.highest;
    EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, -720.0f * (c.page - 1)) << c.highest;
    EXPECT_EQ(map.btnPre->interactable, c.page > 1) << c.highest;
    EXPECT_EQ(map.btnNext->interactable, c.page < 3) << c.highest;
    for (int i = 0; i < 3; ++i) {
      // Exactly one dot is marked, by both width and opacity: 38 and opaque for the current page,
      // 28 and half transparent for the other two.
      const bool current = i == c.page - 1;
      const sd::Image& dot = *map.Dots[static_cast<size_t>(i)];
      EXPECT_EQ(dot.gameObject().GetComponent<sd::RectTransform>()->sizeDelta.x,
                current ? 38.0f : 28.0f);
      EXPECT_EQ(dot.color.a, current ? 1.0f : 0.5f);
    }
  }
}

TEST_F(HomeSceneTest, PageButtonsMoveOnePageAndIgnoreASecondPressDuringTheChange) {
  GlobalValue::LevelHighest(1);
  MapControllerUI& map = Map();
  map.Pre();  // already on the first page: nothing moves
  Step();
  EXPECT_EQ(map.currentPos, 0);
  // A press at the edge must not leave the buttons blocked: allowPressButton is the gate that Next
  // and Pre share, and it has to be open again after one frame.
  EXPECT_TRUE(map.allowPressButton);
  map.Next();
  map.Next();  // during the 0.1 s change: ignored
  EXPECT_FALSE(map.allowPressButton);
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, 0) << "the strip moves after the fade";
  // Waiting on the gate rather than on a number of frames keeps the test independent of the frame
  // length. Ending on page index 1 and not 2 shows that the second press was dropped and not
  // queued.
  StepUntil([&] { return map.allowPressButton; });
  EXPECT_EQ(map.currentPos, 1);
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, -720);
  map.Next();
  StepUntil([&] { return map.allowPressButton; });
  EXPECT_EQ(map.currentPos, 2);
  EXPECT_FALSE(map.btnNext->interactable);
  map.Next();  // the last page: stays
  StepUntil([&] { return map.allowPressButton; });
  EXPECT_EQ(map.currentPos, 2);
  EXPECT_FLOAT_EQ(map.BlockLevel->anchoredPosition.x, -1440);
  map.Pre();
  StepUntil([&] { return map.allowPressButton; });
  EXPECT_EQ(map.currentPos, 1);
  // With three pages, the middle one is the only page where both buttons are usable.
  EXPECT_TRUE(map.btnPre->interactable && map.btnNext->interactable);
}

TEST_F(HomeSceneTest, LevelButtonsAreLockedAboveTheHighestLevelAndShowTheirScrolls) {
  GlobalValue::LevelHighest(3);
  // Scroll 2 of level 1 is the only one collected, so level 2 serves as the passed level without a
  // scroll.
  store().SetInt(GlobalValue::ScrollKey(1, 2), 1);
  // With a highest level of 3, a lower number is passed, 3 itself is open and 4 is locked. In the
  // last row star2 is true while stars is false: activeSelf reads an object's own flag, so the
  // star can be switched on inside a group that stays hidden.
  struct Case {
    int level;
    bool disableStars;
    bool usable, lock, open, pass, stars, star2;
  } cases[] = {
      {1, false, true, false, false, true, true, true},    // passed, scroll 2 collected
      {2, false, true, false, false, true, false, false},  // passed, no scroll: no star group
      {3, false, true, false, true, false, false, false},  // the newest level
      {4, false, false, true, false, false, false, false},
      {1, true, true, false, false, true, false, true},  // the star group never shows
  };
  for (const Case& c : cases) {
    sd::SceneObject& object = Object("Level");
    auto& button = object.AddComponent<sd::Button>();
    auto& level = object.AddComponent<menus::MainMenu_Level>();
    // The object is active from the start here, so the number and the pictures must be filled in
    // before the Step below, which lets the component set its state from them.
    level.levelNumber = c.level;
    level.disableStarGroup = c.disableStars;
    // Each pair joins the address of a field to the name of the object made for it; writing
    // through field sets the member of this level.
    for (auto [field, name] : {std::pair{&level.imgLock, "Lock"},
                               {&level.imgOpen, "Open"},
                               {&level.imgPass, "Pass"},
                               {&level.StarGroup, "Stars"},
                               {&level.Star1, "S1"},
                               {&level.Star2, "S2"},
                               {&level.Star3, "S3"}})
      *field = &Object(name);
    level.TextLevel = &AddText("Number");
    Step();
    const std::string at = "level " + std::to_string(c.level);
    EXPECT_EQ(button.interactable, c.usable) << at;
    EXPECT_EQ(level.imgLock->activeSelf(), c.lock) << at;
    EXPECT_EQ(level.imgOpen->activeSelf(), c.open) << at;
    EXPECT_EQ(level.imgPass->activeSelf(), c.pass) << at;
    EXPECT_EQ(level.StarGroup->activeSelf(), c.stars) << at;
    // On a locked level the star group and the number are hidden, so the single stars and the text
    // are not checked there.
    if (!c.lock) {
      EXPECT_EQ(level.Star2->activeSelf(), c.star2) << at;
      EXPECT_FALSE(level.Star1->activeSelf() || level.Star3->activeSelf()) << at;
    }
    EXPECT_EQ(level.TextLevel->gameObject().activeSelf(), !c.lock) << at;
    if (!c.lock) {
      EXPECT_EQ(level.TextLevel->text, std::to_string(c.level));
    }
  }
}

TEST_F(HomeSceneTest, LevelsReachedButWithoutAMapAreLockedAndDoNotStart) {
  // The stored progress goes past the three maps that exist. Level 3 counts as passed, being below
  // 5; levels 4 and 5 are reached but have no map; level 6 fails on both counts.
  GlobalValue::LevelHighest(5);
  // A value that no level uses, so that the first LoadScene is seen to write the number.
  GlobalValue::levelPlaying = -1;
  MapControllerUI& map = Map();
  // 5 / 10 + 1 is page 1, which is index 0.
  EXPECT_EQ(map.currentPos, 0) << "the page arithmetic still follows the highest level";
  struct Case {
    int level;
    bool usable, pass;
  } cases[] = {{3, true, true}, {4, false, false}, {5, false, false}, {6, false, false}};
  for (const Case& c : cases) {
    sd::SceneObject& object = Object("Level");
    auto& button = object.AddComponent<sd::Button>();
    auto& animator = object.AddComponent<sd::Animator>();
    auto& level = object.AddComponent<menus::MainMenu_Level>();
    level.levelNumber = c.level;
    level.imgLock = &Object("Lock");
    level.imgOpen = &Object("Open");
    level.imgPass = &Object("Pass");
    level.TextLevel = &AddText("Number");
    Step();
    const std::string at = "level " + std::to_string(c.level);
    EXPECT_EQ(button.interactable, c.usable) << at;
    EXPECT_EQ(level.imgLock->activeSelf(), !c.usable) << at;
    EXPECT_EQ(level.imgPass->activeSelf(), c.pass) << at;
    EXPECT_FALSE(level.imgOpen->activeSelf()) << at;
    EXPECT_EQ(level.TextLevel->gameObject().activeSelf(), c.usable) << at;
    EXPECT_FALSE(animator.enabled()) << at << ": the newest level's pulse is not on a lock";
    level.LoadScene();
    // The order of the cases matters: level 3 comes first and sets levelPlaying to 3, and the
    // refused levels after it must leave that 3 in place. Moving a refused level to the front
    // would make its expected value -1.
    EXPECT_EQ(GlobalValue::levelPlaying, c.usable ? c.level : 3) << at;
  }
  EXPECT_TRUE(log().Contains(sd::LogLevel::Warning, "MainMenu: level 4 is not open"));
  EXPECT_EQ(GlobalValue::LevelHighest(), 5) << "the stored progress is left as it is";
}

TEST_F(HomeSceneTest, AFreshStoreOpensLevelOneOnly) {
  Step();
  // No progress is stored, so the default must open level 1 and nothing more. The number, the pass
  // picture and the star group are left empty, so the component also has to work without them.
  for (int n : {1, 2}) {
    sd::SceneObject& object = Object("Level");
    auto& button = object.AddComponent<sd::Button>();
    auto& level = object.AddComponent<menus::MainMenu_Level>();
    level.levelNumber = n;
    level.imgLock = &Object("Lock");
    level.imgOpen = &Object("Open");
    Step();
    EXPECT_EQ(button.interactable, n == 1) << n;
    EXPECT_EQ(level.imgOpen->activeSelf(), n == 1) << n;
    EXPECT_EQ(level.imgLock->activeSelf(), n == 2) << n;
  }
}

TEST_F(HomeSceneTest, AWorldAboveTheWorldReachedIsLocked) {
  struct Case {
    int reached;  // 0: never stored (reads 1)
    int world;
    bool locked;
  } cases[] = {{0, 1, false}, {0, 2, true}, {2, 2, false}, {2, 3, true}, {3, 3, false}};
  // A world is locked when its number is above the stored one. The two cases with 0 skip the write
  // and must stay first, since a value stored by a later case remains in the store for those that
  // follow.
  for (const Case& c : cases) {
    if (c.reached) store().SetInt("WorldReached", c.reached);
    sd::SceneObject& object = Object("World");
    auto& button = object.AddComponent<sd::Button>();
    auto& world = object.AddComponent<menus::MainMenu_World>();
    world.worldNumber = c.world;
    world.Locked = &Object("Lock");
    Step();
    EXPECT_EQ(world.Locked->activeSelf(), c.locked) << c.reached << " " << c.world;
    EXPECT_EQ(button.interactable, !c.locked) << c.reached << " " << c.world;
  }
}

TEST_F(HomeSceneTest, ASupplyCostsItsPriceOrOpensThePopupAndChangesNothing) {
  auto& popup = Popup();
  // The shop is given no pointer to the popup and has to reach it by itself, which is why the
  // popup is created first.
  auto& shop = Object("Shop").AddComponent<menus::MainMenuShopItems>();
  // This test makes no DefaultValue object, so the prices are set by hand. They all differ, so
  // charging the price of another item would show up in the coins.
  shop.livePrice = 10;
  shop.bulletPrice = 20;
  shop.powerBulletPrice = 30;
  shop.godPrice = 50;
  using Buy = void (menus::MainMenuShopItems::*)();
  // buy is a member pointer called on the one shop. stock has the type of a function without
  // arguments, which picks the reading overload of names such as Bullets over the one that stores
  // a value.
  struct Case {
    const char* item;
    Buy buy;
    int price, coins;
    bool bought;
    int (*stock)();
  } cases[] = {
      {"life", &menus::MainMenuShopItems::BuyLive, 10, 10, true, &GlobalValue::SaveLives},
      {"life", &menus::MainMenuShopItems::BuyLive, 10, 9, false, &GlobalValue::SaveLives},
      {"dart", &menus::MainMenuShopItems::BuyBullet, 20, 25, true, &GlobalValue::Bullets},
      {"dart", &menus::MainMenuShopItems::BuyBullet, 20, 19, false, &GlobalValue::Bullets},
      {"power dart", &menus::MainMenuShopItems::BuyPowerBullet, 30, 30, true,
       &GlobalValue::powerBullet},
      {"god item", &menus::MainMenuShopItems::BuyGodItem, 50, 49, false, &GlobalValue::storeGod},
      {"god item", &menus::MainMenuShopItems::BuyGodItem, 50, 120, true, &GlobalValue::storeGod},
  };
  GlobalValue::SaveLives(2);
  GlobalValue::Bullets(1);
  for (const Case& c : cases) {
    GlobalValue::SavedCoins(c.coins);
    // The stock carries over from case to case, so each one is measured from what it finds. For
    // the dart with 25 coins the darts go from 1 to 2 and the coins to 25 - 20 = 5; with 19 coins
    // both stay as they were.
    const int before = c.stock();
    // Closing the popup first keeps the refusal of the previous case from being taken for one of
    // this case.
    popup.Close();
    (shop.*c.buy)();
    const std::string at = std::string(c.item) + " with " + std::to_string(c.coins);
    EXPECT_EQ(popup.Panel->activeSelf(), !c.bought) << at;
    EXPECT_EQ(c.stock(), before + (c.bought ? 1 : 0)) << at;
    // The coins are read from the store by key, with -1 as the default, so a balance that was
    // never written fails the check too.
    EXPECT_EQ(store().GetInt("Coins", -1), c.bought ? c.coins - c.price : c.coins) << at;
  }
}

// A stock with no room for one more (the dart holder full, a count at the int limit) refuses the
// purchase with the shop's popup and takes no coin, from the supply counter and the shop rows.
TEST_F(HomeSceneTest, APurchaseThatCannotAddAnythingIsRefusedAndTakesNoCoin) {
  auto& popup = Popup();
  popup.title = &AddText("Title");
  auto& shop = Object("Shop").AddComponent<menus::MainMenuShopItems>();
  shop.livePrice = shop.bulletPrice = shop.powerBulletPrice = shop.godPrice = 10;
  auto& dartRow = Object("DartRow").AddComponent<menus::ShopItemUI>();
  dartRow.itemType = menus::ITEM_TYPE::buyDart;
  auto& lifeRow = Object("LifeRow").AddComponent<menus::ShopItemUI>();
  lifeRow.itemType = menus::ITEM_TYPE::buyLive;
  // The cases hold references to these functions, so they are named locals that live as long as
  // the table. They give the shop's member functions and the rows' Buy one common form.
  const std::function<void()> shopBullet = [&] { shop.BuyBullet(); };
  const std::function<void()> rowBullet = [&] { dartRow.Buy(); };
  const std::function<void()> shopLife = [&] { shop.BuyLive(); };
  const std::function<void()> rowLife = [&] { lifeRow.Buy(); };
  const std::function<void()> shopPower = [&] { shop.BuyPowerBullet(); };
  const std::function<void()> shopGod = [&] { shop.BuyGodItem(); };
  // Two limits are covered: the holder's 6 for darts and INT_MAX for the counts, where adding one
  // would overflow an int. The stock of 9 must stay 9: a refusal does not cut a stored value down
  // to the limit.
  struct Case {
    const char* what;
    const char* key;
    int stock;  // stored before the press
    const std::function<void()>& buy;
  } cases[] = {
      {"darts at the holder's 6", "Bullets", 6, shopBullet},
      {"darts above the holder's 6", "Bullets", 9, shopBullet},
      {"darts on the shop row", "Bullets", 6, rowBullet},
      {"lives at the limit", "SaveLives", INT_MAX, shopLife},
      {"lives on the shop row", "SaveLives", INT_MAX, rowLife},
      {"power darts at the limit", "powerBullet", INT_MAX, shopPower},
      {"god items at the limit", "storeGod", INT_MAX, shopGod},
  };
  for (const Case& c : cases) {
    store().SetInt(c.key, c.stock);
    // 500 coins are far more than the price of 10, so a lack of room is the only reason left for a
    // refusal.
    GlobalValue::SavedCoins(500);
    popup.Close();
    c.buy();
    EXPECT_TRUE(popup.Panel->activeSelf()) << c.what;
    EXPECT_EQ(popup.title->text, "No room for more") << c.what;
    EXPECT_EQ(store().GetInt("Coins", -1), 500) << c.what;
    // The raw key is compared, which shows that the refused press left the stored number itself
    // alone.
    EXPECT_EQ(store().GetInt(c.key, -1), c.stock) << c.what;
  }
  store().SetInt("Bullets", 5);  // one place left: bought as before
  popup.Close();
  shop.BuyBullet();
  // The last free place is still sold: 5 + 1 = 6 darts and 500 - 10 = 490 coins, with the coins
  // left from the last case of the table.
  EXPECT_FALSE(popup.Panel->activeSelf());
  EXPECT_EQ(GlobalValue::Bullets(), 6);
  EXPECT_EQ(GlobalValue::SavedCoins(), 490);
  // Now there is room but no money. The title must change from the one the refusals above left on
  // the same popup.
  GlobalValue::SavedCoins(0);
  store().SetInt("Bullets", 0);
  shop.BuyBullet();  // the same popup, titled for what it refuses now
  EXPECT_EQ(popup.title->text, "Not enough coins");
}

TEST_F(HomeSceneTest, TheDartCounterReadsMaxAndHidesItsButtonWithUnlimitedDarts) {
  auto& defaults = Object("Defaults").AddComponent<platformer::DefaultValue>();
  for (bool unlimited : {false, true}) {
    // The flag is set before the shop of this round is activated. Both rounds share one
    // DefaultValue but build a new shop, so the second shop starts with unlimited darts.
    defaults.defaultBulletMax = unlimited;
    GlobalValue::Bullets(4);
    sd::SceneObject& object = Object("Shop");
    // The shop is kept inactive until its texts and button are in place, so its first frame can
    // fill them in.
    object.SetActive(false);
    auto& shop = object.AddComponent<menus::MainMenuShopItems>();
    shop.normalBtn = &Object("BuyDart");
    shop.bulletTxt = &AddText("Darts");
    shop.bulletPriceTxt = &AddText("Price");
    GlobalValue::SavedCoins(100);
    object.SetActive(true);
    Step();
    EXPECT_EQ(shop.bulletPrice, 20) << "the defaults' price";
    EXPECT_EQ(shop.bulletPriceTxt->text, "20");
    EXPECT_EQ(shop.bulletTxt->text, unlimited ? "MAX" : "Remain: 4");
    EXPECT_EQ(shop.normalBtn->activeSelf(), !unlimited);
    shop.BuyBullet();
    // With a limit, 4 darts become 5 and 100 coins become 80. Without one, the stored 4 and the
    // 100 coins stay, so turning the limit on again would find the old count.
    EXPECT_EQ(store().GetInt("Bullets", -1), unlimited ? 4 : 5);
    EXPECT_EQ(GlobalValue::SavedCoins(), unlimited ? 100 : 80) << "no coin for nothing added";
  }
  EXPECT_TRUE(log().Contains(sd::LogLevel::Info, "No Limit Bullet"));
}

TEST_F(HomeSceneTest, UnlockingAndPickingACharacterIsStored) {
  auto& popup = Popup();
  // The defaults must exist before the entries below are activated, since they supply the price of
  // the second character.
  Object("Defaults").AddComponent<platformer::DefaultValue>();
  auto& holder = Object("Holder").AddComponent<menus::CharacterHolder>();
  std::string error;
  // Each template is a file whose Player carries the same number as the file name. It is loaded by
  // its path without ".json", and character id ends up at index id - 1 of the holder's list.
  for (int id : {1, 2, 3}) {
    const std::string path = "templates/characters/c" + std::to_string(id);
    WriteFile(path + ".json", R"({"name": "Player", "components": [{"type": "Player", "ID": )" +
                                  std::to_string(id) + "}]}");
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    ASSERT_TRUE(tmpl) << error;
    holder.Characters.push_back(tmpl);
  }
  // Builds one character entry, inactive until it is complete. The price is not set here, so the
  // 200 seen below can come only from the defaults. The returned reference points into the scene
  // and is good as long as the object lives.
  auto entry = [&](int id, bool free) -> menus::MainMenu_ChracterChoose& {
    sd::SceneObject& object = Object("Character");
    object.SetActive(false);
    auto& choose = object.AddComponent<menus::MainMenu_ChracterChoose>();
    choose.characterID = id;
    choose.unlockDefault = free;
    choose.CharacterTemplate = holder.Characters[static_cast<size_t>(id - 1)];
    choose.UnlockButton = &Object("Unlock");
    choose.pricetxt = &AddText("Price");
    choose.state = &AddText("State");
    object.SetActive(true);
    return choose;
  };
  auto& first = entry(1, true);
  auto& second = entry(2, false);
  Step();
  EXPECT_EQ(second.price, 200) << "the defaults' char2Price";
  EXPECT_EQ(second.pricetxt->text, "200");
  EXPECT_TRUE(second.UnlockButton->activeSelf());
  EXPECT_FALSE(first.UnlockButton->activeSelf());
  EXPECT_EQ(first.state->text, "Picked") << "character 1 is the stored choice by default";

  GlobalValue::SavedCoins(150);
  second.Pick();  // locked: tries to unlock, too few coins
  EXPECT_TRUE(popup.Panel->activeSelf());
  EXPECT_EQ(GlobalValue::SavedCoins(), 150);
  // The key must be absent and not just 0: a refused unlock writes nothing at all.
  EXPECT_FALSE(store().HasKey("Character2"));

  GlobalValue::SavedCoins(260);
  second.Pick();  // unlocks, does not pick
  // 260 - 200 = 60. Unlocking and picking take two presses, so after this one the character is
  // owned while no choice has been stored yet.
  EXPECT_EQ(store().GetInt("Coins", -1), 60);
  EXPECT_EQ(store().GetInt("Character2", 0), 1);
  EXPECT_FALSE(second.UnlockButton->activeSelf());
  EXPECT_FALSE(store().HasKey("choosenCharacterID"));
  second.Pick();  // picks
  // The frame lets both entries refresh their labels: the first one must fall back to "Choose"
  // although only the second was pressed.
  Step();
  EXPECT_EQ(store().GetInt("choosenCharacterID", 0), 2);
  EXPECT_EQ(store().GetInt("ChoosenCharacterInstanceID", 0), 2);
  EXPECT_EQ(holder.CharacterPicked, holder.Characters[1]);
  EXPECT_EQ(second.state->text, "Picked");
  EXPECT_EQ(first.state->text, "Choose");

  // A holder of a later run finds the same character again from the store.
  sd::DestroyImmediate(&holder.gameObject());
  // The old holder is gone at this point, so its reference must not be used any more. The new one
  // gets its templates by path from scene text, and nothing but the store can tell it which
  // character was picked.
  LoadSceneText(R"({"objects": [{"name": "Holder", "components": [{"type": "CharacterHolder",
    "Characters": ["templates/characters/c1", "templates/characters/c2"]}]}]})");
  // These two are ASSERT because the lines after them read through the pointers.
  ASSERT_NE(menus::CharacterHolder::Instance, nullptr);
  ASSERT_NE(menus::CharacterHolder::Instance->CharacterPicked, nullptr);
  // The path is compared and not the pointer, so the check does not depend on whether loading a
  // template again gives the same object.
  EXPECT_EQ(menus::CharacterHolder::Instance->CharacterPicked->path(), "templates/characters/c2");
  // Instance is static, so the holder is destroyed here and not left for the tests that follow.
  sd::DestroyImmediate(&menus::CharacterHolder::Instance->gameObject());
}

}  // namespace
