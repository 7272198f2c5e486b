// The runner's third boss: following, the attack timer and the fireball throw.
#include "hazards/Boss3.h"

#include "platform/core/Reflection.h"

#include <string>

#include "hazards/Boss3Manager.h"
#include "hazards/FireBall.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "runner/AudioPlayer.h"

namespace hazards {

namespace {

// Keeps the boss at a moving place behind the character and throws fireballs on a timer. Update
// works out the place and counts towards the next attack, while FixedUpdate compares the boss's x
// with that place and sets the body's velocity. An attack goes through the animator: the timer
// sets the trigger, and the clip's event calls Shoot, which picks a landing point, makes the ball
// and fills in its flight data. Start has to find the main camera, or both the place and the throw
// are skipped.
constexpr const char* kAttackTrigger = "attack";
constexpr const char* kLeftMarker = "left check";
constexpr const char* kRightMarker = "right check";
constexpr const char* kMarkerSprite = "ball";
constexpr int kMarkerOrder = 50;

void PlaceMarker(const char* name, sd::Vec2 at, sd::Color color) {
  // The search runs before the new marker is made, so it can only hit one from an earlier throw; a
  // new throw replaces the pair instead of adding to it.
  if (sd::SceneObject* old = sd::Find(name)) sd::Destroy(old);
  sd::SceneObject& marker = sd::CreateObject(name);
  marker.transform().SetPosition(sd::Vec3(at));
  auto& sprite = marker.AddComponent<sd::SpriteRenderer>();
  sprite.sprite = sd::Resources::Load<sd::Sprite>(kMarkerSprite);
  sprite.color = color;
  sprite.sortingLayerName = "Foreground";
  sprite.sortingOrder = kMarkerOrder;
}

}  // namespace

void Boss3::Describe(sd::TypeInfo<Boss3>& t) {
  t.Field("normalSpeed", &Boss3::normalSpeed)
      .Field("boostSpeed", &Boss3::boostSpeed)
      .Field("slowSpeed", &Boss3::slowSpeed)
      .Field("attackEverySeconds", &Boss3::attackEverySeconds)
      .Field("shootLocationOffset", &Boss3::shootLocationOffset)
      .Field("fireTemplate", &Boss3::fireTemplate)
      .Field("fireAudioClip", &Boss3::fireAudioClip)
      .Field("fireClipVolume", &Boss3::fireClipVolume)
      .Field("fireClipPitch", &Boss3::fireClipPitch)
      .Field("fireLaunchPosition", &Boss3::fireLaunchPosition)
      .Field("fireBallSpeed", &Boss3::fireBallSpeed)
      .Field("cameraShake", &Boss3::cameraShake)
      .Field("bossLocationOffset", &Boss3::bossLocationOffset)
      .Field("animator", &Boss3::animator)
      .Field("rb", &Boss3::rb)
      .Field("playerPosition", &Boss3::playerPosition)
      .Field("showShootingDebugPoints", &Boss3::showShootingDebugPoints)
      .Method("Shoot", &Boss3::Shoot);
}

void Boss3::Start() {
  mainCamera = sd::Camera::main();
  UpdatePlace();
}

void Boss3::Update() {
  UpdatePlace();
  CountTowardsAttack();
}

void Boss3::FixedUpdate() {
  // With boostSpeed 400 and a step of 0.02 s the boss runs at 8 units per second. The vertical
  // velocity is set to 0 on each step as well.
  if (rb) rb->SetVelocity({ChaseSpeed() * sd::Time::fixedDeltaTime(), 0});
}

void Boss3::OnCollisionEnter(const sd::Collision& collision) {
  if (!collision.gameObject().CompareTag("Pit")) return;
  if (auto* manager = sd::FindObjectOfType<Boss3Manager>())
    manager->ResetBoss();
  else
    sd::Log::Warning("Boss3: no Boss3Manager in the scene; the boss stays in the pit");
}

void Boss3::UpdatePlace() {
  if (!playerPosition || !mainCamera) {
    // Update comes through here each frame, so the flag holds it to a single warning;
    // normalPosition keeps its last value meanwhile.
    if (!warnedMissing_)
      sd::Log::Warning("Boss3: no character or no main camera; the boss keeps its place");
    warnedMissing_ = true;
    return;
  }
  const float playerX = playerPosition->transform().position().x;
  const float leftEdge = mainCamera->ViewportToWorldPoint({0, 0}).x;
  // With the character at x 10, the left edge at -6 and an offset of 2, the midpoint is 2 and the
  // place is 0.
  normalPosition = {(playerX + leftEdge) * 0.5f - bossLocationOffset, transform().position().y, 0};
}

void Boss3::CountTowardsAttack() {
  if (counter >= attackEverySeconds) {
    // The counter starts over even without an animator, and time beyond attackEverySeconds is
    // dropped rather than carried into the next interval.
    counter = 0;
    if (animator) animator->SetTrigger(kAttackTrigger);
  } else {
    counter += sd::Time::deltaTime();
  }
}

float Boss3::ChaseSpeed() const {
  const float x = transform().position().x;
  // normalSpeed needs an exact match of both x values; on either side, however close, the boost or
  // slow factor applies.
  if (x < normalPosition.x) return boostSpeed;
  if (x > normalPosition.x) return slowSpeed;
  return normalSpeed;
}

void Boss3::Shoot() {
  if (!mainCamera) {
    sd::Log::Warning("Boss3: no main camera; no fireball thrown");
    return;
  }
  // The landing range runs from shootLocationOffset view widths ahead of the boss to half a view
  // beyond the right edge, so a fireball never lands behind the boss nor further ahead. A boss
  // that has run past that range (it keeps running while the character is held) throws nothing
  // until it is back.
  const sd::Vec2 bossInView = mainCamera->WorldToViewportPoint(transform().position().xy());
  const float nearFraction = bossInView.x + shootLocationOffset;
  // A boss at view x 0.2 with an offset of 0.5 gives 0.7, so the ball lands between 0.7 and 1.5.
  // At 1.1 it gives 1.6, and the throw is dropped before its sound plays. The negated comparison
  // also turns away a NaN.
  if (!(nearFraction <= LANDING_RANGE_END)) return;
  PlayThrowSound();
  sd::SceneObject* fire = MakeFireBall();
  if (!fire) return;
  auto* ball = fire->GetComponent<FireBall>();
  ball->Speed = fireBallSpeed;
  const sd::Vec2 left = mainCamera->ViewportToWorldPoint({nearFraction, bossInView.y});
  const sd::Vec2 right = mainCamera->ViewportToWorldPoint({LANDING_RANGE_END, bossInView.y});
  const float targetY = mainCamera->ViewportToWorldPoint({0, LANDING_HEIGHT}).y;
  ball->Target = {sd::Random::Range(left.x, right.x), targetY};
  ball->CameraShake = cameraShake;
  if (showShootingDebugPoints) ShowDebugPoints({left.x, targetY}, {right.x, targetY});
}

void Boss3::PlayThrowSound() {
  if (runner::AudioPlayer::instance)
    runner::AudioPlayer::instance->Play(fireAudioClip, fireClipVolume, fireClipPitch);
  else
    sd::Log::Warning("Boss3: no AudioPlayer in the scene; the throw is silent");
}

// A copy of fireTemplate at the launch point, keeping the template's own rotation.
sd::SceneObject* Boss3::MakeFireBall() {
  if (!fireTemplate || !fireLaunchPosition) {
    sd::Log::Error("Boss3: fireTemplate or fireLaunchPosition is not set; no fireball thrown");
    return nullptr;
  }
  sd::SceneObject* fire = sd::InstantiateTemplate(*fireTemplate);
  if (!fire) return nullptr;  // the loader has said why
  if (!fire->GetComponent<FireBall>()) {
    sd::Log::Error("Boss3: template \"" + fireTemplate->path() +
                   "\" has no FireBall; no fireball thrown");
    // The copy is already in the scene, so it has to be removed again. Shoot relies on a non-null
    // result carrying a FireBall and uses the component unchecked.
    sd::Destroy(fire);
    return nullptr;
  }
  fire->transform().SetPosition(fireLaunchPosition->position());
  return fire;
}

void Boss3::ShowDebugPoints(sd::Vec2 left, sd::Vec2 right) {
  PlaceMarker(kLeftMarker, left, sd::Color{1, 0, 0, 1});
  PlaceMarker(kRightMarker, right, sd::Color{0, 0, 1, 1});
}

}  // namespace hazards
