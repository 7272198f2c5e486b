// The platformer's boss: walks toward the character it sees, strikes in melee, and runs the
// special moves its attack order starts (vanish and reappear, stone throw, speed run, super
// attack, falling row, flying attacks, tornado, boomerang). Its death can win the level.
// Depends on: platform core/render/physics/fx, platformer Controller2D, Player, GameManager,
// MenuManager, SoundManager, ControllerInput, EnemySpawnItem, CheckTargetHelper (its detector),
// HealthBarEnemyNew; presentation BlackScreenUI.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Sprite.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IListener.h"
#include "platformer/bosses/BossManager.h"

namespace sd {
// Declares a boss whose moves are each split in two: a public void method named with CoAction to
// start it, and for most of them a private sd::Routine that can run on over several frames. The
// public fields come in blocks, one per move, holding that move's tuning values, sounds and scene
// references next to its running state. Because the starters return nothing, a caller cannot wait
// on a move through them; progress is visible only in the shared public flags, such as
// isAttackSpeed, and through isDoingOtherAttacking. The private helpers cover walking, melee,
// death and the health bars, and work on the same fields.
class Animator;
class GhostTrail;
class SpriteRenderer;
}  // namespace sd

namespace platformer {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class IBossAttackOrder;

class BOSS_1 : public BossManager, public ICanTakeDamage, public IListener {
 public:
  enum class BOSSTYPE { BOSS = 0, SUPER_ENEMY = 1 };
  // The numbers are particular to each enum: None is 2 here but 1 in DEAD_BEHAIVIOR, so a stored
  // integer must be read back as the right type.
  enum class PUNCHTYPE { Auto = 0, OnlySpeedAttack = 1, None = 2 };
  enum class DEAD_BEHAIVIOR { FinishLevel = 0, None = 1 };
  using Clip = std::shared_ptr<sd::AudioClip>;

  BOSSTYPE bossType = BOSSTYPE::BOSS;
  std::shared_ptr<sd::Sprite> bossIcon;
  DEAD_BEHAIVIOR deadBehavior = DEAD_BEHAIVIOR::FinishLevel;
  float speed = 1;
  int health = 500;
  // Starts at 0 rather than at health, so it says nothing about the boss's strength until it has
  // been filled.
  int currentHealth = 0;
  sd::Vec2 healthBarOffset{0, 1.5f};
  float gravity = 35;
  float _eqTime = 0.3f, _eqSpeed = 60, _eqSize = 1.5f;
  sd::Ref<sd::Transform> centerPoint;
  sd::Ref<sd::SceneObject> deadFX;
  Clip showupSound, attackSound, deadSound, hurtSound;
  bool isDead = false;
  sd::Vec3 velocity;
  bool moving = false;
  float mulSpeed = 1;
  bool isPlaying = false;
  bool isPlayerInRange = false;
  sd::Vec2 _direction{1, 0};
  sd::Ref<sd::SceneObject> dieExplosionFX;
  sd::Vec2 dieExplosionSize{2, 3};
  Clip dieExplosionSound;
  float blinking = 1.5f;
  // The blink tints: the engine's sprites carry a colour rather than a material.
  sd::Color whiteMaterial{1, 1, 1, 0.35f}, objMat = sd::Color::White();
  sd::Ref<sd::SpriteRenderer> characterImage;

  PUNCHTYPE punchType = PUNCHTYPE::Auto;
  float MA_rate = 2;
  float meleeDamageZone = 0.5f;
  int givePlayerDamage = 30;
  sd::Ref<sd::Transform> MeleePoint;
  std::string animMeleeAttackTrigger = "meleeAttack";
  bool isMeleeAttacking = false;
  // Starts far in the past so that a check of elapsed time against MA_rate passes at once: at time
  // 0 the gap is 0 - (-1000) = 1000, well above the default 2.
  float ME_LastAttack = -1000;

  Clip disappearSound;
  sd::Ref<sd::Transform> disappearPointGroup;
  bool disapearing = false;

  bool useTrack = false;
  float ts_timeToLive = 6;
  sd::Ref<sd::SceneObject> Stone;
  sd::Ref<sd::Transform> attackPoint;
  // A whole number, unlike the other speeds here: assigning 5.9 stores 5.
  int speadBullet = 5;
  Clip throwSound;

  Clip speedAttackSound;
  float speedAttackTime = 3;
  // A different field from the lower-case speed above (default 5 against 1). Both are floats, so
  // mixing them up compiles without complaint.
  float Speed = 5;
  bool speedAttackUseGhostFX = true;
  bool isAttackSpeed = false;

  bool useWaveAnimation = true;
  sd::Ref<sd::SceneObject> SuperAttackBullet;
  float delayPerAttack = 1.5f;
  int attackTimes = 5;
  Clip superAttackSound;
  bool isSuperAttacking = false;

  // Bullets stand spaceFA apart, so the defaults give a row 6 units wide: four bullets have three
  // gaps of 2.
  int numberBulletFA = 4;
  float delayFA = 1, speedFA = 30, spaceFA = 2, distancePlayerHeadFA = 5;
  Clip soundBPrepareFA, soundAttackFA;
  sd::Ref<sd::SceneObject> fallingAttackBullet;
  sd::LayerMask layerGround;
  bool isFallingObjectAttack = false;

