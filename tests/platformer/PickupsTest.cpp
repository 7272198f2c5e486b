// Pickups in a level: scrolls counted once per level over every play of it, the key and the gate
// (a locked gate opens once and uses the key up, an open one leaves it, a refusal sounds once per
// approach), power darts, god items and the god button, the speed item, pickups that drop from a
// table, and the coin magnet that pulls coins only while it works.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/ui/Text.h"
#include "platformer/CoinUIUpdater.h"
#include "platformer/CombatSupport.h"
#include "platformer/DefaultValue.h"
#include "platformer/EnemySpawnItem.h"
#include "platformer/FloatingTexts.h"
#include "platformer/GlobalValue.h"
#include "platformer/GodActiveUI.h"
#include "platformer/GodItemProp.h"
#include "platformer/HudScrollStars.h"
#include "platformer/ItemType.h"
#include "platformer/KeyItem.h"
#include "platformer/Magnet.h"
#include "platformer/MagnetItem.h"
#include "platformer/Menu_GUI.h"
#include "platformer/ScrollItem.h"
#include "platformer/SpeedItem.h"
#include "platformer/TheGate.h"
#include "presentation/Star.h"

namespace {

using platformer::GlobalValue;

// Pickups are made as trigger circles at a distance from the hero, who is then moved onto them
// instead of running there. A few physics steps let the touch happen, and the test reads the
// stock, the hero's state or whether the object is gone. Positions are taken from where the hero
// stands at the time of the call.
class PickupsTest : public platformertest::CombatTest {
 protected:
  float HeroX() { return Hero().transform().position().x; }
  // The circle is in place before the caller adds the pickup component to the returned object. The
  // sync gives physics the new position at once, without waiting for a step.
  static sd::SceneObject& Trigger(const char* name, sd::Vec2 at, float radius = 0.3f) {
    sd::SceneObject& o = sd::CreateObject(name);
    o.transform().SetPosition({at.x, at.y, 0});
    o.AddComponent<sd::CircleCollider>().SetRadius(radius);
    o.GetComponent<sd::CircleCollider>()->SetTrigger(true);
    sd::Physics::SyncTransforms();
    return o;
  }
  // Moves the hero in one jump. Without the sync, physics queries could still find the hero at the
  // old place.
  void Place(sd::Vec2 at) {
    Hero().transform().SetPosition({at.x, at.y, 0});
    sd::Physics::SyncTransforms();
  }
  // A gate 3 units ahead whose leaf (1 x 3, on the ground) stands a unit further on.
  platformer::TheGate& Gate(bool locked) {
    // Centred at 1.5 and 3 high, the leaf spans heights 0 to 3. Its near side is 3.5 units from
    // the hero's present place, so a hero put at the gate's own position, 3 units ahead, has its
    // centre short of the leaf.
    sd::SceneObject& leaf = Block("Leaf", "Foreground", {HeroX() + 4, 1.5f}, {1, 3});
    sd::SceneObject& root = sd::CreateObject("Gate");
    // The root stays inactive until the leaf, lock and radius are set, so the gate starts up with
    // these values.
    root.SetActive(false);
    root.transform().SetPosition({HeroX() + 3, 0.7f, 0});
    auto& gate = root.AddComponent<platformer::TheGate>();
    gate.gate = &leaf.transform();
    gate.isLocked = locked;
    // With the root 3 units ahead, a radius of 0.5 keeps the gate from finding the hero before a
    // test moves it there.
    gate.checkingRadius = 0.5f;
    root.SetActive(true);
    return gate;
  }
  // The object has to outlive scene loads, because the scroll test starts the level twice and
  // relies on the defaults both times.
  static void WithDefaults() {
    sd::SceneObject& defaults = sd::CreateObject("Defaults");
    defaults.AddComponent<platformer::DefaultValue>();
    sd::DontDestroyOnLoad(&defaults);
  }
};

TEST_F(PickupsTest, AScrollCountsOncePerLevelOverEveryPlayOfIt) {
  WithDefaults();
  GlobalValue::SavedCoins(0);
  GlobalValue::SaveLives(0);
  // In the first play the scroll survives CheckCollected and is taken by touch. In the second the
  // same call finds it recorded and removes it with no touch, so the totals stay at one scroll,
  // 100 coins and one life.
  for (int play = 0; play < 2; ++play) {
    StartLevel();
    sd::SceneObject& scroll = Trigger("Scroll", {HeroX() + 3, 0.7f});
    scroll.AddComponent<platformer::ScrollItem>().ID = 2;
    Step();
    scroll.GetComponent<platformer::ScrollItem>()->CheckCollected();  // what IPlay runs
    Step();
    if (play == 0) {
      ASSERT_NE(sd::Find("Scroll"), nullptr);
      Place({HeroX() + 3, 0.66f});
      Step(3);
    }
    EXPECT_EQ(sd::Find("Scroll"), nullptr) << "play " << play;
  }
  EXPECT_EQ(GlobalValue::Scroll(), 1);
  // The record is kept by level first and scroll number second: scroll 2 of level 1 is taken,
  // scroll 2 of level 2 is not.
  EXPECT_TRUE(GlobalValue::IsScrollLevelAte(1, 2));
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(2, 2));
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  EXPECT_EQ(GlobalValue::SaveLives(), 1);
}

