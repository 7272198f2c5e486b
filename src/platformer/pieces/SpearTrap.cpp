// Spear trap.
#include "platformer/pieces/SpearTrap.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platformer/GameManager.h"
#include "platformer/SoundManager.h"
#include "platformer/pieces/SimplePathedMoving.h"

namespace platformer {

namespace {
// Builds a row of spears at start, then polls a box for the player layer and, on the first
// contact, sends the spears off one by one. Start must build the row before the watch begins,
// because firing walks spearList. Without a spearObj the list stays empty and firing does nothing.
constexpr float kCheckInterval = 0.1f;
constexpr float kFirstSpearRaise = 0.5f;
}  // namespace

void SpearTrap::Describe(sd::TypeInfo<SpearTrap>& t) {
  t.Field("spearObj", &SpearTrap::spearObj)
      .Field("numberOfSpear", &SpearTrap::numberOfSpear)
      .Field("widthOfSpear", &SpearTrap::widthOfSpear)
      .Field("arrangeToRight", &SpearTrap::arrangeToRight)
      .Field("offset", &SpearTrap::offset)
      .Field("localWaypoints", &SpearTrap::localWaypoints)
      .Field("speed", &SpearTrap::speed)
      .Field("delayWarning", &SpearTrap::delayWarning)
      .Field("delayPerSpear", &SpearTrap::delayPerSpear)
      .Field("sound", &SpearTrap::sound)
      .Field("checkSize", &SpearTrap::checkSize)
      .Field("checkOffset", &SpearTrap::checkOffset);
}

void SpearTrap::Start() {
  BuildSpears();
  StartRoutine(Watch());
}

void SpearTrap::BuildSpears() {
  if (!spearObj) return;
  const sd::Vec3 origin = transform().position();
  const float step = (arrangeToRight ? 1.0f : -1.0f) * widthOfSpear;
  for (int i = 0; i < numberOfSpear; ++i) {
    // The first spear stands 0.5 higher than the rest. With width 0.3 and arrangeToRight off, the
    // spear at index 2 sits 0.6 to the left of the trap, before offset is added.
    const sd::Vec3 at{origin.x + step * i + offset.x,
                      origin.y + offset.y + (i == 0 ? kFirstSpearRaise : 0), 0};
    sd::SceneObject& spear = sd::Instantiate(*spearObj, &transform());
    spear.transform().SetPosition(at);
    spear.SetActive(true);
    spearList.push_back(&spear);
  }
}

sd::Routine SpearTrap::Watch() {
  const sd::LayerMask players =
      GameManager::Instance ? GameManager::Instance->playerLayer : sd::LayerMask{};
  for (;;) {
    const sd::Vec3 at = transform().position() + checkOffset;
    // Leaving the loop ends the polling for good, so one contact gives one volley.
    if (sd::Physics::BoxCast(at.xy(), checkSize, 0, {0, 0}, 0, players).collider) break;
    co_await sd::Seconds{kCheckInterval};
  }
  StartRoutine(FireSpears());
}

sd::Routine SpearTrap::FireSpears() {
  for (size_t i = 0; i < spearList.size(); ++i) {
    SoundManager::PlaySfx(sound);
    spearList[i]->AddComponent<SimplePathedMoving>().Init(0, speed, localWaypoints, false);
    // The wait follows the spear just sent: with the defaults they start at 0, 0.5, 0.6, 0.7 and
    // 0.8 seconds.
    co_await sd::Seconds{i == 0 ? delayWarning : delayPerSpear};
  }
}

}  // namespace platformer
