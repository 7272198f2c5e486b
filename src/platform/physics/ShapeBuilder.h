// Private to the physics module: turns a collider's outline into simulation shapes on its body,
// and tests two colliders' shapes against each other outside the simulation's own contacts.
#pragma once

#include "platform/physics/ContactTracker.h"
#include "platform/physics/WorldState.h"

namespace sd::physics_detail {

// Creates the collider's fixtures on record.body (replacing any it had).
void BuildFixtures(ColliderRecord& record);
void DestroyFixtures(ColliderRecord& record);
// Whether the two colliders' shapes touch now; fills contact points for solid pairs.
bool TestPair(const ColliderRecord& a, const ColliderRecord& b, bool sensor, ContactData& out);

}  // namespace sd::physics_detail
