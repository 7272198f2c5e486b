// Accessors of the contact and cast records.
#include "platform/physics/Collision.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"

namespace sd {

// Resolves a contact or cast record to the object, transform and body behind its collider.
// Collision dereferences its collider directly, so that must be set, whereas RaycastHit returns
// null when it has none.
SceneObject& Collision::gameObject() const {
  return collider->gameObject();
}
Transform& Collision::transform() const {
  return collider->transform();
}
PhysicsBody* Collision::rigidbody() const {
  return collider->attachedBody();
}

PhysicsBody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedBody() : nullptr;
}
Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}

}  // namespace sd