TEST_F(PickupsTest, AScrollWithoutTheDefaultsGivesItsRewardButIsNotRemembered) {
  StartLevel();
  GlobalValue::SavedCoins(0);
  // Placed right on the hero, so the touch comes without a move.
  sd::SceneObject& scroll = Trigger("Scroll", {HeroX(), 0.7f});
  scroll.AddComponent<platformer::ScrollItem>().ID = 1;
  Step(3);
  EXPECT_EQ(sd::Find("Scroll"), nullptr);
  EXPECT_EQ(GlobalValue::SavedCoins(), 100);
  // The reward and the record are separate: the 100 coins are paid while the scroll count and the
  // level's record stay empty.
  EXPECT_EQ(GlobalValue::Scroll(), 0);
  EXPECT_FALSE(GlobalValue::IsScrollLevelAte(1, 1));
}

TEST_F(PickupsTest, ALockedGateOpensOnceWithTheKeyAndAnOpenGateLeavesTheKeyHeld) {
  // A locked gate with the key opens and uses it up, a locked gate without the key stays shut, and
  // an unlocked gate opens while the key stays held.
  struct Case {
    bool locked, keyHeld;
    bool opens, keyAfter;
  } cases[] = {{true, true, true, false}, {true, false, false, false}, {false, true, true, true}};
  for (const Case& c : cases) {
    StartLevel();
    platformer::TheGate& gate = Gate(c.locked);
    sd::SceneObject& leaf = gate.gate->gameObject();
    if (c.keyHeld) Game().isHasKey(true);
    Place({HeroX() + 3, 0.66f});
    // One second of waiting plus 3 / 2 = 1.5 s of rising makes 2.5 s, which leaves half a second
    // to spare.
    StepSeconds(3);  // found, 1 s wait, then 3 units at 2 units/s
    // 1.5 is the height at which Gate() puts the leaf's centre, so the difference is the distance
    // it rose.
    const float rise = leaf.transform().position().y - 1.5f;
    EXPECT_NEAR(rise, c.opens ? 3.0f : 0.0f, 0.02f) << c.locked << c.keyHeld;
    EXPECT_EQ(Game().hasKey, c.keyAfter) << c.locked << c.keyHeld;
    // Opening clears the lock, a refusal keeps it, and a gate that began unlocked stays so.
    EXPECT_EQ(gate.isLocked, c.locked && !c.opens);
    // Once open it stays open and asks nothing more.
    if (c.opens) {
      EXPECT_TRUE(gate.OpenGate());
    }
  }
}

