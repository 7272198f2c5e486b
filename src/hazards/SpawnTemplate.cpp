// Template placement with the template's own rotation.
#include "hazards/SpawnTemplate.h"

#include <nlohmann/json.hpp>

namespace hazards {

sd::Vec3 TemplateRotation(const sd::ObjectTemplate& tmpl) {
  const nlohmann::json& root = tmpl.root();
  if (!root.is_object() || !root.contains("rotation")) return {};
  const nlohmann::json& r = root["rotation"];
  if (r.is_number()) return {0, 0, r.get<float>()};
  if (!r.is_array()) return {};
  sd::Vec3 euler;
  float* axes[] = {&euler.x, &euler.y, &euler.z};
  for (size_t i = 0; i < r.size() && i < 3; ++i)
    if (r[i].is_number()) *axes[i] = r[i].get<float>();
  return euler;
}

sd::SceneObject* SpawnWithTemplateRotation(const sd::ObjectTemplate& tmpl, sd::Vec3 position,
                                           sd::Transform* parent) {
  return sd::InstantiateTemplate(tmpl, position, TemplateRotation(tmpl), parent);
}

}  // namespace hazards
