// Upgrade rows (levels, powers and dots under the item's keys), the shipped rows' levels each
// making their item better, the video row's wait text, typed text and floating texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "menus/FloatingText.h"
#include "menus/FloatingTextManager.h"
#include "menus/ShopItemUI.h"
#include "menus/TextTyper.h"
#include "menus/UpgradeItemUI.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platformer/ControllerInput.h"
#include "platformer/PlatformerTestSupport.h"

namespace {

using platformer::GlobalValue;
using platformer::UPGRADE_ITEM_TYPE;

// Fixture for the shop and text tests. Its helpers build scene objects by hand instead of loading
// a scene, so a test sets each field that the component under test reads.
class ShopAndTextTest : public platformertest::PlatformerTest {
 protected:
  static sd::Text& AddText(const char* name) {
    return sd::CreateObject(name).AddComponent<sd::Text>();
  }
  // A row of three levels priced 100, 200, 300 with powers 2, 3.5, 5 and four dots.
  static menus::UpgradeItemUI& Row(UPGRADE_ITEM_TYPE type) {
    // The row is filled in before the first Step(), so its first refresh already sees the type,
    // prices, dots and labels.
    auto& row = sd::CreateObject("Row").AddComponent<menus::UpgradeItemUI>();
    row.upgradeType = type;
    row.itemUpgrade = {{100, 2}, {200, 3.5f}, {300, 5}};
    for (int i = 0; i < 4; ++i)
      row.upgradeDots.push_back(&sd::CreateObject("Dot").AddComponent<sd::Image>());
    // The two sprites are separate objects with no picture in them. DotsOn() compares the
    // pointers, so two distinct instances are enough to tell a lit dot from an unlit one.
    row.dotImageOn = std::make_shared<sd::Sprite>();
    row.dotImageOff = std::make_shared<sd::Sprite>();
    row.nameTxt = &AddText("Name");
    row.extraTxt = &AddText("Extra");
    row.coinTxt = &AddText("Price");
    row.upgradeButton = &sd::CreateObject("Upgrade").AddComponent<sd::Button>();
    return row;
  }
  // Counts lit dots by sprite identity and does not look at whether a dot is enabled, so the dot
  // beyond the last level needs its own check.
  static int DotsOn(const menus::UpgradeItemUI& row) {
    int on = 0;
    for (const auto& dot : row.upgradeDots) on += dot->sprite == row.dotImageOn ? 1 : 0;
    return on;
  }
};

TEST_F(ShopAndTextTest, AnUpgradeStepStoresItsLevelAndPowerUnderTheItemsKeys) {
  auto& row = Row(UPGRADE_ITEM_TYPE::sword);
  Step();
  EXPECT_EQ(row.extraTxt->text, "+0");
  EXPECT_EQ(row.coinTxt->text, "100");
  EXPECT_EQ(DotsOn(row), 0);
  EXPECT_FALSE(row.upgradeDots[3]->enabled()) << "a dot beyond the levels is switched off";
  // The entries run in order on one row, each starting from the level the one before left. Coins
  // are set afresh each time: 150 - 100 leaves 50 at level 1, 199 cannot pay 200, 200 - 200 leaves
  // 0 at level 2, and 1000 - 300 leaves 700 at level 3. Inside this test the name now means the
  // struct, so the fixture's Step() has to be called above it.
  struct Step {
    int coinsBefore, coinsAfter, level;
    float power;
    const char *extra, *price;
  } steps[] = {{150, 50, 1, 2, "+2", "200"},
               {199, 199, 1, 2, "+2", "200"},  // too few: nothing changes
               {200, 0, 2, 3.5f, "+3", "300"},
               {1000, 700, 3, 5, "+5", "MAX"}};
  for (const auto& s : steps) {
    GlobalValue::SavedCoins(s.coinsBefore);
    row.Upgrade();
    // Reading the store directly checks the key names as well as the values. The default of -1
    // matches no expected value, so a missing key fails.
    EXPECT_EQ(store().GetInt("Coins", -1), s.coinsAfter) << s.coinsBefore;
    EXPECT_EQ(store().GetInt("sword", -1), s.level) << s.coinsBefore;
    EXPECT_FLOAT_EQ(store().GetFloat("swordUpgradeItemPower", -1), s.power) << s.coinsBefore;
    EXPECT_EQ(row.extraTxt->text, s.extra);
    EXPECT_EQ(row.coinTxt->text, s.price);
    EXPECT_EQ(DotsOn(row), s.level);
  }
  // With the last level bought there is nothing left to sell, so the button's object is switched
  // off.
  EXPECT_FALSE(row.upgradeButton->gameObject().activeSelf());
  row.Upgrade();  // past the last level: nothing
  EXPECT_EQ(store().GetInt("sword", -1), 3);
  EXPECT_EQ(GlobalValue::SavedCoins(), 700);
}

TEST_F(ShopAndTextTest, TheDodgeRowReadsMinusAndPowersAreTruncated) {
  struct Case {
    UPGRADE_ITEM_TYPE type;
    const char* key;
    float power;
    const char* text;
  } cases[] = {{UPGRADE_ITEM_TYPE::doggeRecharge, "doggeRechargeUpgradeItemPower", 2, "-2"},
               {UPGRADE_ITEM_TYPE::shield, "shieldUpgradeItemPower", 2.7f, "+2"},
               {UPGRADE_ITEM_TYPE::dartHoler, "dartHolerUpgradeItemPower", 0, "+0"}};
  for (const Case& c : cases) {
    // The power goes into the store before the row exists, so the text must come from the saved
    // value and not from a purchase.
    store().SetFloat(c.key, c.power);
    auto& row = Row(c.type);
    Step();
    EXPECT_EQ(row.extraTxt->text, c.text) << c.key;
  }
}

using UpgradeRows = std::vector<std::pair<std::string, std::vector<float>>>;

// Walks one object and its children depth first and appends a pair for each UpgradeItemUI found.
// Levels keep their order in the JSON, which the rising-power test relies on. A missing key inside
// such a component throws and fails the test.
void CollectUpgradeRows(const nlohmann::json& object, UpgradeRows& rows) {
  if (object.contains("components"))
    for (const auto& c : object.at("components"))
      if (c.at("type") == "UpgradeItemUI") {
        std::vector<float> powers;
        for (const auto& level : c.at("itemUpgrade")) powers.push_back(level.at("power"));
        rows.emplace_back(c.at("upgradeType").get<std::string>(), powers);
      }
  if (object.contains("children"))
    for (const auto& child : object.at("children")) CollectUpgradeRows(child, rows);
}

// Every row of the shop in the shipped home scene: its type and its levels' powers in buying
// order.
UpgradeRows ShippedUpgradeRows() {
  // Reads the built assets, so the build must have produced scenes/home.json. If the file cannot
  // be opened, the parse throws.
  std::ifstream file(std::filesystem::path(game::BuiltAssetDir()) / "scenes/home.json");
  const nlohmann::json scene = nlohmann::json::parse(file);
  UpgradeRows rows;
  for (const auto& o : scene.at("objects")) CollectUpgradeRows(o, rows);
  return rows;
}

TEST_F(ShopAndTextTest, EveryShippedUpgradeLevelMakesItsItemBetter) {
  const auto rows = ShippedUpgradeRows();
  // Without this check an empty or shortened list would let the loop below pass with little or
  // nothing tested.
  ASSERT_EQ(rows.size(), 5u);
  auto& relay = sd::CreateObject("Input").AddComponent<platformer::ControllerInput>();
  for (const auto& [type, powers] : rows) {
    ASSERT_FALSE(powers.empty()) << type;
    // Each level's power is more than the last ("+" more damage, capacity, shield; "-" more
    // seconds off the dodge's cooldown), and more than nothing bought.
    float before = 0;
    // The unmodified cooldown is the starting point, so the first dodge level must already shorten
    // it.
    float cooldownBefore = relay.dodgeCoolDown;
    for (float power : powers) {
      EXPECT_GT(power, before) << type;
      before = power;
      if (type != "doggeRecharge") continue;
      // Saves the power as a purchase would, so that DodgeCoolDown() takes it into account on the
      // next call.
      GlobalValue::UpgradeItemPower(type, power);
      EXPECT_LT(relay.DodgeCoolDown(), cooldownBefore) << "dodge recharge power " << power;
      cooldownBefore = relay.DodgeCoolDown();
    }
  }
}

TEST_F(ShopAndTextTest, TheVideoWaitReadsMinutesAndTwoDigitSeconds) {
  struct Case {
    double seconds;
    // Seconds are cut, not rounded: 65.7 is one minute and 5 seconds, and 0.4 reads as zero.
    const char* text;
  } cases[] = {{65.7, "1:05"}, {59, "0:59"}, {0.4, "0:00"}, {600, "10:00"}};
  for (const Case& c : cases) EXPECT_EQ(menus::ShopItemUI::CountDown(c.seconds), c.text);
}

TEST_F(ShopAndTextTest, TypedTextAppearsLetterByLetterAndWholeOnSkip) {
  sd::SceneObject& box = sd::CreateObject("Box");
  auto& label = box.AddComponent<sd::Text>();
  label.text = "Shown in the scene";  // an empty textComp types this text
  auto& typer = box.AddComponent<menus::TextTyper>();
  typer.letterPause = 0.05f;
  Step();
  EXPECT_EQ(typer.message, "Shown in the scene");
  // The message has 18 letters. After one frame at most two may show, and 0.3 s at 0.05 s a letter
  // gives about six, well short of the whole.
  EXPECT_LT(label.text.size(), 3u);
  StepSeconds(0.3f);
  EXPECT_GT(label.text.size(), 3u);
  EXPECT_LT(label.text.size(), typer.message.size());
  typer.Complete();
  EXPECT_EQ(label.text, "Shown in the scene");
  // One second would be enough to type the whole message again, so a typing run still alive after
  // Complete() would show here.
  StepSeconds(1);
  EXPECT_EQ(label.text, "Shown in the scene") << "typing stopped";

  typer.Reset("Héllo");
  StepUntil([&] { return !typer.isTyping(); });
  EXPECT_EQ(label.text, "Héllo") << "a two-byte letter appears whole";
  EXPECT_TRUE(log().Contains(sd::LogLevel::Info, "Done"));
}

TEST_F(ShopAndTextTest, AFloatingTextNeedsItsTemplate) {
  auto& manager = sd::CreateObject("Texts").AddComponent<menus::FloatingTextManager>();
  manager.ShowText({}, {0, 0});
  EXPECT_TRUE(log().Contains(sd::LogLevel::Error, "Need place FloatingText to GameManage object"));

  sd::SceneObject& tmpl = sd::CreateObject("FloatingText");
  // The template carries a FloatingText of its own. It stays inactive, so the search below counts
  // the shown copy and not the template.
  tmpl.SetActive(false);
  tmpl.AddComponent<sd::RectTransform>();
  auto& floating = tmpl.AddComponent<menus::FloatingText>();
  floating.floatingText = &tmpl.AddComponent<sd::Text>();
  manager.FloatingText = &tmpl;
  menus::FloatingTextParameter para;
  para.message = "+1";
  manager.ShowText(para, {3, 4});
  std::vector<menus::FloatingText*> shown = sd::FindObjectsOfType<menus::FloatingText>();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->floatingText->text, "+1");
  EXPECT_FLOAT_EQ(shown[0]->currentPos.x, 3);
  // The owner stands at y 4 and the default offset adds 1.
  EXPECT_FLOAT_EQ(shown[0]->currentPos.y, 5) << "above the owner by the default offset";
  EXPECT_FLOAT_EQ(shown[0]->floatingText->color.b, para.textColor.b);
}

}  // namespace