  sd::Ref<sd::Transform> flyPointGroup;
  float fly_speed = 3, waitingBeforeAttack = 1, flyAttackSpeed = 5;
  int flyingAttackDamage = 30;
  sd::Ref<sd::SceneObject> FlyingAttackBeginFX, FlyingAttackEndFX, spreadBullet;
  Clip soundFlyingAttackPrepare, soundFlyingAttackExplosion, airAttackSound,
      spreadBulletAttackSound;
  bool isFlyingAttackPrepare = false, isFlyingAttack = false;
  sd::Vec2 targetFlyingAttack;

  std::string TA_Trigger = "tornadoAttack";
  bool TA_twoDirection = true;
  int TA_damagePerBullet = 50;
  float TA_bulletSpeed = 5;
  sd::Ref<sd::SceneObject> TA_Tornado;
  Clip TA_sound;
  int TA_numberOfTornado = 1;
  float TA_timneDelayTornado = 1;
  bool TA_earthQuakeFX = true;
  bool isTornadoAttacking = false, TA_allowSpawn = false;

  sd::Ref<sd::SceneObject> BA_bullet;
  sd::Ref<sd::Transform> BA_startPoint;
  float BA_distance = 8, BA_bulletSpeed = 3;
  Clip BA_soundBegin, BA_soundEnd;
  // Separate from BA_bullet above but of the same type, so the compiler will not catch one being
  // used for the other.
  sd::Ref<sd::SceneObject> _BA_bullet;
  bool isBoomerangeAttacking = false, allowThrowObject = false;

  // Reappearance and flying points, gathered at start from the two groups' children.
  std::vector<sd::Vec3> disappearPoints, flyPoints;

  // BossManager registers &BossManager::Play under the name "Play". As Play is virtual, a call
  // through that pointer on this class runs this override, so it needs no registration of its own.
  void Play() override;
  void DisappearShowAction();
  void ThrowStoneCoAction();
  void SpeedAttackCoAction();
  void SuperAttackCoAction();
  void FallingObjectAttackCoAction();
  void FlyingAttackCoAction(bool throwStone, bool throwSpreadBullet);
  void TORNADOAttackCoAction();
  void BoomerangAttackCoAction();

  void AnimMeleeAttack();
  void AnimThrowAttack();
  void AnimSpreadAttack();
  void AnimTornatoAttack();
  void AnimBoomerang();
  void FinishMeleeAttack();

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;
  bool isFacingRight() const;
  void LookAtPlayer();
  void Flip();
  void SetMoving(bool move);
  void IdleDelay(float min, float max);
  // Const, so asking whether the boss is busy cannot itself start or end a move.
  bool isDoingOtherAttacking() const;
  void MeleeAttack();

  void IGameOver() override;

  static void Describe(sd::TypeInfo<BOSS_1>& t);

  void Start() override;
  void Update() override;

 private:
  sd::Routine ShowUpCo();
  sd::Routine IdleDelayCo(float min, float max);
  sd::Routine DisappearCo();
  sd::Routine SpeedAttackCo();
  sd::Routine SuperAttackCo();
  sd::Routine FallingObjectAttackCo();
  sd::Routine FlyingAttackCo(bool throwStone, bool throwSpreadBullet);
  // The arguments are taken by value, which matters for a routine that outlives the call: a
  // reference to a caller's temporary point could dangle once the routine resumes.
  sd::Routine FlyTo(sd::Vec2 point, float flySpeed);
  sd::Routine PlainFlyingAttackCo();
  sd::Routine TornadoCo();
  sd::Routine BoomerangCo();
  sd::Routine BoomerangSwingCo();
  sd::Routine BlinkCo();
  sd::Routine FinishLevelCo();
  sd::Routine ExplosionsCo(int count);
  sd::Routine DeadFxCo();

  // Returns plain positions rather than transforms, so the points stay where they were read even
  // if the group or its children move afterwards. Being static, it depends on nothing but the
  // group passed in.
  static std::vector<sd::Vec3> TakeChildPoints(const sd::Ref<sd::Transform>& group);
  bool MoveBlocked() const;
  void DetectAndWalk();
  void TryMelee();
  void MoveBySolver();
  void Die();
  void DisableColliders();
  void UpdateHealthBar();
  void MakeSmallBar();
  sd::Vec2 PlayerCentre() const;
  sd::Vec2 Centre() const;
  // How far below the body centre the feet are (the bottom of its box).
  float FeetDepth() const;
  void Explode();
  void Sfx(const Clip& clip, float volume = 1);
  void SetAnimTrigger(const std::string& name);
  void SetAnimBool(const std::string& name, bool value);

  // These plain pointers start null and express no ownership: the class declares no destructor to
  // free them. Each must be filled before it is followed.
  Controller2D* controller_ = nullptr;
  CheckTargetHelper* detector_ = nullptr;
  sd::Animator* anim_ = nullptr;
  sd::GhostTrail* ghost_ = nullptr;
  IBossAttackOrder* order_ = nullptr;
  sd::Ref<HealthBarEnemyNew> smallBar_;  // a SUPER_ENEMY's floating bar
  bool walking_ = false;
  // Kept as a member so that its value carries over from one frame to the next; a local would
  // restart from 0 each time.
  float velocityXSmoothing_ = 0;
};

}  // namespace platformer
