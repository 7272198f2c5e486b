// Scatters the run's five special letter coins once, when the run scene starts: K, E and L on
// three different spots of the first set, V and O on two different spots of the second, drawn
// anew every run.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"

namespace runner {

class SpecialCoinSpawner : public sd::Behaviour {
 public:
  std::vector<std::shared_ptr<sd::ObjectTemplate>> specialCoins;  // K, E, L, V, O
  std::vector<sd::Ref<sd::Transform>> locationSet1;               // spots for the first three coins
  std::vector<sd::Ref<sd::Transform>> locationSet2;               // spots for the last two coins
  sd::Ref<sd::SceneObject> specialCoinsCollector;                 // parent of the spawned coins
  std::vector<sd::Vec2> locations1, locations2;  // working copies, used up as coins land

  static void Describe(sd::TypeInfo<SpecialCoinSpawner>& t);

  void Start() override;

 private:
  bool CanPlaceAll() const;
  static void CopyPoints(const std::vector<sd::Ref<sd::Transform>>& from,
                         std::vector<sd::Vec2>& to);
  void PlaceCoin(size_t coinIndex, std::vector<sd::Vec2>& locations);
};

}  // namespace runner