// Each gate message shows once, as a yellow floating text: no second copy in the play scene's
// message line (a text object named "HudMessage").
TEST_F(PickupsTest, ALockedGateRefusesOncePerApproachWithOneYellowMessage) {
  StartLevel();
  sd::Text& line = sd::CreateObject("HudMessage").AddComponent<sd::Text>();
  std::vector<std::pair<std::string, sd::Color>> shown;
  // The hook takes the place of the on-screen text and collects message and colour in order; the
  // position is ignored.
  platformer::FloatingTexts::show = [&shown](const std::string& message, sd::Color color,
                                             sd::Vec2) { shown.emplace_back(message, color); };
  platformer::TheGate& gate = Gate(true);
  // Saved because HeroX() changes with every move, while the gate stays where it was built.
  const float home = HeroX();
  Place({home + 3, 0.66f});
  StepSeconds(2);  // stays there: refused once
  ASSERT_EQ(shown.size(), 1u);
  // Going back 3 units leaves the 0.5 checking radius, which ends the approach and lets the gate
  // refuse again on the next one.
  Place({home, 0.66f});
  StepSeconds(0.5f);
  Place({home + 3, 0.66f});
  StepSeconds(1);  // came back: refused again
  ASSERT_EQ(shown.size(), 2u);
  // No frame runs between getting the key and leaving, so the gate first sees the key on the third
  // approach.
  Game().isHasKey(true);
  Place({home, 0.66f});
  StepSeconds(0.5f);
  Place({home + 3, 0.66f});
  // Half a second is less than the one second wait before the leaf moves: the unlock message comes
  // when the hero is found, not when the gate has risen.
  StepSeconds(0.5f);  // unlocked
  ASSERT_EQ(shown.size(), 3u);
  const std::string expected[] = {gate.lockMessage, gate.lockMessage, gate.unlockMessage};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].first, expected[i]);
    EXPECT_EQ(shown[i].second, platformer::FloatingTexts::kYellow) << shown[i].first;
  }
  EXPECT_TRUE(line.text.empty()) << line.text;
  // The static hook holds a reference to the local vector, so a message shown after this test
  // returned would write to a dead object.
  platformer::FloatingTexts::show = nullptr;
}

TEST_F(PickupsTest, TheKeyPickupSetsTheKeyFlagForTheCharacterOnly) {
  StartLevel();
  sd::SceneObject& key = Trigger("Key", {HeroX() + 3, 0.7f});
  key.AddComponent<platformer::KeyItem>();
  // A second body lies over the key before the hero comes near. Being kinematic it does not fall
  // away, so the key surviving these steps shows that touch alone is not enough.
  sd::SceneObject& stranger = Block("Crate", "Default", {HeroX() + 3, 0.7f}, {0.4f, 0.4f});
  stranger.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
  Step(3);
  EXPECT_FALSE(Game().hasKey);
  ASSERT_NE(sd::Find("Key"), nullptr);
  Place({HeroX() + 3, 0.66f});
  Step(3);
  EXPECT_TRUE(Game().hasKey);
  EXPECT_EQ(sd::Find("Key"), nullptr);
}

TEST_F(PickupsTest, GodItemsStartGodModeOrFillTheStockAndTheButtonSpendsOne) {
  StartLevel();
  GlobalValue::storeGod(0);
  sd::SceneObject& stock = Trigger("GodToKeep", {HeroX() + 2, 0.7f});
  // With useImmediately off the item goes into the stock, which rises from 0 to 3, and god mode
  // does not start.
  stock.AddComponent<platformer::GodItemProp>().useImmediately = false;
  Place({HeroX() + 2, 0.66f});
  Step(3);
  EXPECT_EQ(GlobalValue::storeGod(), 3);
  EXPECT_FALSE(Hero().GodMode);
  sd::SceneObject& panel = sd::CreateObject("GodPanel");
  sd::SceneObject& button = sd::CreateObject("GodButton");
  auto& ui = panel.AddComponent<platformer::GodActiveUI>();
  // The button is an object apart from the panel, so hiding it does not switch off the component
  // that has to show it again.
  ui.godBtn = &button;
  ui.godLeftTxt = &panel.AddComponent<sd::Text>();
  // The button and the number follow the stock on a frame.
  Step();
  EXPECT_TRUE(button.activeSelf());
  EXPECT_EQ(ui.godLeftTxt->text, "3");
  // The first press takes the stock from 3 to 2; the second comes while god mode is on and leaves
  // it at 2.
  ui.Active();
  EXPECT_TRUE(Hero().GodMode);
  ui.Active();  // during god mode: nothing is spent
  EXPECT_EQ(GlobalValue::storeGod(), 2);
  // An immediate god item while god mode is on is used up and changes nothing.
  sd::SceneObject& now = Trigger("GodNow", {HeroX() + 2, 0.7f});
  now.AddComponent<platformer::GodItemProp>();
  // The hero has not moved since the item was made, so HeroX() + 2 is the same spot in both lines.
  Place({HeroX() + 2, 0.66f});
  Step(3);
  EXPECT_EQ(sd::Find("GodNow"), nullptr);
  EXPECT_EQ(GlobalValue::storeGod(), 2);
  GlobalValue::storeGod(0);
  Step();
  EXPECT_FALSE(button.activeSelf());
}

