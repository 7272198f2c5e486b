// Registers the physics component types under the names scene data uses.
#pragma once

namespace sd {
void RegisterPhysicsComponents();
}
