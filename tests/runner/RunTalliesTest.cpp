// The run's tallies and displays: coin and special coin pickups, the streaming trigger passed
// on, letter icons lit by name, the special coins' placement, the heart row and the song bar.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "runner/Collect.h"
#include "runner/HealthView.h"
#include "runner/KelvoCoinsView.h"
#include "runner/ProgressBar.h"
#include "runner/RunnerTestSupport.h"
#include "runner/SegmentSpawner.h"
#include "runner/SpecialCoinSpawner.h"

namespace {

using runner::Collect;
using runner::KelvoCoinsView;

// Checks how pickups change the run's counts and displays, and how special coins are placed. Most
// pickup tests load a small scene, create objects with the right tag and call OnTriggerEnter by
// hand, so the result does not depend on movement; two others let real colliders meet over several
// steps. Collect::Instance is the shared state and is usable only after a scene with a Collect has
// been loaded and stepped. Removal of a pickup shows only after a further step, while counts
// change at once.
const sd::Color kUnlit{0.3f, 0.3f, 0.3f, 1};

class RunTalliesTest : public runnertest::RunnerSceneTest {
 protected:
  // The character with its collector, the coin text, the letter icons and a spawner that may
  // place segments at once.
  Collect& LoadRun() {
    // Written before the scene is loaded, because the spawner there names this template, by its
    // path without the extension.
    WriteFile("templates/segment.json", R"({"name": "Segment"})");
    LoadSceneText(R"({"objects": [
      {"id": "text", "name": "Coin Text", "components": [{"type": "Text"}]},
      {"name": "Player", "tag": "Player", "components": [
        {"type": "Collect", "coinText": "#text"}]},
      {"name": "Letters", "components": [{"type": "KelvoCoinsView",
        "kelvoCoinObjects": ["#k", "#e", "#l", "#v", "#o"]}]},
      {"id": "k", "name": "K", "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]},
      {"id": "e", "name": "E", "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]},
      {"id": "l", "name": "L", "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]},
      {"id": "v", "name": "V", "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]},
      {"id": "o", "name": "O", "components": [{"type": "Image", "color": [0.3, 0.3, 0.3, 1]}]},
      {"name": "Spawner", "components": [{"type": "SegmentSpawner",
        "segments": ["templates/segment"], "timeCounter": 0}]}]})");
    // Components start during this step, and Collect::Instance is read only after it. The spawner
    // also places its first segment, which is why the tests below count from one.
    Step();
    EXPECT_NE(Collect::Instance, nullptr);
    return *Collect::Instance;
  }
  // A pickup or trigger with a trigger collider, as the character would touch it.
  static sd::Collider& Pickup(const std::string& name, const std::string& tag, sd::Vec2 at) {
    sd::SceneObject& o = sd::CreateObject(name);
    // The tag decides how the collector treats the object: "Coin Gold", "Coin Special" or
    // "NextSegmentTrigger". The name matters only for special coins, where it picks the letter.
    o.tag = tag;
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<sd::BoxCollider>();
    box.SetTrigger(true);
    return box;
  }
  // The order K, E, L, V, O is the same as in kelvoCoinObjects, so index 3 is V in every check
  // that uses the result.
  static std::vector<sd::Color> IconColours() {
    std::vector<sd::Color> colours;
    for (const char* name : {"K", "E", "L", "V", "O"})
      colours.push_back(sd::Find(name)->GetComponent<sd::Image>()->color);
    return colours;
  }
  static sd::Text& CoinText() { return *sd::Find("Coin Text")->GetComponent<sd::Text>(); }
};

TEST_F(RunTalliesTest, GoldCoinIsCountedShownAndRemoved) {
  Collect& collect = LoadRun();
  // A Ref turns false once its object is destroyed, so it can still be tested after the coin has
  // gone; a plain pointer could not.
  sd::Ref<sd::SceneObject> coin = &Pickup("Coin", "Coin Gold", {3, 2}).gameObject();
  collect.OnTriggerEnter(*coin->GetComponent<sd::BoxCollider>());
  collect.OnTriggerEnter(Pickup("Coin 2", "Coin Gold", {4, 2}));
  // The coin is removed at the end of the frame, so the check on the Ref needs this step.
  Step();
  EXPECT_EQ(collect.coins, 2);
  EXPECT_EQ(CoinText().text, "2");
  EXPECT_FALSE(coin);
}

TEST_F(RunTalliesTest, WhileNotCollectingNothingIsTakenAndNoSegmentIsPlaced) {
  Collect& collect = LoadRun();
  collect.StopCollecting();
  sd::Ref<sd::SceneObject> coin = &Pickup("Coin", "Coin Gold", {3, 2}).gameObject();
  collect.OnTriggerEnter(*coin->GetComponent<sd::BoxCollider>());
  // The stop applies to streaming triggers as well as coins: the segment count below stays at the
  // one placed at the start.
  collect.OnTriggerEnter(Pickup("Trigger", "NextSegmentTrigger", {50, 0}));
  Step();
  EXPECT_TRUE(coin);
  EXPECT_EQ(collect.coins, 0);
  EXPECT_EQ(runner::SegmentSpawner::Instance->spawnedSegments.size(), 1u);

  // The coin refused earlier still exists, so the very same object can be taken once collecting
  // resumes.
  collect.StartCollecting();
  collect.OnTriggerEnter(*coin->GetComponent<sd::BoxCollider>());
  EXPECT_EQ(collect.coins, 1);
}

TEST_F(RunTalliesTest, StreamingTriggerAsksForTheNextSegmentAndStays) {
  Collect& collect = LoadRun();
  sd::Ref<sd::SceneObject> trigger = &Pickup("Trigger", "NextSegmentTrigger", {50, 0}).gameObject();
  collect.OnTriggerEnter(*trigger->GetComponent<sd::BoxCollider>());
  Step();
  EXPECT_TRUE(trigger);
  // Entry 0 is the segment placed at the start, and entry 1 is the one the trigger asked for. The
  // size is asserted because entry 1 is read next.
  ASSERT_EQ(runner::SegmentSpawner::Instance->spawnedSegments.size(), 2u);
  EXPECT_FLOAT_EQ(runner::SegmentSpawner::Instance->spawnedSegments[1]->transform().position().x,
                  125);
}

TEST_F(RunTalliesTest, SpecialCoinsLightTheirOwnLetterWhateverTheOrder) {
  Collect& collect = LoadRun();
  // V comes first on purpose: lighting icons by the number of coins taken would light index 0
  // here, not 3. The "(Clone)" ending must not disturb the match.
  collect.OnTriggerEnter(Pickup("Coin_Kelvo_V(Clone)", "Coin Special", {1, 1}));
  std::vector<sd::Color> lit = IconColours();
  EXPECT_EQ(lit[3], sd::Color::White());
  for (int i : {0, 1, 2, 4}) EXPECT_EQ(lit[i], kUnlit) << i;

  collect.OnTriggerEnter(Pickup("Coin_Kelvo_K", "Coin Special", {2, 1}));
  // A special coin whose name carries no letter still counts, so the tally is 3 while only K and V
  // are lit.
  collect.OnTriggerEnter(Pickup("Special Bonus", "Coin Special", {3, 1}));
  EXPECT_EQ(collect.specialCoins, 3);
  lit = IconColours();
  EXPECT_EQ(lit[0], sd::Color::White());
  for (int i : {1, 2, 4}) EXPECT_EQ(lit[i], kUnlit) << i;
}

TEST_F(RunTalliesTest, LettersLightByTheFirstTwelveCharactersOfTheName) {
  LoadRun();
  struct Case {
    const char* name;
    int icon;  // -1: none
  };
  // "Coin_Kelvo_" is eleven characters long, so the letter is the twelfth and anything after it is
  // ignored: "Coin_Kelvo_L 3" is matched as "Coin_Kelvo_L". Names that are too short, have another
  // letter or differ in case light nothing. "XCoin_Kelvo_K" is cut to "XCoin_Kelvo_", so a match
  // further along does not count.
  const Case cases[] = {{"Coin_Kelvo_K", 0},  {"Coin_Kelvo_E(Clone)", 1}, {"Coin_Kelvo_L 3", 2},
                        {"Coin_Kelvo_V", 3},  {"Coin_Kelvo_O(Clone)", 4}, {"Coin_Kelvo_", -1},
                        {"Coin_Kelvo_X", -1}, {"coin_kelvo_k", -1},       {"", -1},
                        {"XCoin_Kelvo_K", -1}};
  auto* view = sd::FindObjectOfType<KelvoCoinsView>();
  for (const Case& c : cases) {
    // Icons stay lit once lit, so each case starts from unlit ones; otherwise the K of the first
    // case would spoil the second.
    for (const char* name : {"K", "E", "L", "V", "O"})
      sd::Find(name)->GetComponent<sd::Image>()->color = kUnlit;
    view->LightUpCoinUI(c.name);
    const std::vector<sd::Color> lit = IconColours();
    // An icon value of -1 equals no index, so for those cases all five icons are expected to be
    // unlit.
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(lit[i], i == c.icon ? sd::Color::White() : kUnlit) << c.name << " icon " << i;
  }
}

TEST_F(RunTalliesTest, CharacterFallingThroughACoinTakesItOnContact) {
  // The character's lower edge starts at 2.5 and the coin's upper edge is at 0.25, so it has to
  // fall 2.25 before they touch. Collect has no coinText here, so the pickup must also work
  // without a display.
  LoadSceneText(R"({"objects": [
    {"name": "Player", "tag": "Player", "position": [0, 3], "components": [
      {"type": "PhysicsBody"}, {"type": "BoxCollider", "size": [1, 1]}, {"type": "Collect"}]},
    {"name": "Coin", "tag": "Coin Gold", "position": [0, 0], "components": [
      {"type": "BoxCollider", "size": [0.5, 0.5], "isTrigger": true}]}]})");
  // Waits for the coin to vanish rather than for a fixed time; 120 is the limit after which the
  // test fails.
  ASSERT_TRUE(StepUntil([] { return sd::Find("Coin") == nullptr; }, 120));
  ASSERT_NE(Collect::Instance, nullptr);
  EXPECT_EQ(Collect::Instance->coins, 1);
}

// The character's body and feet colliders both lie on a gold coin and on a letter: each pickup
// counts once, although both colliders report it before it is gone at the end of the frame.
TEST_F(RunTalliesTest, PickupUnderBothOfTheCharactersCollidersCountsOnce) {
  // The box spans y 0.35 to 1.15 and the circle 0 to 0.6, both inside the pickups' span of -0.5 to
  // 1.5, so each pickup is touched by both from the start. With gravityScale 0 the character does
  // not fall away from them.
  LoadSceneText(R"({"objects": [
    {"name": "Player", "tag": "Player", "position": [0, 0], "components": [
      {"type": "PhysicsBody", "gravityScale": 0},
      {"type": "BoxCollider", "size": [0.6, 0.8], "offset": [0, 0.75]},
      {"type": "CircleCollider", "radius": 0.3, "offset": [0, 0.3]}, {"type": "Collect"}]},
    {"name": "Coin", "tag": "Coin Gold", "position": [0, 0.5], "components": [
      {"type": "BoxCollider", "size": [2, 2], "isTrigger": true}]},
    {"name": "Coin_Kelvo_K", "tag": "Coin Special", "position": [0, 0.5], "components": [
      {"type": "BoxCollider", "size": [2, 2], "isTrigger": true}]}]})");
  // Several steps, so that a second count arriving in a later frame would show up too.
  Step(10);
  ASSERT_NE(Collect::Instance, nullptr);
  EXPECT_EQ(sd::Find("Coin"), nullptr);
  EXPECT_EQ(Collect::Instance->coins, 1);
  EXPECT_EQ(Collect::Instance->specialCoins, 1);
}

