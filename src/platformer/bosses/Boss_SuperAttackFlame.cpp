// The super attack's flame.
#include "platformer/bosses/Boss_SuperAttackFlame.h"

#include "platform/core/Reflection.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

// Runs a ground flame through a timed sequence: Start hides the effects, drops the object onto the
// ground below the player and schedules TurnOn, which lights it and schedules TurnOff. The box
// collider is the damage switch, enabled only while the flame burns and disabled early once the
// player is hit. All stages share box_ and the effect picked by Chosen.
template <>
struct sd::EnumMembers<platformer::Boss_SuperAttackFlame::EffectType> {
  static constexpr std::pair<const char*, platformer::Boss_SuperAttackFlame::EffectType> list[] = {
      {"Effect1", platformer::Boss_SuperAttackFlame::EffectType::Effect1},
      {"Effect2", platformer::Boss_SuperAttackFlame::EffectType::Effect2},
      {"Effect3", platformer::Boss_SuperAttackFlame::EffectType::Effect3}};
};

namespace platformer {

namespace {
constexpr float kFlameRay = 10;
void ShowFx(const sd::Ref<sd::SceneObject>& fx, bool on) {
  if (fx) fx->SetActive(on);
}
}  // namespace

void Boss_SuperAttackFlame::Describe(sd::TypeInfo<Boss_SuperAttackFlame>& t) {
  // CallLater refers to TurnOn and TurnOff by these same strings, so a rename must change both
  // places. Being a member, Describe may register them although they are private.
  t.Field("layerGround", &Boss_SuperAttackFlame::layerGround)
      .Field("timeOn", &Boss_SuperAttackFlame::timeOn)
      .Field("timeOff", &Boss_SuperAttackFlame::timeOff)
      .Field("damage", &Boss_SuperAttackFlame::damage)
      .Field("beginParticSys", &Boss_SuperAttackFlame::beginParticSys)
      .Field("effectChoose", &Boss_SuperAttackFlame::effectChoose)
      .Field("FX1", &Boss_SuperAttackFlame::FX1)
      .Field("FX2", &Boss_SuperAttackFlame::FX2)
      .Field("FX3", &Boss_SuperAttackFlame::FX3)
      .Field("sound", &Boss_SuperAttackFlame::sound)
      .Method("TurnOn", &Boss_SuperAttackFlame::TurnOn)
      .Method("TurnOff", &Boss_SuperAttackFlame::TurnOff);
}

// Any value other than Effect2 or Effect3 ends at FX1. The result is null when the chosen
// reference is empty, so callers test it.
sd::SceneObject* Boss_SuperAttackFlame::Chosen() const {
  switch (effectChoose) {
    case EffectType::Effect2:
      return FX2.get();
    case EffectType::Effect3:
      return FX3.get();
    case EffectType::Effect1:
      break;
  }
  return FX1.get();
}

// Effects and collider go off before the early returns, so with no player or no ground the flame
// stays unlit and harmless, and TurnOn is not scheduled.
void Boss_SuperAttackFlame::Start() {
  ShowFx(FX1, false);
  ShowFx(FX2, false);
  ShowFx(FX3, false);
  box_ = GetComponent<sd::BoxCollider>();
  if (box_) box_->SetEnabled(false);
  const Player* player = GameManager::Instance ? GameManager::Instance->Player.get() : nullptr;
  if (!player) return;
  // Casting from 1 unit above the player's position keeps the ray from starting inside the floor.
  // With a length of 10 it reaches 9 below: a player at y 3 is covered from 4 down to -6.
  const sd::Vec2 from = player->transform().position().xy() + sd::Vec2(0, 1);
  const sd::RaycastHit ground = sd::Physics::Raycast(from, {0, -1}, kFlameRay, layerGround);
  if (!ground) return;
  transform().SetPosition({ground.point.x, ground.point.y, transform().position().z});
  CallLater("TurnOn", timeOn);
}

// timeOff counts from here, not from Start: with the defaults the flame lights at 1 second and
// dies at 2.5.
void Boss_SuperAttackFlame::TurnOn() {
  if (box_) box_->SetEnabled(true);
  if (sd::SceneObject* fx = Chosen()) fx->SetActive(true);
  if (sound) SoundManager::PlaySfx(sound);
  CallLater("TurnOff", timeOff);
}

void Boss_SuperAttackFlame::TurnOff() {
  if (sd::SceneObject* fx = Chosen()) fx->SetActive(false);
  if (box_) box_->SetEnabled(false);
  ShowFx(beginParticSys, false);
}

void Boss_SuperAttackFlame::OnTriggerEnter(sd::Collider& other) {
  if (hitPlayer) return;
  Player* player = other.gameObject().GetComponent<Player>();
  // Leaving before hitPlayer is set means that contact on the HidingZone layer does not use up the
  // single hit.
  if (!player || other.gameObject().layer == sd::Layers::NameToLayer("HidingZone")) return;
  hitPlayer = true;
  player->TakeDamage(damage, {}, &gameObject(), {});
  if (box_) box_->SetEnabled(false);
}

}  // namespace platformer