TEST_F(PickupsTest, TheSpeedItemBoostsTheRunForItsTime) {
  StartLevel();
  sd::SceneObject& item = Trigger("Speed", {HeroX() + 2, 0.7f});
  auto& speed = item.AddComponent<platformer::SpeedItem>();
  // Only the duration is set, so the 1.5 checked below is the item's own default boost.
  speed.time = 2;
  Place({HeroX() + 2, 0.66f});
  Step(3);
  EXPECT_FLOAT_EQ(Hero().mulSpeedc, 1.5f);
  // The three steps after the move already used part of the boost, so two more seconds run past
  // its end.
  StepSeconds(2);
  EXPECT_FLOAT_EQ(Hero().mulSpeedc, 1);
}

TEST_F(PickupsTest, APowerDartPickupFillsThePowerStockOnceForAPowerThrow) {
  StartLevel();
  platformer::RangeAttack& thrower = Arm();
  GlobalValue::powerBullet(0);
  // Passing true asks for a power throw, which is refused while the power stock is 0.
  EXPECT_FALSE(thrower.Fire(true)) << "no power dart in stock yet";
  sd::SceneObject& pickup = Trigger("PowerDarts", {HeroX() + 2, 0.7f});
  auto& item = pickup.AddComponent<platformer::ItemType>();
  item.itemType = platformer::ItemType::Type::powerDart;
  item.amount = 2;
  Place({HeroX() + 2, 0.66f});
  // The amount must be added a single time: counting the touch again on a later step would give 4
  // or more instead of 2.
  Step(5);  // the character stays over it for several physics steps
  EXPECT_EQ(GlobalValue::powerBullet(), 2);
  EXPECT_TRUE(sd::FindObjectsOfType<platformer::ItemType>().empty()) << "the pickup is gone";
  EXPECT_TRUE(thrower.Fire(true));
  EXPECT_EQ(GlobalValue::powerBullet(), 1);
}

// Counts near the int limit saturate on a pickup instead of wrapping round to a negative count.
TEST_F(PickupsTest, PickupsNearTheIntLimitSaturate) {
  StartLevel();
  using Type = platformer::ItemType::Type;
  // The stored counts start one below the limit, so adding 5 or 3 would overflow a plain int sum.
  struct Case {
    const char* key;
    Type type;
    int amount;
  } cases[] = {{"Coins", Type::coin, 5}, {"powerBullet", Type::powerDart, 3}};
  for (const Case& c : cases) {
    // Written straight to the store under the key that the pickup changes and the check reads
    // back.
    store().SetInt(c.key, INT_MAX - 1);
    auto& item = sd::CreateObject("Pickup").AddComponent<platformer::ItemType>();
    item.itemType = c.type;
    item.amount = c.amount;
    // These pickups have no collider and run no frames, so the test sets the flag and calls
    // Collect itself.
    item.allowCollect = true;
    item.Collect();
    EXPECT_EQ(store().GetInt(c.key, 0), INT_MAX) << c.key;
  }
  // The scroll's 100 coins would pass the limit by 90 and its life by one; both totals must stop
  // at INT_MAX.
  GlobalValue::SavedCoins(INT_MAX - 10);
  GlobalValue::SaveLives(INT_MAX);
  auto& scroll = sd::CreateObject("Scroll").AddComponent<platformer::ScrollItem>();
  scroll.giveCoin = 100;
  scroll.giveLive = 1;
  scroll.Collect();
  EXPECT_EQ(GlobalValue::SavedCoins(), INT_MAX);
  EXPECT_EQ(GlobalValue::SaveLives(), INT_MAX);
}

