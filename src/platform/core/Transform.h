// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Rotation is Euler degrees; the z angle turns in the screen plane and is what 2D uses.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sd {

class Transform : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  // World space.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  Vec3 eulerAngles() const;  // world; x and y add up like z
  float rotation() const { return eulerAngles().z; }
  void SetEulerAngles(Vec3 world);
  void SetRotation(float worldZDegrees);
  Vec3 lossyScale() const;
  Vec2 right() const;  // world direction of local +x
  Vec2 up() const;     // world direction of local +y
  void Translate(Vec3 delta) { SetPosition(position() + delta); }
  void Rotate(float zDegrees) { localEuler_.z += zDegrees; }
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // Finds a descendant by name or by a path of names ("Panel/Button").
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  Transform& root();
  bool IsChildOf(const Transform& other) const;

 private:
  friend class SceneObject;
  friend class Engine;
  // 2D affine of local space to world space, plus the summed z offset.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;
  };
  Affine WorldMatrix() const;
  void DetachFromParent();

  Vec3 localPosition_;
  Vec3 localEuler_;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace sd
