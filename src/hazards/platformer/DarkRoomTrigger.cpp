// Dark room cover fades.
#include "hazards/platformer/DarkRoomTrigger.h"

#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ColorFade.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TileMap.h"

namespace hazards {

namespace {
// Fades a room's cover as the character crosses its trigger. Start sets the resting alpha, 1 for
// ToTransparent and 0 for ToFill, and keeps that colour in oriColor. Entering fades to the
// opposite alpha and leaving fades back, both through FadeTo.
constexpr float kDarkRoomFadeSeconds = 0.5f;
constexpr int kDarkRoomSortingOrder = -10;
}  // namespace

void DarkRoomTrigger::Describe(sd::TypeInfo<DarkRoomTrigger>& t) {
  t.Field("Type", &DarkRoomTrigger::type).Field("overPlayer", &DarkRoomTrigger::overPlayer);
}

void DarkRoomTrigger::Start() {
  sprite = GetComponent<sd::SpriteRenderer>();
  tileMap = GetComponent<sd::TileMap>();
  oriColor = sd::Color::White();
  oriColor.a = type == Type::ToTransparent ? 1.f : 0.f;
  // Done before the early return below, since a cover made only of tiles has no sprite.
  if (tileMap) tileMap->color = oriColor;
  if (!sprite) return;
  sprite->color = oriColor;
  if (overPlayer) sprite->sortingLayerName = "Top";
  sprite->sortingOrder = kDarkRoomSortingOrder;
}

// Accepts two layers, so a character that is switched to IgnoreAll while inside still passes the
// test on its way out.
bool DarkRoomTrigger::IsCharacter(const sd::Collider& other) {
  const int layer = other.gameObject().layer;
  return layer == sd::Layers::NameToLayer("Player") ||
         layer == sd::Layers::NameToLayer("IgnoreAll");
}

void DarkRoomTrigger::OnTriggerEnter(sd::Collider& other) {
  if (IsCharacter(other)) FadeTo(type == Type::ToTransparent ? 0.f : 1.f);
}

void DarkRoomTrigger::OnTriggerExit(sd::Collider& other) {
  if (IsCharacter(other)) FadeTo(type == Type::ToTransparent ? 1.f : 0.f);
}

void DarkRoomTrigger::FadeTo(float alpha) {
  sd::Color target = oriColor;
  target.a = alpha;
  if (sprite) {
    // Drops a fade that is still running; otherwise a quick step in and out would leave two
    // routines pulling the alpha in opposite directions.
    StopAllRoutines();
    StartRoutine(sd::ColorFade::To(sd::ColorFade::Of(*sprite), target, kDarkRoomFadeSeconds));
  }
  if (tileMap) {
    StopAllRoutines();
    StartRoutine(sd::ColorFade::Tiles(*tileMap, target, kDarkRoomFadeSeconds));
  }
}

}  // namespace hazards
