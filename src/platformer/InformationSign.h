// A tutorial sign: hides the control it teaches until the character reaches it, then shows its
// hint while the character is near, brings the control back for good and, if asked, keeps a
// spare dart pickup available beside it.
// Depends on: platform physics/render/fx, platformer ControllerInput, GameManager, ItemType,
// SoundManager.
#pragma once

#include <memory>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/render/SpriteRenderer.h"

namespace platformer {

class ItemType;

class InformationSign : public sd::Behaviour {
 public:
  enum class SetButton { None = 0, Jump = 1, Weapon = 2, Dash = 3 };
  enum class DetectZone { Circle = 0, Box = 1 };

  SetButton activeButton = SetButton::None;
  DetectZone detectZone = DetectZone::Circle;
  float radius = 1;
  float detectHigh = 3;
  std::shared_ptr<sd::AudioClip> sound;
  sd::Ref<sd::SpriteRenderer> spriteRenderer;
  sd::Ref<sd::SceneObject> inforContainer, mobileTut, windowsTut;
  bool spawnItem = false;
  sd::Ref<sd::SceneObject> item;  // an ItemType template
  float spawnDelay = 2;
  sd::Vec2 localOffset{0, 0.5f};
  sd::Color oriColor, colorTransparent;
  bool playerInArea = false, isSpawning = false;
  sd::Ref<ItemType> currentItemAvailable;

  static void Describe(sd::TypeInfo<InformationSign>& t);

  void Start() override;

 private:
  void ShowButton(bool shown) const;
  bool CharacterInZone() const;
  void CheckZone();
  void Refill();
  void Fade(sd::Color to);
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::InformationSign::SetButton> {
  using E = platformer::InformationSign::SetButton;
  static constexpr std::pair<const char*, E> list[] = {
      {"None", E::None}, {"Jump", E::Jump}, {"Weapon", E::Weapon}, {"Dash", E::Dash}};
};

template <>
struct sd::EnumMembers<platformer::InformationSign::DetectZone> {
  using E = platformer::InformationSign::DetectZone;
  static constexpr std::pair<const char*, E> list[] = {{"Circle", E::Circle}, {"Box", E::Box}};
};
