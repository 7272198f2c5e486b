// Named layers (32 slots) and tags, as the project data declares them, and layer masks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

struct LayerMask {
  uint32_t value = 0;
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }
  constexpr bool operator==(const LayerMask&) const = default;
  static constexpr LayerMask Everything() { return {0xffffffffu}; }
  static constexpr LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0}; }
  // Mask of the named layers; unknown names are left out (and logged).
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

class Layers {
 public:
  static constexpr int kCount = 32;
  // Layer index by name, or -1.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  static void ResetToDefaults();

  static bool IsKnownTag(std::string_view tag);
  static void AddTag(std::string tag);
  static const std::vector<std::string>& tags() { return Tags(); }

 private:
  static std::array<std::string, kCount>& Names();
  static std::vector<std::string>& Tags();
};

}  // namespace sd
