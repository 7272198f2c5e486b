// Follow with offset.
#include "presentation/FollowObject.h"

#include "platform/core/Reflection.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace presentation {

// Start settles the target once, and Update then copies its position every frame. With neither a
// target nor a main camera at start, the object stays put until a target is assigned.
void FollowObject::Describe(sd::TypeInfo<FollowObject>& t) {
  t.Field("target", &FollowObject::target)
      .Field("offset", &FollowObject::offset)
      .Field("followX", &FollowObject::followX)
      .Field("followY", &FollowObject::followY);
}

void FollowObject::Start() {
  if (target) return;
  if (sd::Camera* camera = sd::Camera::main()) target = &camera->transform();
}

void FollowObject::Update() {
  if (!target) return;
  const sd::Vec3 own = transform().position();
  const sd::Vec3 to = target->position();
  // A switched-off axis and the depth keep the object's own values.
  transform().SetPosition(
      {followX ? to.x + offset.x : own.x, followY ? to.y + offset.y : own.y, own.z});
}

}  // namespace presentation