TEST_F(PickupsTest, DropTablesDropWhatTheyHoldAndDroppedPickupsWaitUntilTheyStopRising) {
  StartLevel();
  sd::SceneObject& dartTemplate = sd::CreateObject("DartPickup");
  dartTemplate.AddComponent<sd::CircleCollider>().SetRadius(0.2f);
  auto& item = dartTemplate.AddComponent<platformer::ItemType>();
  item.itemType = platformer::ItemType::Type::dart;
  item.amount = 2;
  // An inactive template is not found by FindObjectsOfType, so the counts below are of dropped
  // copies alone.
  dartTemplate.SetActive(false);
  sd::SceneObject& owner = sd::CreateObject("Owner");
  owner.transform().SetPosition({HeroX() + 5, 1, 0});
  auto& table = owner.AddComponent<platformer::EnemySpawnItem>();
  // A chance of 0 with an item in the random table must drop nothing as long as the forced drop is
  // off.
  table.chanceSpawn = 0;
  table.randomChanceItem = {&dartTemplate};
  table.useForceSpawnItem = false;
  table.SpawnItem();
  EXPECT_EQ(sd::FindObjectsOfType<platformer::ItemType>().size(), 0u);
  // The forced table drops its item although the chance is still 0.
  table.useForceSpawnItem = true;
  table.forceSpawnRandomItem = {&dartTemplate};
  table.SpawnItem();
  auto drops = sd::FindObjectsOfType<platformer::ItemType>();
  ASSERT_EQ(drops.size(), 1u);
  platformer::ItemType& drop = *drops[0];
  Step(2);
  EXPECT_FALSE(drop.allowCollect);  // still rising
  // The drop becomes collectable by itself once it stops rising; 120 steps is the limit for that.
  ASSERT_TRUE(StepUntil([&] { return drop.allowCollect; }, 120));
  GlobalValue::Bullets(0);
  drop.Collect();
  // The copy carries the template's amount, so the stock goes from 0 to 2.
  EXPECT_EQ(GlobalValue::Bullets(), 2);
}

TEST_F(PickupsTest, TheMagnetPullsCoinsOnlyWhileItWorksAndASecondPickupRestartsIt) {
  StartLevel();
  sd::SceneObject& reach = sd::CreateObject("Magnet");
  // The reach hangs on the hero and so moves along with it.
  reach.transform().SetParent(&Hero().transform(), false);
  reach.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
  reach.AddComponent<sd::CircleCollider>().SetRadius(3);
  reach.GetComponent<sd::CircleCollider>()->SetTrigger(true);
  sd::SceneObject& icon = sd::CreateObject("MagnetIcon");
  // Inactive while the component is added and given its icon. The icon has to be hidden by the
  // activation itself, as no frame runs before the check.
  reach.SetActive(false);
  auto& magnet = reach.AddComponent<platformer::Magnet>();
  magnet.icon = &icon;
  reach.SetActive(true);
  EXPECT_FALSE(icon.activeSelf());
  // At 0.4 units the pickup already touches the hero, so the magnet starts without a move.
  sd::SceneObject& pickup = Trigger("MagnetPickup", {HeroX() + 0.4f, 0.7f});
  pickup.AddComponent<platformer::MagnetItem>().timeUse = 2;
  sd::SceneObject& coin = Trigger("Coin", {HeroX() + 6, 3});
  coin.tag = "Coin";
  // The rock is well within the radius of 3 from the start but has no "Coin" tag, so it shows that
  // the tag decides what is pulled.
  sd::SceneObject& rock = Trigger("Rock", {HeroX() - 1, 2});
  Step(3);
  EXPECT_TRUE(magnet.isWorking);
  EXPECT_TRUE(icon.activeSelf());
  EXPECT_EQ(coin.GetComponent<presentation::Star>(), nullptr);  // out of reach
  StepSeconds(1.5f);
  // The second period replaces the rest of the first and ends at about 1.5 + 2 = 3.5 s. At 2.5 s
  // the magnet still works, though the first period would have ended at 2 s. At 3.6 s it is off,
  // which it would not be if the periods were added up to 4 s.
  platformer::Magnet::Instance->ActiveMagnet(2);  // a second pickup 1.5 s in
  StepSeconds(1);
  EXPECT_TRUE(magnet.isWorking);
  EXPECT_TRUE(icon.activeSelf());
  StepSeconds(1.1f);
  EXPECT_FALSE(magnet.isWorking);
  EXPECT_FALSE(icon.activeSelf());
  // The coin enters the reach after the period: not pulled. The rock never is.
  coin.transform().SetPosition({HeroX() + 1.5f, 2, 0});
  // The coin is now about 2 units from the hero, inside the reach, but the magnet is off.
  sd::Physics::SyncTransforms();
  Step(5);
  EXPECT_EQ(coin.GetComponent<presentation::Star>(), nullptr);
  EXPECT_EQ(rock.GetComponent<presentation::Star>(), nullptr);
  // The coin has been in the reach since before this start and does not enter again, so the magnet
  // must also pull what is already there. A pulled coin is known by the Star component it gains.
  magnet.ActiveMagnet(2);
  Step(5);
  EXPECT_NE(coin.GetComponent<presentation::Star>(), nullptr);
  EXPECT_EQ(rock.GetComponent<presentation::Star>(), nullptr);
}

}  // namespace

