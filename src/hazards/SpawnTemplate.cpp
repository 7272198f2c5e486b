// Template placement with the template's own rotation.
#include "hazards/SpawnTemplate.h"

namespace hazards {

sd::SceneObject* SpawnWithTemplateRotation(const sd::ObjectTemplate& tmpl, sd::Vec3 position,
                                           sd::Transform* parent) {
  return sd::InstantiateTemplate(tmpl, position, tmpl.rotation(), parent);
}

}  // namespace hazards
