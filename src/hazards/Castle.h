// The castle of the siege: after a pause of attackEverySeconds a warning shows at a random firing
// point for incomingShootIndicationTime, then a fireball flies from there into the left half of
// the view. At the song positions of explosionTimes a damage series runs explosions over the
// castle and turns its picture into the next damage state; after the last one it stops. The
// character's death resets it and a revival starts it over from the whole castle.
// Depends on: platform core, data, audio, render; runner/PlayerHealth, runner/AudioPlayer;
// hazards/Boss2Manager, hazards/FireBall; presentation/CameraShake.
#pragma once

#include <memory>
#include <vector>

#include "hazards/Boss2Manager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/Sprite.h"
#include "presentation/CameraShake.h"
#include "runner/PlayerHealth.h"

namespace hazards {

class Castle : public sd::Behaviour {
 public:
  // Move limits handed to Boss2Manager: catch up at once while reset, then glide.
  static constexpr float CATCH_UP_SMOOTHNESS = 100;
  static constexpr float FOLLOW_SMOOTHNESS = 1;
  static constexpr float COUNTER_AFTER_RESET = -3;    // the first shot after a revival is 3 s late
  static constexpr float EXPLOSION_OFFSET_X = 2.5f;   // explosions sit right of the firing point
  static constexpr float DAMAGE_LOOK_SECONDS = 2.5f;  // last part of a series shows the damage
  static constexpr float EXPLOSION_INTERVAL = 1;      // seconds between explosions of a series
  static constexpr float TARGET_VIEW_HEIGHT = 0.1f;   // viewport height fireballs fly down to
  static constexpr float TARGET_VIEW_RIGHT_MOST = 0.5f;  // fireballs land in the view's left half

  std::shared_ptr<sd::ObjectTemplate> fireShootTemplate;              // carries FireBall
  std::shared_ptr<sd::ObjectTemplate> shootIndicationEffectTemplate;  // the warning
  std::shared_ptr<sd::ObjectTemplate> explosionTemplate;  // one explosion of a damage series
  std::shared_ptr<sd::AudioClip> explosionAudioClip;      // sound of a shot
  float explosionClipVolume = 0;
  float explosionClipPitch = 0;
  float attackEverySeconds = 0;           // counted from a shot to the next warning, scaled seconds
  float fireBallSpeed = 0;                // world units per second
  std::vector<float> explosionTimes;      // song seconds, ascending, at which damage series start
  float explodeForSeconds = 0;            // length of one damage series
  float incomingShootIndicationTime = 0;  // how long the warning shows
  std::vector<sd::Ref<sd::Transform>> firePoints;            // where shots and explosions come from
  std::vector<std::shared_ptr<sd::Sprite>> castleSprites;    // 0 whole, k after the k-th series
  std::shared_ptr<sd::ObjectTemplate> shootExplosionEffect;  // muzzle flash
  sd::Ref<sd::AudioSource> bgMusic;                          // the main song
  sd::Ref<Boss2Manager> boss2Manager;                        // enabled when the castle is made
  sd::Ref<presentation::CameraShake> cameraShake;            // handed to each fireball
  float counter = 0;                      // time counted towards the next warning
  int currentSprite = 0;                  // damage state shown
  int currentExplosionTime = 0;           // next entry of explosionTimes
  bool isAlive = true;                    // shoots and follows its damage schedule
  bool canFire = true;                    // nothing holds the next shot back
  sd::RoutineId damageCastleRoutine = 0;  // the damage series last started
  float incomingShootIndication = 0;      // time the current warning has shown

  // Fires one fireball from the given point.
  void Shoot(sd::Vec2 randomLocation);
  // Listener on PlayerHealth.onPlayerKilled: stops everything and waits for the revival.
  void RestoreCaslte();

  static void Describe(sd::TypeInfo<Castle>& t);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool CheckSetup() const;
  void UpdateShooting();
  void UpdateDamageSchedule();
  sd::Transform* RandomFirePoint() const;
  sd::Vec2 RandomTarget() const;
  void ShowSprite(int index);
  void SetFollowSmoothness(float smoothness);
  sd::Routine ShowIncomingShootIndication();
  sd::Routine DamageCastle();
  sd::Routine RestoreCastle();
  void RestartSiege();

  bool setupValid_ = false;  // the scene gave what shooting and the schedule need
  sd::Ref<runner::PlayerHealth> playerHealth_;
};

}  // namespace hazards