TEST_F(RunTalliesTest, KillsAreCountedThroughTheInstance) {
  LoadRun();
  // Kills are reported by a direct call on the instance, with no collider or pickup involved.
  Collect::Instance->IncreaseKillCount();
  Collect::Instance->IncreaseKillCount();
  EXPECT_EQ(Collect::Instance->kills, 2);
}

// ---- special coin placement ----

class SpecialCoinPlacementTest : public runnertest::RunnerSceneTest {
 protected:
  // Each template is written before any scene names it. The coin's own name also ends in its
  // letter, which PlacedCoins relies on.
  SpecialCoinPlacementTest() {
    for (const char* letter : {"K", "E", "L", "V", "O"})
      WriteFile(std::string("templates/Coin_Kelvo_") + letter + ".json",
                std::string(R"({"name": "Coin_Kelvo_)") + letter + R"(", "tag": "Coin Special"})");
  }
  // set1 and set2 are lists of x positions of the spots (all at y = 1).
  void LoadSpawner(const std::vector<int>& set1, const std::vector<int>& set2) {
    std::string objects, refs1, refs2;
    // Adds the spot objects and the matching reference list together, so the two cannot drift
    // apart. With xs {1, 2} and prefix "a" it appends objects a1 and a2 and sets refs to
    // "#a1","#a2". The prefix keeps ids of the two sets distinct even when they share an x.
    auto spots = [&](const std::vector<int>& xs, const char* prefix, std::string& refs) {
      for (int x : xs) {
        const std::string id = prefix + std::to_string(x);
        // Every spot ends in a comma, which stays valid JSON because the holder object always
        // follows.
        objects += R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" +
                   std::to_string(x) + ", 1]},";
        refs += std::string(refs.empty() ? "" : ",") + "\"#" + id + "\"";
      }
    };
    spots(set1, "a", refs1);
    spots(set2, "b", refs2);
    // The holder sits at 100, 100, far from the spots, so a coin that took its position from its
    // parent would fail the position checks.
    LoadSceneText(R"({"objects": [)" + objects + R"(
      {"id": "holder", "name": "Special Coins", "position": [100, 100]},
      {"name": "Spawner", "components": [{"type": "SpecialCoinSpawner",
        "specialCoins": ["templates/Coin_Kelvo_K", "templates/Coin_Kelvo_E",
          "templates/Coin_Kelvo_L", "templates/Coin_Kelvo_V", "templates/Coin_Kelvo_O"],
        "locationSet1": [)" +
                  refs1 + R"(], "locationSet2": [)" + refs2 + R"(],
        "specialCoinsCollector": "#holder"}]}]})");
    Step();
  }
  // x position of each placed coin by the letter its name starts with.
  static std::map<char, float> PlacedCoins() {
    // Keyed by letter, so two coins of the same letter would share an entry: a size of 5 proves
    // five different letters.
    std::map<char, float> placed;
    for (sd::SceneObject* coin : sd::FindObjectsWithTag("Coin Special")) {
      EXPECT_EQ(coin->transform().parent(), &sd::Find("Special Coins")->transform());
      EXPECT_FLOAT_EQ(coin->transform().position().y, 1);
      // Index 11 is the first character after "Coin_Kelvo_"; at() throws if a name is shorter than
      // that.
      placed[coin->name.at(11)] = coin->transform().position().x;
    }
    return placed;
  }
};

