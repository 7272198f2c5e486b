// The custom properties of one Tiled element, in the order the editor wrote them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tiled/TiledProperty.h"

namespace sd {

class TiledProperties {
 public:
  const std::vector<TiledProperty>& list() const { return list_; }
  bool empty() const { return list_.empty(); }

  const TiledProperty* Find(std::string_view name) const;
  // Adds the property or replaces the one of that name (instance values over template values).
  void Set(TiledProperty property);
  // The text of a string property, or fallback when there is none of that name and type.
  std::string Text(std::string_view name, const std::string& fallback = "") const;
  // True when a bool property of that name is true.
  bool Flag(std::string_view name) const;

 private:
  std::vector<TiledProperty> list_;
};

}  // namespace sd
