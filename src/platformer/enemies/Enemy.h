// The platformer's common enemy: health, the reaction to hits, death with its effects and drops,
// the detection of the player with its hesitation and rush, the freeze, burn and shock effects
// and the game events. Subclasses (the grounded walker) move it and decide when to attack; the
// attack components (IEnemyAttack) act through its state, animation and damage hooks.
// Depends on: platform core/render/physics/fx, platformer Controller2D, GameManager, Player,
// SoundManager, EnemySpawnItem, enemies CheckTargetHelper, HealthBarEnemyNew.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/IListener.h"
#include "platformer/enemies/EnemyTypes.h"
#include "platformer/enemies/ICanBurn.h"
#include "platformer/enemies/ICanFreeze.h"
#include "platformer/enemies/ICanShock.h"

namespace sd {
class Animator;
}

namespace platformer {

class CheckTargetHelper;
class Controller2D;
class HealthBarEnemyNew;
class IEnemyAttack;

class Enemy : public sd::Behaviour,
              public ICanTakeDamage,
              public IListener,
              public ICanFreeze,
              public ICanBurn,
              public ICanShock {
 public:
  using Clips = std::vector<std::shared_ptr<sd::AudioClip>>;

  STARTACTION startAction = STARTACTION::PATROL;
  STARTBEHAVIOR startBehavior = STARTBEHAVIOR::NONE;
  ATTACKTYPE attackType = ATTACKTYPE::RANGE;
  DETECTPLAYER detectPlayerAct = DETECTPLAYER::WalkAndCheckAttack;
  DISMISSDETECTPLAYER dismissDetectPlayerAct = DISMISSDETECTPLAYER::WalkAndPatrol;
  HITBEHAVIOR hitBehavior = HITBEHAVIOR::ChasePlayer;
  DIEBEHAVIOR dieBehavior = DIEBEHAVIOR::NORMAL;
  PLAYERDIEBEHAVIOR playerDieBehavior = PLAYERDIEBEHAVIOR::IDLE;
  float spawnDelay = 1;
  ENEMYTYPE enemyType = ENEMYTYPE::ONGROUND;
  sd::Ref<sd::Animator> anim;
  int health = 100;
  float gravity = 35;
  float walkSpeed = 3, runSpeed = 5;
  float jumpShowUpForce = 10;
  sd::Vec2 rushIntoPlayerPoint;
  bool onlyMoveWhenGrounded = false;
  float delayAttackWhenDetectPlayer = 0.5f;
  sd::Ref<CheckTargetHelper> checkTarget;
  float dismissPlayerDistance = 10;
  float dismissPlayerWhenStandSecond = 5;
  float countingStanding = 0;
  bool isPlayerDetected = false;
  sd::Ref<sd::SceneObject> warningIconDetectPlayer;
  sd::Vec2 chasingOffset{1.2f, 1};
  // The attack components on the object, by kind (found at start).
  IEnemyAttack *rangeAttack = nullptr, *meleeAttack = nullptr, *bomberAttack = nullptr,
               *throwAttack = nullptr, *callMinion = nullptr;
  float rushIntoPlayerSpeed = 10;
  sd::Vec2 rushIntoPlayerDirection;
  sd::LayerMask waterLayer;
  float waterLimitUp = 0;
  float sockingTime = 0.5f;
  sd::LayerMask playerLayer;
  bool canBeFallDown = false;
  sd::Ref<sd::SceneObject> dieFX, hitFX, bloodPuddleFX;
  std::vector<sd::Ref<sd::SceneObject>> explosionFX;
  sd::Vec2 randomHitPoint{0.2f, 0.2f};
  sd::Vec2 randomBloodPuddlePoint{0.5f, 0.25f};
  float waitingTurn = 0.5f;
  float patrolLimitLeft = 2, patrolLimitRight = 3;
  float _patrolLimitLeft = 0, _patrolLimitRight = 0;
  bool isWaiting = false;
  float waitingTime = 0;
  float parachuteSpeedPercent = 0.2f;
  sd::Ref<sd::SceneObject> parachuteObj;
  ENEMYSTATE enemyState = ENEMYSTATE::SPAWNING;
  ENEMYEFFECT enemyEffect = ENEMYEFFECT::NONE;
  sd::Vec2 healthBarOffset{0, 1.5f};
  bool canBeFreeze = true;
  float timeFreeze = 5;
  sd::Ref<sd::SceneObject> dieFrozenFX;
  bool canBeBurn = true;
  float timeBurn = 2;
  sd::Ref<sd::SceneObject> dieBurnFX;
  float damageBurningPerFrame = 0;  // runtime: burn damage per second of the burn
  bool canBeShock = true;
  float timeShocking = 2;
  float damageShockingPerFrame = 0;  // runtime: shock damage per second of the shock
  Clips soundDetectPlayer, soundHit, soundDie, soundDieBlow, soundSpawn;
  std::shared_ptr<sd::AudioClip> soundRushToPlayerAttack;
  int currentHealth = 0;
  sd::Vec2 hitPos, knockBackForce;
  bool isPlaying = false;
  bool isDead = false, isStopping = false;
  sd::Ref<HealthBarEnemyNew> healthBar;
  float moveSpeed = 0;
  bool allowLookAtPlayer = false;
  sd::Ref<Controller2D> controller;
  sd::Vec3 velocity;
  float velocityXSmoothing = 0;

  // Hooks of the subclasses, the attack components and the hazards.
  virtual void DetectPlayer(float delayChase);
  virtual void DismissDetectPlayer();
  virtual void Parachute(bool openParachute);
  virtual void Hit();
  virtual void KnockBack(sd::Vec2 force);
  virtual void Die();
  void TakeDamage(int damage, sd::Vec2 force, sd::SceneObject* instigator,
                  sd::Vec3 hitPoint) override;
  virtual void TakeDamage(float damage, sd::Vec2 force, sd::SceneObject* instigator,
                          sd::Vec2 hitPosition, BulletFeature bulletType);
  virtual void EatingPlayer();
  void Freeze(sd::SceneObject* instigator) override;
  void Burning(float damage, sd::SceneObject* instigator) override;
  void Shoking(float damage, sd::SceneObject* instigator) override;
  void IGameOver() override;
  void IOnRespawn() override;
  // Turns the enemy round (a rotation of 180° about the vertical axis).
  virtual void Flip();

  void SetEnemyState(ENEMYSTATE state);
  void SetEnemyEffect(ENEMYEFFECT effect);
  void LookAtPlayer();
  void FinishSpawning();
  bool isFacingRight() const;
  void AnimSetTrigger(const std::string& name);
  void AnimSetBool(const std::string& name, bool value);
  void AnimSetFloat(const std::string& name, float value);
  // The attack component serving attackType, if the object carries one.
  IEnemyAttack* CurrentAttack() const;

  static void Describe(sd::TypeInfo<Enemy>& t);

  void OnEnable() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

 protected:
  // The health left as a fraction of full health, shown on the bar.
  void ShowHealth();
  // Faces the player (a 180° turn about the vertical axis when it is on the other side).
  virtual void TurnToPlayer();
  void PlayRandom(const Clips& clips) const;
  bool PlayerPlaying() const;
  sd::Vec2 PlayerPosition() const;
  // Removes the object: at once, or after the given seconds.
  void Remove(float delaySeconds = 0);

 private:
  void MakeHealthBar();
  void FindWaterLimit();
  void BeginByStartBehavior();
  void FindAttacks();
  void ApplyEffectDamage();
  void DieFromEffect();
  void BlowUp();
  void SpawnPooled(const sd::Ref<sd::SceneObject>& fx, sd::Vec2 at, sd::Vec2 spread) const;
  sd::Routine Hesitate(float delay);
  void StartEffect(ENEMYEFFECT effect, float seconds);
  sd::Routine EffectFor(ENEMYEFFECT effect, float seconds);

  sd::RoutineId effectRoutine_ = 0;
  float effectCarry_ = 0;  // burn or shock damage not yet taken (under one point)
};

}  // namespace platformer
