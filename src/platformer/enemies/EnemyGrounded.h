// A self-contained grounded enemy: walks on the collision solver, turns after a wait at walls,
// ledges and its patrol limits, stands still while its detector sees a target and attacks it in
// one of five ways (melee strike, fired projectile, thrown grenade, a ballistic shooter, spawned
// minions) at most every attackRate seconds. Pushed back and stunned when hurt; dies normally,
// blown up or falling out. Far outside the view and unaware of the player, it rests.
// Depends on: platformer Controller2D, GameManager, Player, Projectile, SoundManager,
// EnemySpawnItem; enemies CheckTargetHelper, HealthBarEnemyNew, IBallisticShooter.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IListener.h"
#include "platformer/enemies/EnemyTypes.h"

namespace sd {
class Animator;
}

namespace platformer {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class IBallisticShooter;

class EnemyGrounded : public sd::Behaviour, public ICanTakeDamage, public IListener {
 public:
  enum class WeaponsType {
    None = 0,
    Melee = 1,
    Fire = 2,
    Throw = 3,
    FireProjectileObj = 4,
    Spawn = 5
  };

  float gravity = 35;
  float moveSpeed = 3;
  float waitingTurn = 0.5f;
  bool isWaiting = false;
  float waitingTime = 0;
  float sockingTime = 0.5f;
  sd::Ref<sd::SceneObject> BonusItem;
  sd::Ref<sd::SceneObject> HurtEffect, DestroyEffect;
  bool canBeFallDown = false;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  float health = 50;
  float currentHealth = 0;
  sd::Vec2 healthBarOffset{0, 1.5f};
  sd::Ref<HealthBarEnemyNew> healthBar;
  bool doPatrol = true;
  float localLimitLeft = 3, localLimitRight = 3;
  float limitLeft = 0, limitRight = 0;
  WeaponsType attackType = WeaponsType::None;
  bool attackOnStart = false;
  sd::Ref<CheckTargetHelper> checkTargetHelper;
  float attackRate = 2;
  float attackRateCounter = 0;
  bool isDetectingPlayer = false;
  sd::Ref<sd::Transform> meleePoint;
  float meleeAttackZone = 0.7f, meleeAttackCheckPlayer = 0.1f;
  int meleeDamage = 20;
  sd::Ref<sd::Transform> rangePoint;
  sd::Ref<sd::SceneObject> rangeprojectile;  // a Projectile template
  int bulletDamage = 50;
  float bulletSpeed = 10;
  float angleThrow = 60, throwForce = 300;
  sd::Ref<sd::Transform> throwPosition;
  sd::Ref<sd::SceneObject> _Grenade;
  sd::Ref<sd::Transform> spawnPoint;
  sd::Ref<sd::SceneObject> spawnObj;
  int maxSpawnActive = 3;
  std::vector<sd::Ref<sd::SceneObject>> activeSpawnedObj;
  std::shared_ptr<sd::AudioClip> soundRangAttack, soundSpawnttack, hurtSound, deadSound;
  float hurtSoundVolume = 0.5f, deadSoundVolume = 0.5f;
  bool isPlaying = false, isSocking = false, isDead = false;
  sd::Vec3 velocity;
  sd::Vec2 _direction{-1, 0};
  sd::Ref<Controller2D> controller;
  sd::Ref<sd::Animator> animator;
  float velocityXSmoothing = 0;
  sd::Vec2 pushForce;
  bool isStop = false;
  IBallisticShooter* smartProjectileAttack = nullptr;
  float restMargin = 4;  // rests beyond this distance outside the camera's view

  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;
  void SetForce(float x, float y);
  void AnimFire();
  void AnimSpawn();
  void IOnStopMovingOn() override;
  void IOnStopMovingOff() override;
  bool isFacingRight() const;
  void Flip();

  static void Describe(sd::TypeInfo<EnemyGrounded>& t);

  void OnDestroy() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  sd::Routine StartUp();
  bool Rests() const;
  bool PlayerPlaying() const;
  void Turning();
  bool ShouldWait() const;
  void DoAttack(sd::SceneObject* target);
  bool CanSpawn();
  void ThrowGrenade();
  sd::Routine Melee();
  sd::Routine PushBack(float seconds);
  void Hit();
  void Death();
  void MoveBy(float dt);
  void RemoveWhenOutOfLevel();

  bool started_ = false;
  bool resting_ = false;
  bool dying_ = false;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::EnemyGrounded::WeaponsType> {
  static constexpr std::pair<const char*, platformer::EnemyGrounded::WeaponsType> list[] = {
      {"None", platformer::EnemyGrounded::WeaponsType::None},
      {"Melee", platformer::EnemyGrounded::WeaponsType::Melee},
      {"Fire", platformer::EnemyGrounded::WeaponsType::Fire},
      {"Throw", platformer::EnemyGrounded::WeaponsType::Throw},
      {"FireProjectileObj", platformer::EnemyGrounded::WeaponsType::FireProjectileObj},
      {"Spawn", platformer::EnemyGrounded::WeaponsType::Spawn}};
};
