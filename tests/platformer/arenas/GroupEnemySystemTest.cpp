// Enemy arenas: enemies stand frozen until the character enters, the pan holds the character
// under the warning banner, the groups come all at once or one after another in their order, the
// camera stays on the arena for the fight, and clearing it sounds, shows "clean" and gives the key
// only when set to.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "platform/core/Reflection.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/CombatSupport.h"
#include "platformer/GroupEnemySystemUI.h"
#include "platformer/SoundManager.h"
#include "platformer/arenas/GroupEnemyMember.h"
#include "platformer/arenas/GroupEnemySystem.h"
#include "platformer/enemies/SmartEnemyGrounded.h"
#include "presentation/CameraFollow.h"

namespace {

using platformer::GroupEnemySystem;
using Show = GroupEnemySystem::SHOWENEMYTYPE;
using Key = GroupEnemySystem::GETKEYTYPE;

// An enemy's logic as the arena sees it: it counts the frames it runs and notes the start
// messages it receives.
class ArenaTestEnemy : public sd::Behaviour {
 public:
  // One list shared by all instances, because the arena decides when an enemy is told to start and
  // the tests need the order across enemies. The fixture points it at its own vector while a test
  // runs; at any other time it is null and Note drops the message.
  static inline std::vector<std::string>* messages = nullptr;
  int framesRun = 0;
  void Update() override { ++framesRun; }
  void Play() { Note("Play"); }
  void IPlay() { Note("IPlay"); }
  // Puts both methods in the type registry under their names. Nothing here calls them directly, so
  // an entry in the list shows that a start message reached the enemy by name.
  static void Describe(sd::TypeInfo<ArenaTestEnemy>& t) {
    t.Method("Play", &ArenaTestEnemy::Play).Method("IPlay", &ArenaTestEnemy::IPlay);
  }

 private:
  // An entry is the object's name, a dot and the message, for example "G1E1.Play"; the tests
  // compare these strings literally.
  void Note(const char* what) {
    if (messages) messages->push_back(gameObject().name + "." + what);
  }
};

// Builds an arena, walks the character into it and looks enemies and banners up by name. Two
// separate states matter: Active tells whether an enemy is in the scene at all, Running whether
// its logic is switched on. A frozen enemy is active but not running; a group still to come is not
// active.
class GroupEnemySystemTest : public platformertest::CombatTest {
 protected:
  // Other positions are offsets from this: the first enemy of a group stands at 5 + 3 + 1 = 9, the
  // camera's point of interest at 5 + 6 = 11.
  static constexpr float kArenaX = 5;

  GroupEnemySystemTest() {
    sd::TypeRegistry::Instance().Register<ArenaTestEnemy>("ArenaTestEnemy");
    ArenaTestEnemy::messages = &messages;
  }
  // The body runs before the members are destroyed, so the shared pointer is cleared while the
  // vector still exists and no late message can reach a dead one.
  ~GroupEnemySystemTest() override { ArenaTestEnemy::messages = nullptr; }

