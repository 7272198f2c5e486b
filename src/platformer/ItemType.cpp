// Item pickups.
#include "platformer/ItemType.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/fx/ObjectPool.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platformer/FloatingTexts.h"
#include "platformer/GameManager.h"
#include "platformer/GlobalValue.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {

// Pays out a pickup once and then removes it. Start opens a resting item for collection at once,
// or runs Fall, which throws the item with physics and opens it later; Init has to come before
// Start to select the fall. Collect refuses until allowCollect is set and after isCollected is
// set, rewards by type through GlobalValue, GameManager or the character, then gives the feedback
// and destroys the object.
constexpr sd::Color kFloatingYellow{1, 0.92f, 0.016f, 1};

}  // namespace

void ItemType::Describe(sd::TypeInfo<ItemType>& t) {
  t.Field("itemType", &ItemType::itemType)
      .Field("amount", &ItemType::amount)
      .Field("soundVol", &ItemType::soundVol)
      .Field("sound", &ItemType::sound)
      .Field("timeLiveAfterSpawned", &ItemType::timeLiveAfterSpawned)
      .Field("forceSpawn", &ItemType::forceSpawn)
      .Field("effect", &ItemType::effect)
      .Method("Collect", &ItemType::Collect);
}

void ItemType::Init(bool useGravity, sd::Vec2 pushForce) {
  gravity = useGravity;
  // A push with a squared length below 1e-10, in effect zero, leaves forceSpawn as it was, so
  // passing {0, 0} keeps the item's own throw.
  if (pushForce.x * pushForce.x + pushForce.y * pushForce.y >= 1e-10f) forceSpawn = pushForce;
}

void ItemType::Start() {
  if (!gravity) {
    if (auto* collider = GetComponent<sd::Collider>()) collider->SetTrigger(true);
    allowCollect = true;
    return;
  }
  StartRoutine(Fall());
}

sd::Routine ItemType::Fall() {
  auto* body = GetComponent<sd::PhysicsBody>();
  if (!body) body = &gameObject().AddComponent<sd::PhysicsBody>();
  body->SetBodyType(sd::BodyType::Dynamic);
  // With forceSpawn {-5, 5} the sideways speed is drawn between -5 and 5 while the upward speed is
  // exactly 5; fabs keeps the range in order for either sign of x.
  body->SetVelocity(
      {sd::Random::Range(-std::fabs(forceSpawn.x), std::fabs(forceSpawn.x)), forceSpawn.y});
  body->SetFreezeRotation(true);
  if (auto* collider = GetComponent<sd::Collider>()) collider->SetTrigger(false);
  // Keeps the item closed for at least 0.1 seconds, even if the throw has no upward speed and the
  // loop below ends at once.
  co_await sd::Seconds{0.1f};
  while (body->velocity().y > 0) co_await sd::NextFrame{};
  allowCollect = true;
  co_await sd::Seconds{timeLiveAfterSpawned};
  sd::Destroy(&gameObject());
}

void ItemType::Collect() {
  if (!allowCollect || isCollected) return;
  // Set before the payout, so a repeated call on the same item adds nothing.
  isCollected = true;
  switch (itemType) {
    case Type::coin:
      GlobalValue::SavedCoins(GlobalValue::Sum(GlobalValue::SavedCoins(), amount));
      // The saved total grows by amount but the level count by one per pickup: a coin with amount
      // 5 adds 5 to the first and 1 to the second.
      GlobalValue::CurrentLevelCoins += 1;
      if (GameManager::Instance) GameManager::Instance->coinPickups += 1;
      break;
    case Type::dart:
      if (GameManager::Instance) GameManager::Instance->AddBullet(amount);
      break;
    case Type::hearth:
      if (GameManager::Instance && GameManager::Instance->Player)
        GameManager::Instance->Player->GiveHealth(amount, &gameObject());
      break;
    case Type::tripleDart:
      if (GameManager::Instance && GameManager::Instance->Player)
        GameManager::Instance->Player->SetTripleDarts();
      break;
    case Type::powerDart:
      GlobalValue::powerBullet(GlobalValue::Sum(GlobalValue::powerBullet(), amount));
      break;
  }
  if (itemType == Type::coin || itemType == Type::dart || itemType == Type::powerDart) {
    std::string gained = "+";
    gained += std::to_string(amount);
    FloatingTexts::Show(gained, kFloatingYellow, transform().position().xy());
  }
  SoundManager::PlaySfx(sound, soundVol);
  if (effect)
    sd::ObjectPool::GetNextObject(*effect).transform().SetPosition(transform().position());
  sd::Destroy(&gameObject());
}

}  // namespace platformer
