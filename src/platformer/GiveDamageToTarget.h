// A damage area: hurts whatever damageable collider of its target layers stays in its trigger,
// again every damageRate seconds (or once per activation), and pushes the character away.
// Depends on: platformer ICanTakeDamage, Player.
#pragma once

#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"

namespace platformer {

// Contact: hurt on touch; FallTo: only while the character is not moving up (falling onto it).
enum class DEALDAMAGETOPLAYER { Contact = 0, FallTo = 1 };

class GiveDamageToTarget : public sd::Behaviour {
 public:
  DEALDAMAGETOPLAYER deadDamageToPlayer = DEALDAMAGETOPLAYER::Contact;
  sd::Ref<sd::SceneObject> Owner;
  int Damage = 20;
  sd::LayerMask targetLayer;
  sd::Vec2 pushTargetForce;
  bool repeatDamage = true;
  float damageRate = 0.1f;
  bool isWorked = false;

  static void Describe(sd::TypeInfo<GiveDamageToTarget>& t);

  void OnEnable() override;
  void OnTriggerStay(sd::Collider& other) override;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::DEALDAMAGETOPLAYER> {
  static constexpr std::pair<const char*, platformer::DEALDAMAGETOPLAYER> list[] = {
      {"Contact", platformer::DEALDAMAGETOPLAYER::Contact},
      {"FallTo", platformer::DEALDAMAGETOPLAYER::FallTo}};
};