namespace {

// Uses the plain play scene, as the coins are taken by running and no combat helpers are needed.
class CoinTextTest : public platformertest::PlaySceneTest {};

TEST_F(CoinTextTest, TheLevelCoinTextCountsACoinAsSoonAsItIsTaken) {
  StartLevel();
  sd::SceneObject& label = sd::CreateObject("LevelCoins");
  label.AddComponent<sd::Text>();
  // The updater is given no text to write to; it uses the Text on its own object, which is added
  // first.
  label.AddComponent<platformer::CoinUIUpdater>();
  const float x = Hero().transform().position().x;
  for (int i = 1; i <= 2; ++i) {
    sd::SceneObject& coin = sd::CreateObject("Coin");
    coin.tag = "Coin";
    // The coins lie 2 and 4 units ahead at the hero's height, so holding right runs through both.
    coin.transform().SetPosition({x + 2.0f * static_cast<float>(i), 0.7f, 0});
    coin.AddComponent<sd::CircleCollider>().SetRadius(0.24f);
    coin.AddComponent<platformer::ItemType>();
  }
  sd::Physics::SyncTransforms();
  Step();
  keys().PressKey("right");
  ASSERT_TRUE(StepUntil([] { return platformer::GlobalValue::CurrentLevelCoins == 2; }, 240));
  // One more frame lets the label catch up if it was updated before the second coin was counted.
  Step();
  EXPECT_EQ(label.GetComponent<sd::Text>()->text, "2");
}

}  // namespace

namespace {

// Stars are lit through Menu_GUI, and the HudScrollStars on the same object shows the result in
// sprite and scale.
class ScrollStarsTest : public platformertest::PlaySceneTest {};

TEST_F(ScrollStarsTest, StarsLightForCollectedScrollsAndPopOnlyForOnesTakenDuringPlay) {
  // The scene is loaded without waiting for play, so the display is in place while the level goes
  // from its intro to Playing.
  LoadPlayScene();
  sd::SceneObject& hud = sd::CreateObject("Hud");
  auto& gui = hud.AddComponent<platformer::Menu_GUI>();
  auto& stars = hud.AddComponent<platformer::HudScrollStars>();
  sd::Image* images[3];
  for (int i = 0; i < 3; ++i) images[i] = &sd::CreateObject("Star").AddComponent<sd::Image>();
  stars.star1 = images[0];
  stars.star2 = images[1];
  stars.star3 = images[2];
  // The sprites are compared by pointer, so two separate blank ones are enough to tell full from
  // empty.
  stars.emptySprite = std::make_shared<sd::Sprite>();
  stars.fullSprite = std::make_shared<sd::Sprite>();
  ASSERT_TRUE(StepUntil([] { return Game().State == platformer::GameState::Playing; }, 300));
  // With true the star takes the full sprite but keeps scale 1; with false, further down, it also
  // grows.
  gui.ScrollCollectAnim(1, true);  // a scroll of an earlier play, as the level starts
  Step();
  EXPECT_EQ(images[0]->sprite, stars.fullSprite);
  EXPECT_FLOAT_EQ(images[0]->transform().localScale().x, 1);
  Step(30);
  gui.ScrollCollectAnim(3, false);  // taken now
  Step();
  EXPECT_EQ(images[2]->sprite, stars.fullSprite);
  // One frame after the call the star is above 1.2 times its size, and half a second later it is
  // back at exactly 1.
  EXPECT_GT(images[2]->transform().localScale().x, 1.2f);
  // Scroll 2 was never reported, so lighting star 3 must not light the one before it.
  EXPECT_EQ(images[1]->sprite, stars.emptySprite);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(images[2]->transform().localScale().x, 1);
}

}  // namespace
