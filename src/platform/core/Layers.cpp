// Layer and tag names. The defaults are what every scene may rely on; project data adds more.
#include "platform/core/Layers.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace sd {

// Both tables, 32 layer names and a list of tags, live in function-local statics that are built on
// first use, so code that runs during static start-up can already call in. Lookups and changes go
// through these two accessors, and a layer's index is also its bit in a LayerMask. Slot 3 and
// slots 6 to 31 start without a name.
std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

std::vector<std::string>& Layers::Tags() {
  static std::vector<std::string> tags = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                          "MainCamera", "Player",  "GameController"};
  return tags;
}

int Layers::NameToLayer(std::string_view name) {
  const auto& names = Names();
  // Unused slots hold an empty name, so they are passed over; asking for "" gives -1 and not the
  // first free slot.
  for (int i = 0; i < kCount; ++i)
    if (!names[i].empty() && names[i] == name) return i;
  return -1;
}

// An index outside 0..31 gives a shared empty string, so the returned reference is valid for every
// input.
const std::string& Layers::LayerToName(int layer) {
  static const std::string empty;
  return layer >= 0 && layer < kCount ? Names()[layer] : empty;
}

void Layers::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) return;
  // A name names one layer: giving it to this slot takes it from any other.
  auto& names = Names();
  if (!name.empty())
    for (auto& other : names)
      if (other == name) other.clear();
  // An empty name frees the slot. With the defaults, SetName(8, "Water") first clears slot 4, then
  // fills slot 8, so NameToLayer("Water") gives 8.
  names[layer] = std::move(name);
}

void Layers::ResetToDefaults() {
  auto& names = Names();
  for (int i = 6; i < kCount; ++i) names[i].clear();
}

bool Layers::IsKnownTag(std::string_view tag) {
  const auto& t = Tags();
  return std::find(t.begin(), t.end(), tag) != t.end();
}

void Layers::AddTag(std::string tag) {
  if (!IsKnownTag(tag)) Tags().push_back(std::move(tag));
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (auto n : names) {
    int layer = Layers::NameToLayer(n);
    if (layer < 0) {
      Log::Warning("LAYERS: unknown layer \"" + std::string(n) + "\"");
      continue;
    }
    // The unsigned 1u keeps the shift well defined for layer 31. "Default" and "UI" in slots 0 and
    // 5 give 1 | 32 = 33.
    mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace sd