TEST_F(SpecialCoinPlacementTest, ThreeSpotsTakeKELAndTwoSpotsTakeVO) {
  LoadSpawner({1, 2, 3}, {20, 30});
  std::map<char, float> placed = PlacedCoins();
  ASSERT_EQ(placed.size(), 5u);
  // With exactly as many spots as coins every spot must be used, but which coin gets which is left
  // open, so the positions are compared as sets.
  EXPECT_EQ((std::set<float>{placed['K'], placed['E'], placed['L']}), (std::set<float>{1, 2, 3}));
  EXPECT_EQ((std::set<float>{placed['V'], placed['O']}), (std::set<float>{20, 30}));
}

TEST_F(SpecialCoinPlacementTest, EachCoinGetsASpotOfItsOwnFromItsSet) {
  LoadSpawner({1, 2, 3, 4, 5, 6}, {20, 30, 40});
  std::map<char, float> placed = PlacedCoins();
  ASSERT_EQ(placed.size(), 5u);
  std::set<float> first{placed['K'], placed['E'], placed['L']};
  // A set drops duplicates, so two coins on one spot would leave fewer than three values.
  EXPECT_EQ(first.size(), 3u);
  for (float x : first) EXPECT_LE(x, 6);
  EXPECT_NE(placed['V'], placed['O']);
  // The smallest spot of the second set is 20 and the largest of the first is 6, so these bounds
  // show which set a coin's spot came from.
  EXPECT_GE(std::min(placed['V'], placed['O']), 20);
}

