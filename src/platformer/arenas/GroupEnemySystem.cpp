// Enemy arenas.
#include "platformer/arenas/GroupEnemySystem.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "platformer/GameManager.h"
#include "platformer/GroupEnemySystemUI.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"
#include "presentation/CameraFollow.h"

namespace platformer {

namespace {

// The enemy's own logic: what freezing it stops. Its pictures and sounds stay on, so a frozen
// enemy still stands visible.
void ArenaScripts(sd::SceneObject& enemy, std::vector<sd::Behaviour*>& out) {
  // The matches are appended to out, which is not cleared first, so a caller that wants the
  // scripts of one enemy alone passes an empty vector.
  std::vector<sd::Behaviour*> all;
  enemy.GetComponents<sd::Behaviour>(all);
  for (sd::Behaviour* b : all)
    if (!dynamic_cast<sd::Renderer*>(b) && !dynamic_cast<sd::AudioSource*>(b)) out.push_back(b);
}

// Null both without a GameManager and while it has no Player; each caller tests the result before
// using it.
Player* ArenaCharacter() {
  return GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
}

}  // namespace

// moveCameraSpeed is limited to positive values because MoveCamera adds speed times frame time to
// its progress: at 0 a pan to a distant point would never advance, and Entry would keep the
// character held.
void GroupEnemySystem::Describe(sd::TypeInfo<GroupEnemySystem>& t) {
  t.Field("showEnemyType", &GroupEnemySystem::showEnemyType)
      .Field("EnemyGroup", &GroupEnemySystem::EnemyGroup)
      .Field("showOrderGroup", &GroupEnemySystem::showOrderGroup)
      .Field("sendMessage", &GroupEnemySystem::sendMessage)
      .Field("trySendAMessage", &GroupEnemySystem::trySendAMessage)
      .Field("soundShowUp", &GroupEnemySystem::soundShowUp)
      .Field("soundWarning", &GroupEnemySystem::soundWarning)
      .Field("soundClean", &GroupEnemySystem::soundClean)
      .Field("soundGetKey", &GroupEnemySystem::soundGetKey)
      .Field("targetCameraLook", &GroupEnemySystem::targetCameraLook)
      .Field("moveCameraSpeed", &GroupEnemySystem::moveCameraSpeed, sd::FieldRange::Positive)
      .Field("getKeyType", &GroupEnemySystem::getKeyType)
      .Field("lockCamera", &GroupEnemySystem::lockCamera)
      .Field("lockMinPos", &GroupEnemySystem::lockMinPos)
      .Field("lockMaxPos", &GroupEnemySystem::lockMaxPos)
      .Field("lockHalfWidth", &GroupEnemySystem::lockHalfWidth, sd::FieldRange::NonNegative);
}

// Groups are numbered from 1 but stored from index 0. Enlisting into group 3 of an empty arena
// makes three groups, puts the enemy at index 2 and leaves the first two empty until others
// enlist.
void GroupEnemySystem::Enlist(sd::SceneObject& enemy, int group) {
  if (group < 1) {
    sd::Log::Error("GroupEnemySystem \"" + gameObject().name + "\": group " +
                   std::to_string(group) + " of \"" + enemy.name + "\" is below 1");
    return;
  }
  if (static_cast<int>(EnemyGroup.size()) < group) EnemyGroup.resize(group);
  EnemyGroup[group - 1].miniGroup.push_back(&enemy);
}

// The warning source is made here rather than placed in the scene. It loops, so it sounds until
// HoldForLook(false) stops it.
void GroupEnemySystem::Start() {
  mainCamera = presentation::CameraFollow::Instance;
  StartRoutine(SetUp());
  auto& source = gameObject().AddComponent<sd::AudioSource>();
  source.playOnAwake = false;
  source.clip = soundWarning;
  source.loop = true;
  source.volume = 1;
  soundWarningScr = &source;
}

sd::Routine GroupEnemySystem::SetUp() {
  // The enemies enlist from their own Start, so the groups are read a frame later, when those
  // calls are in.
  co_await sd::NextFrame{};
  listEnemyNeedKill.clear();
  listMono.clear();
  for (GroupMiniEnemy& group : EnemyGroup)
    for (auto& enemy : group.miniGroup) {
      if (!enemy) continue;
      std::vector<sd::Behaviour*> scripts;
      ArenaScripts(*enemy, scripts);
      // Scripts are switched off before the object is shown or hidden, so an enemy that stays
      // visible already stands frozen.
      for (sd::Behaviour* b : scripts) {
        listMono.push_back(b);
        b->SetEnabled(false);
      }
      // ShowAll shows all the enemies frozen and puts them on the kill list now. OneByOne hides
      // them, and the list stays empty until NextGroup fills it.
      const bool all = showEnemyType == SHOWENEMYTYPE::ShowAll;
      enemy->SetActive(all);
      if (all) listEnemyNeedKill.push_back(enemy);
    }
  if (showOrderGroup.empty())  // no order set: the groups by their numbers
    for (size_t g = 1; g <= EnemyGroup.size(); ++g) showOrderGroup.push_back(static_cast<int>(g));
  // The first group in the order is shown at once, still frozen, so that the character sees whom
  // it will fight. With no groups at all first is 0, and the range check skips the step.
  const int first = showOrderGroup.empty() ? 0 : showOrderGroup[0];
  if (first >= 1 && first <= static_cast<int>(EnemyGroup.size()))
    for (auto& enemy : EnemyGroup[first - 1].miniGroup)
      if (enemy) enemy->SetActive(true);
}

// Only the character's own object starts the arena. isWorked turns true after the pan is over, so
// entered_ covers the time in between.
void GroupEnemySystem::OnTriggerEnter(sd::Collider& other) {
  if (isWorked || entered_) return;
  Player* character = ArenaCharacter();
  if (!character || &other.gameObject() != &character->gameObject()) return;
  entered_ = true;  // the pan runs once: a second touch during it starts nothing
  StartRoutine(Entry());
}

// The steps depend on their order: the view's start point is stored before the pan moves it, the
// follower gets its state back before the limits close on the arena, and isWorked comes last
// because it lets Update begin counting enemies.
sd::Routine GroupEnemySystem::Entry() {
  SoundManager::PlaySfx(soundShowUp);
  if (mainCamera) mainCameraStartPoint = mainCamera->transform().position();
  HoldForLook(true);
  isCameraLooking = true;
  co_await sd::While{[this] { return isCameraLooking; }};
  HoldForLook(false);
  LockCamera(true);
  if (showEnemyType == SHOWENEMYTYPE::ShowAll)
    ReleaseAll();
  else
    StartNextGroup();
  isWorked = true;
}

// While the camera shows the arena: the character held, the follower off, the warning banner
// and its sound on, the music paused. All of it ends together.
void GroupEnemySystem::HoldForLook(bool hold) {
  if (Player* character = ArenaCharacter()) character->PausePlayer(hold);
  if (mainCamera) {
    // The character's late step drives the follower too: only isFollowing stops it.
    if (hold) wasFollowing_ = mainCamera->isFollowing;
    // Both the enabled state and isFollowing are switched. The earlier isFollowing value is saved
    // on hold and put back on release, so a camera that was not following before does not start
    // to.
    mainCamera->SetEnabled(!hold);
    mainCamera->isFollowing = hold ? false : wasFollowing_;
  }
  if (GroupEnemySystemUI::Instance) GroupEnemySystemUI::Instance->ShowWarning(hold);
  SoundManager::PauseMusic(hold);
  if (soundWarningScr) {
    if (hold)
      soundWarningScr->Play();
    else
      soundWarningScr->Stop();
  }
}

// Used for ShowAll only. The references were taken in SetUp, and a script destroyed since then is
// skipped. With sendMessage on, the start messages go out once per script, so an enemy with three
// scripts gets them three times.
void GroupEnemySystem::ReleaseAll() {
  for (auto& b : listMono) {
    if (!b) continue;
    b->SetEnabled(true);
    if (sendMessage) SendStart(b->gameObject());
  }
}

void GroupEnemySystem::SendStart(sd::SceneObject& enemy) {
  enemy.SendMessage(trySendAMessage);
  enemy.SendMessage("IPlay");
}

void GroupEnemySystem::Update() {
  if (isFinishUse) return;
  if (isCameraLooking) MoveCamera();
  if (isWorked) CheckEnemiesLeft();
}

// Progress grows by speed times frame time and is clamped to 1: at speed 5 each leg takes at most
// 0.2 seconds. Without a look target both ends are the start point, and the two legs finish in two
// updates.
void GroupEnemySystem::MoveCamera() {
  moveCameraPercent += moveCameraSpeed * sd::Time::deltaTime();
  const float p = std::clamp(moveCameraPercent, 0.0f, 1.0f);
  const sd::Vec3 target = targetCameraLook ? targetCameraLook->position() : mainCameraStartPoint;
  sd::Transform* view = mainCamera ? &mainCamera->transform() : nullptr;
  const auto near = [](sd::Vec3 a, sd::Vec3 b) {
    return std::abs(a.x - b.x) < 0.1f && std::abs(a.y - b.y) < 0.1f;
  };
  // The point is worked out even without a camera, so the legs still come to an end and Entry does
  // not wait forever.
  sd::Vec3 at;
  if (moveCameraToTarget) {
    at = sd::Vec3::Lerp(mainCameraStartPoint, target, p);
    if (view) view->SetPosition(at);
    if (near(at, target)) {
      moveCameraToTarget = false;
      // The way back counts from 0 again; with the old progress kept, the view would jump straight
      // to the start point.
      moveCameraPercent = 0;
    }
  } else {
    at = sd::Vec3::Lerp(target, mainCameraStartPoint, p);
    if (view) view->SetPosition(at);
    if (near(at, mainCameraStartPoint)) isCameraLooking = false;
  }
}

// An enemy counts as gone when its reference is empty, its destruction is pending or it is
// inactive. An empty list therefore means cleared, which in OneByOne asks for the next group.
void GroupEnemySystem::CheckEnemiesLeft() {
  const bool anyLeft = std::any_of(listEnemyNeedKill.begin(), listEnemyNeedKill.end(), [](auto& e) {
    return e && !e->destroyPending() && e->activeInHierarchy();
  });
  if (anyLeft) return;
  if (showEnemyType == SHOWENEMYTYPE::OneByOne)
    StartNextGroup();
  else
    Cleared();
}

void GroupEnemySystem::StartNextGroup() {
  // Update asks for a group in each frame in which nobody is left, also while NextGroup is still
  // waking enemies. The flag lets one request through until that group is on the kill list.
  if (isShowingNextGroup) return;
  isShowingNextGroup = true;
  StartRoutine(NextGroup());
}

sd::Routine GroupEnemySystem::NextGroup() {
  // All groups have been released and beaten. isShowingNextGroup stays set, so no further group
  // can be started.
  if (currentGroup >= static_cast<int>(EnemyGroup.size())) {
    Cleared();
    co_return;
  }
  const int g =
      currentGroup < static_cast<int>(showOrderGroup.size()) ? showOrderGroup[currentGroup] : 0;
  if (g < 1 || g > static_cast<int>(EnemyGroup.size())) {
    sd::Log::Error(kWrongOrder);
    co_return;  // stays showing: nothing more is released
  }
  // The routine works on its own copy of the list, because it waits a frame after each script it
  // wakes.
  std::vector<sd::Ref<sd::SceneObject>> group = EnemyGroup[g - 1].miniGroup;
  for (auto& enemy : group)
    if (enemy) enemy->SetActive(true);
  for (auto& enemy : group) {
    if (!enemy) continue;
    std::vector<sd::Behaviour*> found;
    ArenaScripts(*enemy, found);
    // Held by reference: the frames waited between them may see the enemy beaten and gone.
    const std::vector<sd::Ref<sd::Behaviour>> scripts(found.begin(), found.end());
    for (const sd::Ref<sd::Behaviour>& b : scripts) {
      if (!b) continue;
      listMono.push_back(b);
      b->SetEnabled(true);
      co_await sd::NextFrame{};
      if (sendMessage && enemy) SendStart(*enemy);
    }
  }
  // The group goes on the kill list only when all its scripts run. The flag is cleared after that,
  // so the next count sees the new group and not the beaten one.
  listEnemyNeedKill = group;
  ++currentGroup;
  isShowingNextGroup = false;
}

// isFinishUse ends the work of Update, so the sounds, the key and the banner come once.
void GroupEnemySystem::Cleared() {
  SoundManager::PlaySfx(soundClean);
  if (getKeyType == GETKEYTYPE::KEY) {
    if (GameManager::Instance) GameManager::Instance->isHasKey(true);
    SoundManager::PlaySfx(soundGetKey);
  }
  if (GroupEnemySystemUI::Instance) GroupEnemySystemUI::Instance->ShowClean();
  LockCamera(false);
  isFinishUse = true;
}

void GroupEnemySystem::LockCamera(bool lock) {
  // A repeated lock is ignored; it would otherwise save the arena's limits as the ones to return
  // to.
  if (!lockCamera || !mainCamera || lock == locked_) return;
  locked_ = lock;
  if (lock) {
    savedLimits_ = {mainCamera->_min.x, mainCamera->_max.x};
    // Each side is chosen by itself, so one marker may be set without the other. An arena at x 40
    // with half width 8 and no markers holds the view between 32 and 48.
    const float x = transform().position().x;
    mainCamera->_min.x = lockMinPos ? lockMinPos->position().x : x - lockHalfWidth;
    mainCamera->_max.x = lockMaxPos ? lockMaxPos->position().x : x + lockHalfWidth;
  } else {
    mainCamera->_min.x = savedLimits_.first;
    mainCamera->_max.x = savedLimits_.second;
  }
}

}  // namespace platformer
