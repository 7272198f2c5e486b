// Tutorial sign.
#include "platformer/InformationSign.h"

#include "platform/core/World.h"
#include "platform/fx/ColorFade.h"
#include "platform/physics/Physics.h"
#include "platformer/ControllerInput.h"
#include "platformer/GameManager.h"
#include "platformer/ItemType.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {
// Polls for the character near a sign and switches its hint, fade and taught control accordingly.
// Start hides the sprite and the control, then schedules CheckZone, first after 1 second and then
// every 0.1 seconds. CheckZone compares CharacterInZone with playerInArea, so sound, fades and
// button changes happen on a crossing and not on every poll. The first entry may also start the
// repeating Refill, which tops up the pickup independently of later exits.
constexpr float kFirstCheck = 1, kCheckInterval = 0.1f, kFadeSeconds = 0.2f;
constexpr float kBoxWidth = 1;
}  // namespace

void InformationSign::Describe(sd::TypeInfo<InformationSign>& t) {
  t.Field("activeButton", &InformationSign::activeButton)
      .Field("detectZone", &InformationSign::detectZone)
      .Field("radius", &InformationSign::radius)
      .Field("detectHigh", &InformationSign::detectHigh)
      .Field("sound", &InformationSign::sound)
      .Field("spriteRenderer", &InformationSign::spriteRenderer)
      .Field("inforContainer", &InformationSign::inforContainer)
      .Field("mobileTut", &InformationSign::mobileTut)
      .Field("windowsTut", &InformationSign::windowsTut)
      .Field("spawnItem", &InformationSign::spawnItem)
      .Field("item", &InformationSign::item)
      .Field("spawnDelay", &InformationSign::spawnDelay)
      .Field("localOffset", &InformationSign::localOffset);
}

void InformationSign::ShowButton(bool shown) const {
  ControllerInput* input = ControllerInput::Instance;
  if (!input) return;
  switch (activeButton) {
    case SetButton::Jump:
      input->TurnJump(shown);
      break;
    case SetButton::Dash:
      input->TurnDash(shown);
      break;
    case SetButton::Weapon:
      input->TurnRange(shown);
      input->TurnMelee(shown);
      break;
    case SetButton::None:
      break;
  }
}

void InformationSign::Start() {
  if (mobileTut) mobileTut->SetActive(true);
  if (windowsTut) windowsTut->SetActive(false);
  // Only CheckZone turns the control back on, and nothing here hides it again when the character
  // leaves.
  ShowButton(false);
  if (spriteRenderer) {
    oriColor = spriteRenderer->color;
    // Same red, green and blue with zero alpha, so both fades change opacity alone. oriColor must
    // be read before the sprite is made transparent, or the sign would fade in to nothing.
    colorTransparent = {oriColor.r, oriColor.g, oriColor.b, 0};
    spriteRenderer->color = colorTransparent;
  }
  CallRepeating("CheckZone", kFirstCheck, kCheckInterval, [this] { CheckZone(); });
}

bool InformationSign::CharacterInZone() const {
  if (!GameManager::Instance) return false;
  const sd::Vec2 at = transform().position().xy();
  const sd::LayerMask mask = GameManager::Instance->playerLayer;
  // Zero direction and distance turn either cast into a test of the area around the sign itself.
  const sd::RaycastHit hit =
      detectZone == DetectZone::Box
          ? sd::Physics::BoxCast(at, {kBoxWidth, detectHigh}, 0, {0, 0}, 0, mask)
          : sd::Physics::CircleCast(at, radius, {0, 0}, 0, mask);
  return hit.collider != nullptr;
}

void InformationSign::Fade(sd::Color to) {
  if (spriteRenderer) StartRoutine(sd::ColorFade::Sprite(*spriteRenderer, to, kFadeSeconds));
}

void InformationSign::CheckZone() {
  if (!gameObject().activeInHierarchy()) return;
  const bool found = CharacterInZone();
  if (found && !playerInArea) {
    SoundManager::PlaySfx(sound);
    Fade(oriColor);
    if (inforContainer) inforContainer->SetActive(true);
    ShowButton(true);
    // isSpawning is never cleared, so walking in and out repeatedly cannot stack several Refill
    // timers.
    if (spawnItem && !isSpawning && item) {
      isSpawning = true;
      CallRepeating("Refill", 0, spawnDelay, [this] { Refill(); });
    }
    playerInArea = true;
  } else if (!found && playerInArea) {
    Fade(colorTransparent);
    if (inforContainer) inforContainer->SetActive(false);
    playerInArea = false;
  } else if (!found && inforContainer) {
    // Covers a hint container that was left active in the scene: playerInArea is still false, so
    // the leaving branch would not hide it.
    inforContainer->SetActive(false);
  }
}

void InformationSign::Refill() {
  // One pickup at a time: a new copy is made only once the last is gone or inactive.
  if (currentItemAvailable && currentItemAvailable->gameObject().activeInHierarchy()) return;
  const sd::Vec3 p = transform().position();
  sd::SceneObject& copy = sd::Instantiate(*item, {p.x + localOffset.x, p.y + localOffset.y, p.z});
  currentItemAvailable = copy.GetComponent<ItemType>();
  // Init comes before activation because ItemType::Start reads the gravity flag once. The push {0,
  // 5} has no sideways part, so the item pops straight up.
  if (currentItemAvailable) currentItemAvailable->Init(true, {0, 5});
  copy.SetActive(true);
}

}  // namespace platformer
