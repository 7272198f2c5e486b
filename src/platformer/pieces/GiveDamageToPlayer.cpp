// Contact hazard.
#include "platformer/pieces/GiveDamageToPlayer.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platformer/ICanTakeDamage.h"
#include "platformer/Player.h"

namespace platformer {

namespace {
// Handles a character staying in the trigger: OnTriggerStay limits the rate, then chooses between
// a stomp, which damages this object, and a hit, which pushes and damages the character. Both
// share one timer, so a stomp also delays the next hit.
float SignOf(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

void GiveDamageToPlayer::Describe(sd::TypeInfo<GiveDamageToPlayer>& t) {
  t.Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
      .Field("DestroyFx", &GiveDamageToPlayer::DestroyFx)
      .Field("DamageToPlayer", &GiveDamageToPlayer::DamageToPlayer)
      .Field("rateDamage", &GiveDamageToPlayer::rateDamage)
      .Field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
      .Field("canBeKillOnHead", &GiveDamageToPlayer::canBeKillOnHead)
      .Field("pushPlayerBeJumpOn", &GiveDamageToPlayer::pushPlayerBeJumpOn)
      .Field("damageOnHead", &GiveDamageToPlayer::damageOnHead)
      .Field("headPoint", &GiveDamageToPlayer::headPoint);
}

void GiveDamageToPlayer::OnTriggerStay(sd::Collider& other) {
  auto* character = other.gameObject().GetComponent<Player>();
  if (!character || !character->isPlaying) return;
  const float now = sd::Time::time();
  // After a hit at 10.0 with rateDamage 0.2, contact at 10.1 is ignored and contact at 10.25
  // counts.
  if (now - nextDamage < rateDamage) return;
  nextDamage = now;
  const float headY = headPoint ? headPoint->position().y : transform().position().y;
  // Compares the character's own position with the head point, or with this object's position when
  // none is set.
  if (canBeKillOnHead && character->transform().position().y > headY) {
    Stomped(*character);
    return;
  }
  // With zero damage there is no push and no destruction either.
  if (DamageToPlayer != 0) HitCharacter(*character);
}

void GiveDamageToPlayer::Stomped(Player& character) {
  character.SetForce(pushPlayerBeJumpOn, false);
  if (auto* self = GetComponent<ICanTakeDamage>())
    self->TakeDamage(damageOnHead, {0, 0}, &gameObject(), {0, 0, 0});
}

void GiveDamageToPlayer::HitCharacter(Player& character) {
  const sd::Vec3 at = transform().position();
  const sd::Vec3 them = character.transform().position();
  // Pushes sideways away from the hazard and vertically against the character's motion. With a
  // push of 8 by 5, one standing to the right and falling gets (8, 5); one rising or with no
  // vertical speed gets (8, -5).
  character.SetForce(sd::Vec2{SignOf(them.x - at.x) * pushPlayerBack.x,
                              -SignOf(character.velocity.y) * pushPlayerBack.y},
                     false);
  character.TakeDamage(DamageToPlayer, {0, 0}, &gameObject(), {0, 0, 0});
  if (!isDestroyWhenHitPlayer) return;
  if (DestroyFx) sd::Instantiate(*DestroyFx, at);
  sd::Destroy(&gameObject());
}

}  // namespace platformer
