// The physics component types by the names scene data uses.
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/core/Reflection.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ChainCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PolygonCollider.h"

namespace sd {

// Fills the shared type registry with pairs of a C++ component type and a string key. The key
// stands apart from the class name, so a class can be renamed freely, while changing a string
// breaks the data that uses it.
void RegisterPhysicsComponents() {
  auto& r = TypeRegistry::Instance();
  r.Register<PhysicsBody>("PhysicsBody");
  r.Register<BoxCollider>("BoxCollider");
  r.Register<CircleCollider>("CircleCollider");
  r.Register<PolygonCollider>("PolygonCollider");
  r.Register<EdgeCollider>("EdgeCollider");
  r.Register<ChainCollider>("ChainCollider");
  r.Register<HingeJoint>("HingeJoint");
}

}  // namespace sd