TEST_F(SpecialCoinPlacementTest, TooFewSpotsPlaceNoCoinAndSayWhy) {
  // Only the first set is short, with two spots for three coins, yet V and O are not placed
  // either: it is all or nothing.
  LoadSpawner({1, 2}, {20, 30});
  EXPECT_TRUE(sd::FindObjectsWithTag("Coin Special").empty());
  EXPECT_EQ(log().lines().size(), 1u) << log().Dump();
}

// ---- heart row and song bar ----

TEST_F(RunTalliesTest, HeartRowHidesTheLastShownAndShowsTheNext) {
  // The fourth heart starts hidden, so the last one shown is index 2. ReduceHealth hides that one,
  // and the next IncreaseHealth brings it back before h3 is reached.
  LoadSceneText(R"({"objects": [
    {"id": "h0", "name": "H0"}, {"id": "h1", "name": "H1"}, {"id": "h2", "name": "H2"},
    {"id": "h3", "name": "H3", "active": false},
    {"name": "Hearts", "components": [{"type": "HealthView",
      "hearts": ["#h0", "#h1", "#h2", "#h3"]}]}]})");
  auto& view = *sd::FindObjectOfType<runner::HealthView>();
  std::vector<sd::Ref<sd::SceneObject>> hearts = view.hearts;
  // One character per heart from left to right, so "1100" means the first two are shown.
  auto shown = [&] {
    std::string s;
    for (auto& h : hearts) s += h->activeSelf() ? '1' : '0';
    return s;
  };
  EXPECT_EQ(shown(), "1110");
  view.ReduceHealth();
  EXPECT_EQ(shown(), "1100");
  view.IncreaseHealth();
  EXPECT_EQ(shown(), "1110");
  view.IncreaseHealth();
  EXPECT_EQ(shown(), "1111");

  view.IncreaseHealth();  // past the row's end: reported, nothing changes
  EXPECT_EQ(shown(), "1111");
  EXPECT_EQ(view.currentMaxActiveIndex, 3);
  // Four calls take the index from 3 to -1 and hide every heart; the fifth finds nothing left to
  // hide.
  for (int i = 0; i < 5; ++i) view.ReduceHealth();  // past the row's start likewise
  EXPECT_EQ(shown(), "0000");
  EXPECT_EQ(view.currentMaxActiveIndex, -1);
  // One line comes from the increase past the end and one from the fifth reduction, so calls
  // within the row log nothing.
  EXPECT_EQ(log().lines().size(), 2u) << log().Dump();
}

TEST_F(RunTalliesTest, SongBarFollowsThePlayingPosition) {
  sd::SceneObject& songObject = sd::CreateObject("Song");
  auto& song = songObject.AddComponent<sd::AudioSource>();
  song.playOnAwake = false;
  song.clip = Clip(80);
  sd::SceneObject& barObject = sd::CreateObject("Bar");
  // Kept inactive while it is put together, so that the bar has its song before it becomes active.
  barObject.SetActive(false);
  auto& slider = barObject.AddComponent<sd::Slider>();
  auto& bar = barObject.AddComponent<runner::ProgressBar>();
  bar.songAudioSource = &song;
  barObject.SetActive(true);
  // Starting at 10 tells the playing position apart from the time since Play: after two seconds
  // the bar must read 12, not 2.
  song.SetTime(10);
  song.Play();
  StepSeconds(2);
  EXPECT_FLOAT_EQ(slider.maxValue, 80);
  // The tolerance allows for the playing position moving on in whole steps.
  EXPECT_NEAR(slider.value, 12, 0.05);
}

}  // namespace