  // The level, the HUD banners, and an arena at x 5 whose groups hold `sizes` enemies each,
  // named G<group>E<n>, standing beyond it.
  GroupEnemySystem& Arena(Show show, std::vector<int> order, std::vector<int> sizes,
                          Key key = Key::KEY) {
    // Arena may be called several times in one test, as the loops over cases do. Names then refer
    // to the newest objects, but the message list is not emptied, so only tests that build one
    // arena compare it whole.
    StartLevel();
    sd::SceneObject& hud = sd::CreateObject("ArenaBanners");
    auto& ui = hud.AddComponent<platformer::GroupEnemySystemUI>();
    // The banners go into the same map as the enemies, so Banner can find them through Enemy.
    ui.warning = objects["Warning"] = &sd::CreateObject("Warning");
    ui.clean = objects["Clean"] = &sd::CreateObject("Clean");
    sd::SceneObject& look = sd::CreateObject("Look");
    look.transform().SetPosition({kArenaX + 6, 3, -10});
    auto& arena = Bare();
    arena.showEnemyType = show;
    // Group numbers count from 1: with {2, 1} the enemies named G2 come before those named G1.
    arena.showOrderGroup = std::move(order);
    arena.getKeyType = key;
    arena.sendMessage = true;
    arena.targetCameraLook = &look.transform();
    for (size_t g = 0; g < sizes.size(); ++g) {
      arena.EnemyGroup.emplace_back();
      for (int n = 1; n <= sizes[g]; ++n) {
        char name[48];
        std::snprintf(name, sizeof name, "G%zuE%d", g + 1, n);
        sd::SceneObject& enemy = sd::CreateObject(name);
        // The place depends on n alone, so enemies with the same number in different groups share
        // a spot: G1E1 and G2E1 both stand at x 9.
        enemy.transform().SetPosition({kArenaX + 3 + n, 0.7f, 0});
        enemy.AddComponent<ArenaTestEnemy>();
        objects[name] = &enemy;
        arena.EnemyGroup.back().miniGroup.push_back(&enemy);
      }
    }
    sd::Physics::SyncTransforms();
    Step(3);  // start and set-up
    return arena;
  }
  // An arena at x 5 with its entry trigger and no groups yet.
  static GroupEnemySystem& Bare() {
    // Takes no step, so a caller can still set fields and add groups before the arena's first
    // frame.
    sd::SceneObject& root = sd::CreateObject("Arena");
    root.transform().SetPosition({kArenaX, 1, 0});
    auto& box = root.AddComponent<sd::BoxCollider>();
    box.SetSize({1, 4});
    box.SetTrigger(true);
    return root.AddComponent<GroupEnemySystem>();
  }
  // Puts the character straight into the trigger instead of walking it there. After the two steps
  // the pan has begun but is not over, which is the state the pan test examines.
  void Enter() {
    Hero().transform().SetPosition({kArenaX, 0.66f, 0});
    sd::Physics::SyncTransforms();
    Step(2);
  }
  void EnterAndWaitOutThePan() {
    Enter();
    // The pan and the release of the first enemies must fit in this time; a longer pan would break
    // every test that uses this helper.
    StepSeconds(0.6f);
  }
  // The name must belong to an object that still exists: the map holds references that read as
  // null once their object is destroyed, so a killed enemy can't be asked about again.
  sd::SceneObject& Enemy(const char* name) {
    sd::SceneObject* o = objects[name].get();
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  bool Active(const char* name) { return Enemy(name).activeInHierarchy(); }
  // Reads only the first ArenaTestEnemy on the object, even when a test has added more.
  bool Running(const char* name) { return Enemy(name).GetComponent<ArenaTestEnemy>()->enabled(); }
  void Kill(const char* name) { sd::Destroy(&Enemy(name)); }
  bool Banner(const char* name) { return Enemy(name).activeSelf(); }
  static presentation::CameraFollow& Follow() { return *presentation::CameraFollow::Instance; }
  static sd::AudioSource& Music() { return *platformer::SoundManager::Instance->musicAudio; }

  std::vector<std::string> messages;
  std::map<std::string, sd::Ref<sd::SceneObject>> objects;
};

TEST_F(GroupEnemySystemTest, ShowAllHoldsEveryEnemyFrozenUntilEntryThenClearsWhenTheLastIsGone) {
  // The order names only group 1, yet both groups are expected to wake: in this mode the order
  // does not hold any group back.
  GroupEnemySystem& arena = Arena(Show::ShowAll, {1}, {3, 3});
  const std::vector<const char*> all = {"G1E1", "G1E2", "G1E3", "G2E1", "G2E2", "G2E3"};
  StepSeconds(1);
  for (const char* e : all) {
    EXPECT_TRUE(Active(e)) << e;
    EXPECT_FALSE(Running(e)) << e;
  }
  EnterAndWaitOutThePan();
  EXPECT_TRUE(arena.isWorked);
  for (const char* e : all) EXPECT_TRUE(Running(e)) << e;
  EXPECT_EQ(messages.front(), "G1E1.Play");
  EXPECT_EQ(messages[1], "G1E1.IPlay");
  // Six enemies with two messages each.
  EXPECT_EQ(messages.size(), 12u);
  for (const char* e : all) {
    // Checked before each removal, so the last check runs with G2E3 alone still standing.
    EXPECT_FALSE(arena.isFinishUse) << "cleared with " << e << " still standing";
    // Compared as a string because == on two char pointers would compare addresses.
    if (std::string(e) == "G2E3")
      Enemy(e).SetActive(false);  // a deactivated enemy counts as gone too
    else
      Kill(e);
    Step(2);
  }
  EXPECT_TRUE(arena.isFinishUse);
  EXPECT_TRUE(Game().hasKey);
  EXPECT_TRUE(Banner("Clean"));
  StepSeconds(2.1f);
  EXPECT_FALSE(Banner("Clean"));
}

TEST_F(GroupEnemySystemTest, OneByOneReleasesTheGroupsInTheirOrderEachWhenThePreviousIsGone) {
  GroupEnemySystem& arena = Arena(Show::OneByOne, {2, 1}, {2, 2});
  // The first group to come stands frozen in sight from the start; the other is hidden.
  EXPECT_TRUE(Active("G2E1"));
  EXPECT_TRUE(Active("G2E2"));
  EXPECT_FALSE(Running("G2E1"));
  EXPECT_FALSE(Active("G1E1"));
  EXPECT_FALSE(Active("G1E2"));
  EnterAndWaitOutThePan();
  EXPECT_TRUE(Running("G2E1"));
  EXPECT_TRUE(Running("G2E2"));
  EXPECT_FALSE(Active("G1E1"));
  // Nothing from group 1 yet: a hidden group gets its start messages only when its turn comes.
  EXPECT_EQ(messages,
            (std::vector<std::string>{"G2E1.Play", "G2E1.IPlay", "G2E2.Play", "G2E2.IPlay"}));
  Kill("G2E1");
  Step(3);
  EXPECT_FALSE(Active("G1E1")) << "the next group came while one of this one stood";
  Kill("G2E2");
  Step(4);
  EXPECT_TRUE(Active("G1E1"));
  EXPECT_TRUE(Running("G1E1"));
  EXPECT_TRUE(Running("G1E2"));
  EXPECT_FALSE(arena.isFinishUse);
  Kill("G1E1");
  Kill("G1E2");
  Step(3);
  EXPECT_TRUE(arena.isFinishUse);
  EXPECT_TRUE(Banner("Clean"));
}

TEST_F(GroupEnemySystemTest, ClearingGivesTheKeyOnlyWithTheKeySetting) {
  struct Case {
    Show show;
    Key key;
    bool hasKey;
  };
  // Each NOKEY case follows one that gave the key, so it also shows that a new level starts
  // without it.
  for (Case c : {Case{Show::ShowAll, Key::KEY, true}, Case{Show::ShowAll, Key::NOKEY, false},
                 Case{Show::OneByOne, Key::KEY, true}, Case{Show::OneByOne, Key::NOKEY, false}}) {
    GroupEnemySystem& arena = Arena(c.show, {1}, {1}, c.key);
    EnterAndWaitOutThePan();
    Kill("G1E1");
    Step(4);
    EXPECT_TRUE(arena.isFinishUse) << static_cast<int>(c.show);
    EXPECT_EQ(Game().hasKey, c.hasKey) << static_cast<int>(c.show) << static_cast<int>(c.key);
    EXPECT_TRUE(Banner("Clean")) << static_cast<int>(c.key);
  }
}

TEST_F(GroupEnemySystemTest, ThePanHoldsTheCharacterUnderTheWarningAndAllEndsTogether) {
  GroupEnemySystem& arena = Arena(Show::ShowAll, {1}, {1});
  Enter();
  EXPECT_TRUE(arena.isCameraLooking);
  EXPECT_FALSE(Hero().isPlaying);
  EXPECT_TRUE(Banner("Warning"));
  EXPECT_TRUE(Music().mute);
  EXPECT_FALSE(Follow().enabled());
  EXPECT_FALSE(Running("G1E1"));
  // Stops on the frame the outward pan ends, so the camera is measured at its far point before it
  // travels back. The cap keeps a stuck pan from hanging the test.
  for (int frame = 0; frame < 30 && arena.moveCameraToTarget; ++frame) Step();
  EXPECT_FALSE(arena.moveCameraToTarget) << "the pan never reached its point";
  EXPECT_NEAR(Follow().transform().position().x, kArenaX + 6, 0.2f)
      << "the camera was not at the point of interest (did the follower keep it?)";
  for (int frame = 0; frame < 30 && arena.isCameraLooking; ++frame) Step();
  EXPECT_LT(Follow().transform().position().x, kArenaX + 1)
      << "the camera did not come back from the point to the character";
  StepSeconds(0.2f);
  EXPECT_FALSE(arena.isCameraLooking);
  EXPECT_TRUE(Hero().isPlaying);
  EXPECT_FALSE(Banner("Warning"));
  EXPECT_FALSE(Music().mute);
  EXPECT_TRUE(Follow().enabled());
  EXPECT_TRUE(Running("G1E1"));
}

TEST_F(GroupEnemySystemTest, TheCameraAndTheCharacterStayOnTheArenaUntilItIsCleared) {
  for (bool markers : {false, true}) {
    SCOPED_TRACE(markers ? "limits by markers" : "limits by half width");
    GroupEnemySystem& arena = Arena(Show::OneByOne, {1, 2}, {1, 1});
    float left = kArenaX - arena.lockHalfWidth, right = kArenaX + arena.lockHalfWidth;
    if (markers) {
      // Unequal distances, 1 to the left and 5 to the right, so limits taken from a half width
      // around the arena could not match both.
      left = kArenaX - 1;
      right = kArenaX + 5;
      arena.lockMinPos = &sd::CreateObject("LockMin").transform();
      arena.lockMinPos->SetPosition({left, 0, 0});
      arena.lockMaxPos = &sd::CreateObject("LockMax").transform();
      arena.lockMaxPos->SetPosition({right, 0, 0});
    }
    // Saved before entry because the lock overwrites the follower's limits; clearing the arena has
    // to bring exactly these back.
    const sd::Vec2 min = Follow()._min, max = Follow()._max;
    EnterAndWaitOutThePan();
    EXPECT_TRUE(arena.IsCameraLocked());
    EXPECT_FLOAT_EQ(Follow()._min.x, left);
    EXPECT_FLOAT_EQ(Follow()._max.x, right);
    keys().PressKey("d");
    StepSeconds(4);
    EXPECT_LT(Hero().transform().position().x, right)
        << "the character walked out of a locked arena";
    keys().ReleaseKey("d");
    Kill("G1E1");
    Step(4);
    EXPECT_TRUE(arena.IsCameraLocked()) << "unlocked between two groups";
    Kill("G2E1");
    Step(4);
    EXPECT_FALSE(arena.IsCameraLocked());
    EXPECT_EQ(Follow()._min.x, min.x);
    EXPECT_EQ(Follow()._max.x, max.x);
  }
}

TEST_F(GroupEnemySystemTest, OnlyTheCharacterEntersAndOnlyOnce) {
  GroupEnemySystem& arena = Arena(Show::ShowAll, {1}, {1});
  sd::SceneObject& crate = Block("Crate", "Default", {kArenaX, 0.7f}, {0.4f, 0.4f});
  // Kinematic, so gravity does not pull the crate out of the trigger while the test waits.
  crate.AddComponent<sd::PhysicsBody>().SetBodyType(sd::BodyType::Kinematic);
  Step(3);
  EXPECT_FALSE(arena.isCameraLooking);
  EXPECT_FALSE(Banner("Warning"));
  EnterAndWaitOutThePan();
  Kill("G1E1");
  Step(3);
  ASSERT_TRUE(arena.isFinishUse);
  // Out of the trigger first, so that the second Enter is a new entry and not a continued stay.
  Hero().transform().SetPosition({kArenaX - 3, 0.66f, 0});
  sd::Physics::SyncTransforms();
  Step(3);
  Enter();
  EXPECT_FALSE(arena.isCameraLooking);
  EXPECT_TRUE(Hero().isPlaying);
}

// A group's release wakes an enemy's behaviours a frame apart; an enemy beaten in between (its
// behaviours gone with it) is passed over, and the arena goes on to be cleared.
TEST_F(GroupEnemySystemTest, AnEnemyGoneWhileItsGroupWakesIsPassedOver) {
  GroupEnemySystem& arena = Arena(Show::OneByOne, {1}, {1});
  for (int more = 0; more < 2; ++more)  // behaviours that wake one and two frames later
    Enemy("G1E1").AddComponent<ArenaTestEnemy>();
  Enter();
  // Stops on the first frame the fight is on, when the first of the three behaviours may be awake
  // and the others are still due. Waiting a fixed time would miss that gap.
  for (int frame = 0; frame < 60 && !arena.isWorked; ++frame) Step();
  ASSERT_TRUE(arena.isWorked);
  Kill("G1E1");
  Step(4);
  EXPECT_TRUE(arena.isFinishUse);
}

TEST_F(GroupEnemySystemTest, AnOrderPastTheGroupsLogsAndReleasesNothingMore) {
  // Two groups exist, so the 3 points past them. Group 2 is never named and must stay hidden, and
  // the arena must not count as cleared.
  GroupEnemySystem& arena = Arena(Show::OneByOne, {1, 3}, {1, 1});
  EnterAndWaitOutThePan();
  Kill("G1E1");
  StepSeconds(1);
  EXPECT_TRUE(log().Contains(GroupEnemySystem::kWrongOrder));
  EXPECT_FALSE(Active("G2E1"));
  EXPECT_FALSE(arena.isFinishUse);
  EXPECT_FALSE(Game().hasKey);
}

TEST_F(GroupEnemySystemTest, EnemiesPlacedInAMapJoinTheirGroupAndComeInTheGroupsOrder) {
  StartLevel();
  auto& arena = Bare();
  sd::SceneObject& root = arena.gameObject();
  arena.showEnemyType = Show::OneByOne;  // no order set: group 1 comes first
  // A member of group 2 is created first, so creation order can't pass for group order.
  for (auto [name, group] : {std::pair{"Second", 2}, {"First", 1}, {"AlsoSecond", 2}}) {
    sd::SceneObject& enemy = sd::CreateObject(name);
    enemy.AddComponent<ArenaTestEnemy>();
    auto& member = enemy.AddComponent<platformer::GroupEnemyMember>();
    member.arena = &root;
    member.group = group;
    objects[name] = &enemy;
  }
  Step(3);
  ASSERT_EQ(arena.EnemyGroup.size(), 2u);
  EXPECT_EQ(arena.EnemyGroup[1].miniGroup.size(), 2u);
  EXPECT_TRUE(Active("First"));
  EXPECT_FALSE(Active("Second"));
  EnterAndWaitOutThePan();
  EXPECT_TRUE(Running("First"));
  Kill("First");
  Step(4);
  EXPECT_TRUE(Running("Second"));
  EXPECT_TRUE(Running("AlsoSecond"));
}

// The shipped walker as an arena holds it: it stands still until the pan is over, then walks,
// and the arena is cleared once the beaten walker is removed.
TEST_F(GroupEnemySystemTest, TheShippedWalkerWaitsFrozenAndItsDeathClearsTheArena) {
  StartLevel();
  const std::filesystem::path assets = game::BuiltAssetDir();
  sd::Resources::SetSearchRoots({tempDir(), assets, assets / "resources"});
  // Drops what was loaded under the earlier roots, so the template is looked up again under the
  // new ones.
  sd::Resources::ClearCache();
  auto walker = sd::Resources::Load<sd::ObjectTemplate>("templates/platformer/enemies/walker");
  ASSERT_TRUE(walker);
  GroupEnemySystem& fresh = Bare();
  sd::SceneObject* made = sd::InstantiateTemplate(*walker, {kArenaX + 6, 0.34f, 0});
  ASSERT_NE(made, nullptr);
  auto* enemy = made->GetComponent<platformer::SmartEnemyGrounded>();
  ASSERT_NE(enemy, nullptr);
  enemy->restMargin = 100;
  fresh.EnemyGroup.push_back({{made}});
  // Gives the walker time to settle before its position is taken, since the next check wants exact
  // equality.
  StepSeconds(2);
  const float frozenAt = made->transform().position().x;
  StepSeconds(1);
  EXPECT_EQ(made->transform().position().x, frozenAt) << "a frozen walker moved";
  EnterAndWaitOutThePan();
  StepSeconds(1.5f);
  EXPECT_NE(made->transform().position().x, frozenAt) << "the released walker stands";
  EXPECT_FALSE(fresh.isFinishUse);
  // Turns null when the walker is destroyed; the plain pointers made and enemy must not be used
  // after that.
  sd::Ref<sd::SceneObject> gone = made;
  enemy->TakeDamage(1000, {}, &Hero().gameObject(), {});
  // Removal comes some time after the fatal damage, so the loop waits for it, up to a limit.
  for (int i = 0; i < 600 && gone; ++i) Step();
  EXPECT_FALSE(gone) << "the beaten walker was never removed";
  Step(2);
  EXPECT_TRUE(fresh.isFinishUse);
  EXPECT_TRUE(Game().hasKey);
}

}  // namespace
