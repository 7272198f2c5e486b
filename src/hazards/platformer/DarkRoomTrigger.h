// The dark cover of a room (a sprite or a tile map on the same object) that clears while the
// character is inside, or that fills in while it is inside.
#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sd {
class Collider;
class SpriteRenderer;
class TileMap;
}  // namespace sd

namespace hazards {

class DarkRoomTrigger : public sd::Behaviour {
 public:
  enum class Type { ToTransparent = 0, ToFill = 1 };

  // the scene key is "Type": "type" names the component itself
  Type type = Type::ToTransparent;
  bool overPlayer = false;  // draw the cover on the "Top" sorting layer
  sd::Ref<sd::SpriteRenderer> sprite;
  sd::Ref<sd::TileMap> tileMap;
  sd::Color oriColor = sd::Color::White();  // only its alpha changes

  static void Describe(sd::TypeInfo<DarkRoomTrigger>& t);
  void Start() override;
  void OnTriggerEnter(sd::Collider& other) override;
  void OnTriggerExit(sd::Collider& other) override;

 private:
  static bool IsCharacter(const sd::Collider& other);
  void FadeTo(float alpha);
};

}  // namespace hazards

template <>
struct sd::EnumMembers<hazards::DarkRoomTrigger::Type> {
  static constexpr std::pair<const char*, hazards::DarkRoomTrigger::Type> list[] = {
      {"ToTransparent", hazards::DarkRoomTrigger::Type::ToTransparent},
      {"ToFill", hazards::DarkRoomTrigger::Type::ToFill}};
};
