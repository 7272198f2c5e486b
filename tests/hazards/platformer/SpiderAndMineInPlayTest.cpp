// The shipped spider and mine in the play scene: the spider waits on its thread until the
// character comes under it, drops on it (one heart, the blink sparing the next touches), climbs
// back and keeps dropping after the character has gone; its health bar follows it and shows its
// hits. A mine's frost freezes what can be frozen.
#include <gtest/gtest.h>

#include "game/BuildPaths.h"
#include "hazards/platformer/EnemySpider.h"
#include "hazards/platformer/Miner.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/LineRenderer.h"
#include "platformer/enemies/EnemySupport.h"
#include "platformer/enemies/ICanFreeze.h"

namespace {

using hazards::EnemySpider;

class SpiderAndMineInPlayTest : public platformertest::EnemyTest {
 protected:
  void SetUp() override {
    // The test's own small health bar first, then the shipped content.
    const std::filesystem::path assets = game::BuiltAssetDir();
    sd::Resources::SetSearchRoots({tempDir(), assets, assets / "resources"});
    StartLevel();
  }
  static sd::SceneObject& Place(const char* path, sd::Vec2 at) {
    std::string error;
    auto tmpl = sd::Resources::Load<sd::ObjectTemplate>(path, error);
    EXPECT_TRUE(tmpl) << error;
    sd::SceneObject* made = sd::InstantiateTemplate(*tmpl, {at.x, at.y, 0});
    EXPECT_NE(made, nullptr) << path;
    sd::Physics::SyncTransforms();
    return *made;
  }
  static float HeroX() { return Hero().transform().position().x; }
  static void PutHero(float x) {
    Hero().transform().SetPosition({x, 0.66f, 0});
    sd::Physics::SyncTransforms();
  }
};

TEST_F(SpiderAndMineInPlayTest, TheSpiderDropsOnTheCharacterUnderItClimbsBackAndKeepsDropping) {
  PutHero(0);
  // Hung 4 units above the ground at x 6: its drop ends at y 1, at the character's chest.
  EnemySpider& spider =
      *Place("templates/platformer/enemies/spider", {6, 4}).GetComponent<EnemySpider>();
  StepSeconds(2);
  EXPECT_FALSE(spider.isMoving);
  EXPECT_FLOAT_EQ(spider.transform().position().y, 4);
  const int health = Hero().Health;
  PutHero(6);
  // The drop takes 1 / speedDown s: the spider is seen coming for that long before it reaches
  // the character.
  const float dropSeconds = 1 / spider.speedDown;
  ASSERT_GE(dropSeconds, 0.3f);
  Step();
  EXPECT_TRUE(spider.isMoving);
  StepSeconds(dropSeconds * 0.8f);
  EXPECT_EQ(Hero().Health, health);
  EXPECT_LT(spider.transform().position().y, 4);
  StepSeconds(0.4f);
  EXPECT_FLOAT_EQ(spider.transform().position().y, 1);
  // One heart: the character blinks while the spider stays on it.
  EXPECT_EQ(Hero().Health, health - 1);
  EXPECT_TRUE(Hero().isBlinking);
  // The character leaves; the spider climbs back to its top and drops again all the same.
  PutHero(-3);
  StepSeconds(spider.waitAtBottom + 1 / spider.speedUp + 0.1f);
  EXPECT_FLOAT_EQ(spider.transform().position().y, 4);
  StepSeconds(spider.waitAtTop + dropSeconds + 0.1f);
  EXPECT_FLOAT_EQ(spider.transform().position().y, 1);
  EXPECT_EQ(Hero().Health, health - 1);
  // All the while the thread ran from the top point to the spider.
  const sd::LineRenderer& thread = *spider.lineRen;
  ASSERT_EQ(thread.positionCount(), 2);
  EXPECT_FLOAT_EQ(thread.positions[0].y, 4);
  EXPECT_FLOAT_EQ(thread.positions[1].y, 1);
}

TEST_F(SpiderAndMineInPlayTest, TheSpiderSeesTheCharacterAnywhereInItsDetectorHoweverFarItReaches) {
  struct Case {
    float hangAt, boxDown, boxDepth, heroX;
    bool drops;
  } cases[] = {{4, 2, 4, 6, true},     {4, 2, 4, 9, false},   {10, 8, 4, 6, true},
               {10, 8, 4, 7.4f, true}, {10, 8, 4, 10, false}, {14, 7, 14, 6, true}};
  for (const Case& c : cases) {
    StartLevel();
    PutHero(c.heroX);
    EnemySpider& spider =
        *Place("templates/platformer/enemies/spider", {6, c.hangAt}).GetComponent<EnemySpider>();
    auto& eyes = *spider.GetComponent<platformer::CheckTargetHelper>();
    eyes.boxOffset = {0, -c.boxDown};
    eyes.size = {3, c.boxDepth};
    Step(3);
    EXPECT_EQ(spider.isMoving, c.drops) << c.hangAt << " " << c.heroX;
  }
}

TEST_F(SpiderAndMineInPlayTest, TheSpidersHealthBarFollowsItShowsItsHitsAndGoesWithIt) {
  PutHero(-3);
  EnemySpider& spider =
      *Place("templates/platformer/enemies/spider", {6, 4}).GetComponent<EnemySpider>();
  spider.attackType = EnemySpider::AttackType::DetectPlayer;
  Step();
  ASSERT_TRUE(spider.healthBar);
  platformer::HealthBarEnemyNew& bar = *spider.healthBar;
  EXPECT_FLOAT_EQ(bar.transform().position().x, 6 + spider.healthBarOffset.x);
  EXPECT_FLOAT_EQ(bar.transform().position().y, 4 + spider.healthBarOffset.y);
  spider.TakeDamage(20, {0, 0}, nullptr, {0, 0, 0});
  EXPECT_FLOAT_EQ(bar.value(), 30.0f / 50);
  spider.transform().SetPosition({7, 3, 0});
  Step();
  EXPECT_FLOAT_EQ(bar.transform().position().x, 7 + spider.healthBarOffset.x);
  spider.TakeDamage(30, {0, 0}, nullptr, {0, 0, 0});
  Step();
  EXPECT_TRUE(Live("HealthBar").empty());
}

// Something that can be frozen and hurt, counting both.
class Frostable : public sd::Behaviour,
                  public platformer::ICanFreeze,
                  public platformer::ICanTakeDamage {
 public:
  int freezes = 0, hits = 0;
  void Freeze(sd::SceneObject*) override { ++freezes; }
  void TakeDamage(int, sd::Vec2, sd::SceneObject*, sd::Vec3) override { ++hits; }
};

TEST_F(SpiderAndMineInPlayTest, AMineWithFrostFreezesWhatItsBlastReaches) {
  PutHero(-3);
  for (bool frost : {false, true}) {
    // Beyond the mine's proximity check, inside its blast.
    sd::SceneObject& target = Block("Frozen", "Enemies", {11.8f, 4}, {0.8f, 1});
    auto& counter = target.AddComponent<Frostable>();
    hazards::Miner& mine =
        *Place("templates/platformer/enemies/mine", {10, 4}).GetComponent<hazards::Miner>();
    mine.canFreezeEnemy = frost;
    mine.TakeDamage(1, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_EQ(counter.freezes, frost ? 1 : 0);
    EXPECT_EQ(counter.hits, 1);
    sd::Destroy(&target);
    Step();
  }
}

}  // namespace
