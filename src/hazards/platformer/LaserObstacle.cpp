// Laser beam: casts each frame, draws the beam through its hits and hurts the character it meets.
#include "hazards/platformer/LaserObstacle.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/LineRenderer.h"
#include "platformer/GameManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace hazards {

namespace {
// Casts a beam from startPoint every frame, draws it with a line renderer and damages the player
// where a cast meets it. Start prepares the renderer and the contact effects; Update then makes
// either one linecast to endPoint or a chain of raycasts mirrored off what they hit. Both paths
// use UpdateLinePoint to set a line point and move its effect, and HurtIfCharacter to pick the
// player out of the hits.
constexpr float kLaserBounceLift = 0.1f;  // of the unnormalised new direction, past the hit
}  // namespace

void LaserObstacle::Describe(sd::TypeInfo<LaserObstacle>& t) {
  t.Field("Type", &LaserObstacle::type)
      .Field("laserLength", &LaserObstacle::laserLength, sd::FieldRange::NonNegative)
      .Field("numberReflect", &LaserObstacle::numberReflect)
      .Field("laserContactFX", &LaserObstacle::laserContactFX)
      .Field("startPoint", &LaserObstacle::startPoint)
      .Field("endPoint", &LaserObstacle::endPoint)
      .Field("reflectLayer", &LaserObstacle::reflectLayer)
      .Field("damage", &LaserObstacle::damage)
      .Field("soundKillPlayer", &LaserObstacle::soundKillPlayer)
      .Field("lineWidth", &LaserObstacle::lineWidth, sd::FieldRange::NonNegative)
      .Field("lineCorner", &LaserObstacle::lineCorner)
      .Field("lineMat", &LaserObstacle::lineMat);
}

void LaserObstacle::Start() {
  lineRen = GetComponent<sd::LineRenderer>();
  if (!lineRen) lineRen = &gameObject().AddComponent<sd::LineRenderer>();
  lineRen->useWorldSpace = true;
  lineRen->width = lineWidth;
  lineRen->color = lineMat;
  contactFXList.clear();
  if (!laserContactFX) return;
  // One effect for each possible segment end, so effect i belongs to line point i + 1.
  for (int i = 0; i < numberReflect; ++i)
    contactFXList.push_back(&sd::Instantiate(*laserContactFX, transform().position(),
                                             laserContactFX->transform().eulerAngles()));
}

void LaserObstacle::Update() {
  if (!startPoint) return;
  if (type == Type::Normal)
    UpdateNormal();
  else
    UpdateReflect();
}

void LaserObstacle::UpdateNormal() {
  if (!endPoint) return;
  const sd::RaycastHit hit = sd::Physics::Linecast(startPoint->transform().position().xy(),
                                                   endPoint->transform().position().xy());
  if (!hit) {
    UpdateLinePoint(1, endPoint->transform().position());
    return;
  }
  UpdateLinePoint(1, {hit.point.x, hit.point.y, 0});
  HurtIfCharacter(hit);
}

void LaserObstacle::UpdateReflect() {
  // With no segments allowed nothing is cast, and the line keeps the points it had.
  if (numberReflect <= 0) return;
  sd::Vec2 origin = startPoint->transform().position().xy();
  sd::Vec2 direction = startPoint->transform().up();
  float remaining = laserLength;
  for (int i = 0;; ++i) {
    const sd::RaycastHit hit = sd::Physics::Raycast(origin, direction, remaining, reflectLayer);
    if (!hit) {
      const sd::Vec2 end = origin + direction.Normalized() * remaining;
      UpdateLinePoint(i + 1, {end.x, end.y, 0});
      if (i < static_cast<int>(contactFXList.size()) && contactFXList[i])
        contactFXList[i]->SetActive(false);
      return;
    }
    // The player does not stop a reflecting beam: a hit on it is mirrored like one on a surface.
    HurtIfCharacter(hit);
    UpdateLinePoint(i + 1, {hit.point.x, hit.point.y, 0});
    const sd::Vec2 incoming = hit.point - origin;
    // Mirrors the segment about the surface: (3, -4) arriving at a floor with normal (0, 1) has a
    // dot product of -4 and leaves as (3, 4).
    direction = incoming - hit.normal * (2 * sd::Vec2::Dot(incoming, hit.normal));
    // The last allowed segment ends at its hit: with numberReflect 3, the hits are at i = 0, 1 and
    // 2, and the third returns here.
    if (i + 1 >= numberReflect) return;
    // The segments share one length: from 30, a first hit 12 away leaves 18 for the next cast.
    remaining -= hit.distance;
    // The new direction is as long as the segment just travelled, so the lift grows with it: 0.5
    // units after a segment of 5. Starting exactly on the surface could make the next cast hit it
    // again at once.
    origin = hit.point + direction * kLaserBounceLift;
  }
}

void LaserObstacle::HurtIfCharacter(const sd::RaycastHit& hit) {
  const platformer::GameManager* game = platformer::GameManager::Instance;
  // Objects are compared by identity, so a collider on another object attached to the player does
  // not count.
  if (!game || !game->Player || &hit.collider->gameObject() != &game->Player->gameObject()) return;
  game->Player->TakeDamage(damage, {0, 0}, &gameObject(), {hit.point.x, hit.point.y, 0});
  platformer::SoundManager::PlaySfx(soundKillPlayer);
}

void LaserObstacle::UpdateLinePoint(int pos, sd::Vec3 newPoint) {
  if (pos < 1 || !lineRen) return;
  // Cuts the line to end at pos, so points must be written in rising order; writing point 1 drops
  // the longer tail of the frame before.
  lineRen->SetPositionCount(pos + 1);
  lineRen->SetPosition(0, startPoint->transform().position());
  lineRen->SetPosition(pos, newPoint);
  if (pos - 1 < static_cast<int>(contactFXList.size()) && contactFXList[pos - 1])
    contactFXList[pos - 1]->transform().SetPosition(newPoint);
}

}  // namespace hazards
