// Property lists of Tiled elements.
#include "platform/tiled/TiledProperties.h"

namespace sd {

// Names are matched exactly by linear scan, and Set keeps them unique, so the first match is the
// sole one. A pointer from Find can dangle once Set appends.
const TiledProperty* TiledProperties::Find(std::string_view name) const {
  for (const auto& p : list_)
    if (p.name == name) return &p;
  return nullptr;
}

void TiledProperties::Set(TiledProperty property) {
  for (auto& p : list_)
    if (p.name == property.name) {
      // Replacing in place keeps the property's original position in the list.
      p = std::move(property);
      return;
    }
  list_.push_back(std::move(property));
}

std::string TiledProperties::Text(std::string_view name, const std::string& fallback) const {
  const TiledProperty* p = Find(name);
  // Color and file properties hold text too, but their type differs, so they give the fallback.
  if (!p || p->type != TiledPropertyType::String || !p->value.is_string()) return fallback;
  return p->value.get<std::string>();
}

bool TiledProperties::Flag(std::string_view name) const {
  const TiledProperty* p = Find(name);
  return p && p->type == TiledPropertyType::Bool && p->value.is_boolean() && p->value.get<bool>();
}

}  // namespace sd
