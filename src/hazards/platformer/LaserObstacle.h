// A laser beam that hurts the platformer character on every frame it touches it: a straight beam
// between two points that stops at what it meets, or a beam that bounces off surfaces.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace sd {
class AudioClip;
class LineRenderer;
struct RaycastHit;
}  // namespace sd

namespace hazards {

class LaserObstacle : public sd::Behaviour {
 public:
  enum class Type { Normal = 0, Reflect = 1 };

  // the scene key is "Type": "type" names the component itself
  Type type = Type::Normal;
  float laserLength = 30;  // a Reflect beam's total length over all its segments
  int numberReflect = 3;   // a Reflect beam's segments; contact effects made at start
  sd::Ref<sd::SceneObject> laserContactFX;
  sd::Ref<sd::SceneObject> startPoint;  // for Reflect, its up direction is the first direction
  sd::Ref<sd::SceneObject> endPoint;    // where a Normal beam ends when nothing blocks it
  sd::LayerMask reflectLayer{0};
  int damage = 100;  // per frame of contact
  std::shared_ptr<sd::AudioClip> soundKillPlayer;
  float lineWidth = 0.2f;
  int lineCorner = 90;
  sd::Color lineMat = {1, 0.1f, 0.1f, 1};  // the beam's material: a flat colour here
  sd::Ref<sd::LineRenderer> lineRen;
  std::vector<sd::Ref<sd::SceneObject>> contactFXList;

  // The beam gets pos + 1 points, 0 at startPoint and pos at newPoint; contact effect pos - 1
  // moves to newPoint (shown or hidden as it was).
  void UpdateLinePoint(int pos, sd::Vec3 newPoint);

  static void Describe(sd::TypeInfo<LaserObstacle>& t);
  void Start() override;
  void Update() override;

 private:
  void UpdateNormal();
  void UpdateReflect();
  void HurtIfCharacter(const sd::RaycastHit& hit);
};

}  // namespace hazards

template <>
struct sd::EnumMembers<hazards::LaserObstacle::Type> {
  static constexpr std::pair<const char*, hazards::LaserObstacle::Type> list[] = {
      {"Normal", hazards::LaserObstacle::Type::Normal},
      {"Reflect", hazards::LaserObstacle::Type::Reflect}};
};
