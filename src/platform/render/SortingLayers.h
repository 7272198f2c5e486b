// Sorting layers: named drawing bands in back-to-front order. Renderers draw by layer, then by
// their order within the layer, then by depth. The project data sets the names; "Default" is
// always present.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sd {

class SortingLayers {
 public:
  // Replaces the layer list (back to front). "Default" is added in front if missing.
  static void SetNames(std::vector<std::string> names);
  static void ResetToDefaults();
  static const std::vector<std::string>& names();
  // Position of the layer in drawing order; an unknown name draws as "Default" (one warning).
  static int IndexOf(std::string_view name);
  // Changes whenever the list changes, so renderers can cache their index.
  static unsigned version();
};

}  // namespace sd
