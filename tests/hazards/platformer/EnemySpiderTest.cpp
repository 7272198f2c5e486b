// The spider on its thread: the drop cycle's course and timing, the thread drawn from the top
// point to the spider as it moves, a spider switched off and on again waiting at its top, and
// hits: the one for exactly the remaining health kills, the dead spider hops, falls through
// everything, loses its thread and is gone 1.5 s later.
#include <gtest/gtest.h>

#include <string>

#include "hazards/platformer/EnemySpider.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/LineRenderer.h"
#include "runner/RunnerTestSupport.h"

namespace {

using hazards::EnemySpider;

class EnemySpiderTest : public runnertest::RunnerSceneTest {
 protected:
  // A spider hung at (4, 5) that drops 3 units in 0.2 s, waits 1 s, climbs in 0.5 s, waits 0.5 s.
  EnemySpider& LoadSpider(const std::string& fields = "") {
    LoadSceneText(R"({"objects": [{"name": "Spider", "position": [4, 5, 0], "components": [
      {"type": "BoxCollider", "isTrigger": true, "size": [0.8, 0.6]},
      {"type": "LineRenderer", "width": 0.04},
      {"type": "EnemySpider", "lineRen": "#self/LineRenderer")" +
                  fields + "}], \"id\": \"self\"}]}");
    Step();
    return *sd::Find("Spider")->GetComponent<EnemySpider>();
  }
  static float Y(const EnemySpider& s) { return s.transform().position().y; }
  static const sd::LineRenderer& Thread(const EnemySpider& s) { return *s.lineRen; }
};

TEST_F(EnemySpiderTest, AnAutoSpiderDropsWaitsClimbsAndWaitsOverAndOver) {
  EnemySpider& spider = LoadSpider();
  EXPECT_TRUE(spider.isMoving);
  EXPECT_FLOAT_EQ(spider.upPoint.y, 5);
  EXPECT_FLOAT_EQ(spider.downPoint.y, 2);
  // Seconds since the cycle began, and where the spider is then.
  struct Sample {
    float at;
    float yMin, yMax;
    const char* what;
  } course[] = {{0.1f, 3, 4, "half way down"},         {0.25f, 2, 2, "at the bottom"},
                {1.15f, 2, 2, "still at the bottom"},  {1.45f, 3, 4, "half way up"},
                {1.75f, 5, 5, "back at the top"},      {2.15f, 5, 5, "waiting at the top"},
                {2.35f, 2.1f, 4.9f, "dropping again"}, {2.5f, 2, 2, "at the bottom again"}};
  float now = 1 / 60.0f;  // the first frame started the cycle
  for (const Sample& s : course) {
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_GE(Y(spider), s.yMin - 1e-4f) << s.what;
    EXPECT_LE(Y(spider), s.yMax + 1e-4f) << s.what;
    EXPECT_FLOAT_EQ(spider.transform().position().x, 4) << s.what;
  }
}

TEST_F(EnemySpiderTest, TheThreadRunsFromTheTopPointToTheSpiderAsItMoves) {
  EnemySpider& spider = LoadSpider(R"(, "localUpPoint": [0, 2], "localDownPoint": [1, -3])");
  for (int frame = 0; frame < 150; frame += 7) {
    Step(7);
    const sd::LineRenderer& thread = Thread(spider);
    ASSERT_EQ(thread.positionCount(), 2) << frame;
    EXPECT_FLOAT_EQ(thread.positions[0].x, 4) << frame;
    EXPECT_FLOAT_EQ(thread.positions[0].y, 7) << frame;
    EXPECT_FLOAT_EQ(thread.positions[0].z, 0) << frame;
    // Drawn after the spider moved this frame: the end is where it is now, not a frame behind.
    EXPECT_FLOAT_EQ(thread.positions[1].x, spider.transform().position().x) << frame;
    EXPECT_FLOAT_EQ(thread.positions[1].y, spider.transform().position().y) << frame;
  }
  EXPECT_LT(Y(spider), 5);  // it did go down along the way
}

TEST_F(EnemySpiderTest, ASpiderSwitchedOffAndOnWaitsAtItsTopAndStartsNoNewCycle) {
  EnemySpider& spider = LoadSpider();
  StepSeconds(0.5f);
  ASSERT_FLOAT_EQ(Y(spider), 2);
  spider.SetEnabled(false);
  EXPECT_FALSE(spider.isMoving);
  spider.SetEnabled(true);
  EXPECT_FLOAT_EQ(Y(spider), 5);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(Y(spider), 5);
  EXPECT_FALSE(spider.isMoving);
  // The same for its object switched off and on.
  EnemySpider& again = LoadSpider();
  StepSeconds(0.1f);
  again.gameObject().SetActive(false);
  again.gameObject().SetActive(true);
  StepSeconds(3);
  EXPECT_FLOAT_EQ(Y(again), 5);
}

TEST_F(EnemySpiderTest, HitsWearItsHealthDownAndTheOneForWhatIsLeftKills) {
  struct Case {
    std::vector<int> hits;
    float healthAfter;
    bool dead;
  } cases[] = {{{20}, 30, false},
               {{20, 29}, 1, false},
               {{20, 30}, 0, true},
               {{60}, -10, true},
               {{50, 40}, 0, true}};  // the last hit lands on a dead spider
  for (const Case& c : cases) {
    EnemySpider& spider = LoadSpider();
    for (int damage : c.hits) spider.TakeDamage(damage, {0, 0}, nullptr, {0, 0, 0});
    EXPECT_FLOAT_EQ(spider.currentHealth, c.healthAfter) << c.hits.size();
    EXPECT_EQ(spider.isDead, c.dead) << c.hits.size();
  }
}

TEST_F(EnemySpiderTest, AKilledSpiderHopsFallsThroughEverythingAndIsGoneLater) {
  // A floor just below the spider's bottom point: the dead spider falls through it.
  EnemySpider& spider = LoadSpider();
  sd::SceneObject& floor = sd::CreateObject("Floor");
  floor.transform().SetPosition({4, 1.4f, 0});
  floor.AddComponent<sd::BoxCollider>().SetSize({6, 0.5f});
  StepSeconds(0.1f);
  spider.TakeDamage(50, {0, 0}, nullptr, {0, 0, 0});
  EXPECT_EQ(Thread(spider).positionCount(), 0);
  EXPECT_FALSE(spider.enabled());
  EXPECT_FALSE(spider.GetComponent<sd::BoxCollider>()->enabled());
  const auto* body = spider.GetComponent<sd::PhysicsBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), sd::BodyType::Dynamic);
  EXPECT_FLOAT_EQ(body->gravityScale(), 2);
  const float diedAt = Y(spider);
  StepSeconds(0.2f);
  EXPECT_GT(Y(spider), diedAt);  // the hop
  StepSeconds(1.1f);
  EXPECT_LT(Y(spider), 1.0f);  // through the floor
  EXPECT_EQ(Thread(spider).positionCount(), 0);
  StepSeconds(0.25f);
  EXPECT_EQ(sd::Find("Spider"), nullptr);
}

}  // namespace
