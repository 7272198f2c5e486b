// Sorting layer names and their drawing order.
#include "platform/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "platform/core/Log.h"

namespace sd {

namespace {
// Keeps one process-wide list of layer names, where a name's place in the list is its drawing
// order. SetNames is the one way to replace it; that also forgets which names were warned about
// and raises the version, so an index cached under an older version must be looked up again.
struct State {
  std::vector<std::string> names{"Background", "Default", "Midground", "Foreground", "Top", "UI"};
  std::set<std::string, std::less<>> warned;
  unsigned version = 1;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    names.insert(names.begin(), "Default");
  S().names = std::move(names);
  S().warned.clear();
  ++S().version;
}

void SortingLayers::ResetToDefaults() {
  SetNames({"Background", "Default", "Midground", "Foreground", "Top", "UI"});
}

const std::vector<std::string>& SortingLayers::names() {
  return S().names;
}

unsigned SortingLayers::version() {
  return S().version;
}

int SortingLayers::IndexOf(std::string_view name) {
  const auto& n = S().names;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  if (S().warned.insert(std::string(name)).second)
    Log::Warning("RENDER: unknown sorting layer \"" + std::string(name) +
                 "\", drawn as \"Default\"");
  // This second lookup ends at once, because SetNames never stores a list without "Default"; with
  // the built-in list it gives 1.
  return IndexOf("Default");
}

}  // namespace sd
