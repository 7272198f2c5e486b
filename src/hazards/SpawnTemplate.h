// Placing a copy of an object template at a point while keeping the rotation written in the
// template (the hazards' shots and effects are authored already turned).
// Depends on: platform core, data.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/data/ObjectTemplate.h"

namespace hazards {

// A copy of the template at position with the template's own rotation; null (logged by the
// loader) on bad template data.
sd::SceneObject* SpawnWithTemplateRotation(const sd::ObjectTemplate& tmpl, sd::Vec3 position,
                                           sd::Transform* parent = nullptr);

}  // namespace hazards
