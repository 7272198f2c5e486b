// An enemy arena: a trigger area whose enemies stand frozen until the character walks in. On
// entry the character is held while the camera pans to a point of interest and back under the
// warning banner; then the enemies are released, all at once or group by group in a set order.
// While the fight lasts the camera's limits (which hold the character too) stay on the arena.
// When the last enemy is gone the arena sounds, shows the "clean" banner and may give the key.
// Depends on: platform core/audio, presentation CameraFollow, platformer GameManager, Player,
// SoundManager, GroupEnemySystemUI, arenas GroupMiniEnemy.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platformer/arenas/GroupMiniEnemy.h"

namespace presentation {
class CameraFollow;
}

namespace platformer {

class GroupEnemySystem : public sd::Behaviour {
 public:
  enum class SHOWENEMYTYPE { ShowAll = 0, OneByOne = 1 };
  enum class GETKEYTYPE { KEY = 0, NOKEY = 1 };
  using Clip = std::shared_ptr<sd::AudioClip>;
  static constexpr const char* kWrongOrder =
      "WRONG SET ORDER, MUST LOWER THAN OR EQUAL ENEMY GROUP NUMBER";

  SHOWENEMYTYPE showEnemyType = SHOWENEMYTYPE::ShowAll;
  bool isWorked = false;
  std::vector<GroupMiniEnemy> EnemyGroup;
  std::vector<int> showOrderGroup;  // group numbers from 1, in release order; empty: 1, 2, ...
  bool sendMessage = false;
  std::string trySendAMessage = "Play";
  int currentGroup = 0;
  Clip soundShowUp, soundWarning, soundClean, soundGetKey;
  sd::Ref<sd::AudioSource> soundWarningScr;
  sd::Ref<sd::Transform> targetCameraLook;
  bool isCameraLooking = false;
  sd::Ref<presentation::CameraFollow> mainCamera;
  sd::Vec3 mainCameraStartPoint;
  float moveCameraPercent = 0;
  bool moveCameraToTarget = true;
  float moveCameraSpeed = 5;
  GETKEYTYPE getKeyType = GETKEYTYPE::KEY;
  std::vector<sd::Ref<sd::Behaviour>> listMono;
  std::vector<sd::Ref<sd::SceneObject>> listEnemyNeedKill;
  bool isFinishUse = false;
  bool isShowingNextGroup = false;
  // The fight's hold on the view: from release to clear the camera's left and right limits (and
  // so the character) are the x of lockMinPos and lockMaxPos, or without them the arena's x ±
  // lockHalfWidth. Off with lockCamera false.
  bool lockCamera = true;
  sd::Ref<sd::Transform> lockMinPos, lockMaxPos;
  float lockHalfWidth = 8;

  // Puts an enemy into group `group` (from 1), growing the groups as needed; before set-up only.
  void Enlist(sd::SceneObject& enemy, int group);
  bool IsCameraLocked() const { return locked_; }

  static void Describe(sd::TypeInfo<GroupEnemySystem>& t);

  void Start() override;
  void Update() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  sd::Routine SetUp();
  sd::Routine Entry();
  void HoldForLook(bool hold);
  sd::Routine NextGroup();
  void StartNextGroup();
  void ReleaseAll();
  void SendStart(sd::SceneObject& enemy);
  void MoveCamera();
  void CheckEnemiesLeft();
  void Cleared();
  void LockCamera(bool lock);

  bool entered_ = false;
  bool wasFollowing_ = false;
  bool locked_ = false;
  std::pair<float, float> savedLimits_{0, 0};
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::GroupEnemySystem::SHOWENEMYTYPE> {
  static constexpr std::pair<const char*, platformer::GroupEnemySystem::SHOWENEMYTYPE> list[] = {
      {"ShowAll", platformer::GroupEnemySystem::SHOWENEMYTYPE::ShowAll},
      {"OneByOne", platformer::GroupEnemySystem::SHOWENEMYTYPE::OneByOne}};
};

template <>
struct sd::EnumMembers<platformer::GroupEnemySystem::GETKEYTYPE> {
  static constexpr std::pair<const char*, platformer::GroupEnemySystem::GETKEYTYPE> list[] = {
      {"KEY", platformer::GroupEnemySystem::GETKEYTYPE::KEY},
      {"NOKEY", platformer::GroupEnemySystem::GETKEYTYPE::NOKEY}};
};
