// Placement of the special letter coins.
#include "runner/SpecialCoinSpawner.h"

#include "platform/core/Reflection.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace runner {

namespace {

// Places a fixed number of coins once, in Start, on randomly drawn spots. The scene's points are
// first copied into working lists, CanPlaceAll then checks templates and spots together, and only
// after that does PlaceCoin draw from the lists, using up a spot each time. The order matters,
// because the check counts the copied points and the drawing relies on its result.
constexpr size_t kCoinCount = 5;
constexpr size_t kCoinsInFirstSet = 3;

}  // namespace

void SpecialCoinSpawner::Describe(sd::TypeInfo<SpecialCoinSpawner>& t) {
  t.Field("specialCoins", &SpecialCoinSpawner::specialCoins)
      .Field("locationSet1", &SpecialCoinSpawner::locationSet1)
      .Field("locationSet2", &SpecialCoinSpawner::locationSet2)
      .Field("specialCoinsCollector", &SpecialCoinSpawner::specialCoinsCollector);
}

void SpecialCoinSpawner::Start() {
  CopyPoints(locationSet1, locations1);
  CopyPoints(locationSet2, locations2);
  if (!CanPlaceAll()) return;
  for (size_t coin = 0; coin < kCoinCount; ++coin)
    PlaceCoin(coin, coin < kCoinsInFirstSet ? locations1 : locations2);
}

// Every coin needs a template and a spot of its own; a scene short of either places none
// rather than a partial set that could never be completed.
bool SpecialCoinSpawner::CanPlaceAll() const {
  // A shortage of templates does not end the check, so a lack of spots is logged in the same run.
  bool ok = true;
  if (specialCoins.size() < kCoinCount) {
    sd::Log::Error("SpecialCoinSpawner: needs 5 special coin templates, has " +
                   std::to_string(specialCoins.size()) + "; no special coins placed");
    ok = false;
  }
  // Testing ok first keeps the index inside a list that is too short, and stops at the first
  // missing template.
  for (size_t i = 0; ok && i < kCoinCount; ++i)
    if (!specialCoins[i]) {
      sd::Log::Error("SpecialCoinSpawner: special coin template " + std::to_string(i) +
                     " is missing; no special coins placed");
      ok = false;
    }
  if (locations1.size() < kCoinsInFirstSet || locations2.size() < kCoinCount - kCoinsInFirstSet) {
    sd::Log::Error(
        "SpecialCoinSpawner: needs at least 3 points in locationSet1 and 2 in "
        "locationSet2, has " +
        std::to_string(locations1.size()) + " and " + std::to_string(locations2.size()) +
        "; no special coins placed");
    ok = false;
  }
  return ok;
}

// Unset points are skipped, so the size of the copy counts usable spots only: four entries with
// one unset give three.
void SpecialCoinSpawner::CopyPoints(const std::vector<sd::Ref<sd::Transform>>& from,
                                    std::vector<sd::Vec2>& to) {
  to.clear();
  for (const auto& point : from)
    if (point) to.push_back(point->position().xy());
}

// Needs a non-empty list, which CanPlaceAll guarantees. Erasing the drawn spot keeps two coins
// from sharing an entry: with four points in the first set, its three coins draw from 4, then 3,
// then 2, and one point is left over.
void SpecialCoinSpawner::PlaceCoin(size_t coinIndex, std::vector<sd::Vec2>& locations) {
  const int pick = sd::Random::Range(0, static_cast<int>(locations.size()));
  const sd::Vec2 spot = locations[static_cast<size_t>(pick)];
  locations.erase(locations.begin() + pick);
  // The collector is optional; without it the coin is created with no parent.
  sd::Transform* parent = specialCoinsCollector ? &specialCoinsCollector->transform() : nullptr;
  sd::InstantiateTemplate(*specialCoins[coinIndex], sd::Vec3{spot.x, spot.y, 0}, {}, parent);
}

}  // namespace runner
