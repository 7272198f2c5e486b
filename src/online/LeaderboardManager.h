// The leaderboard screen ("Leaderboard Scene", loaded on top of the title menu): reads the top
// places of the shared statistic and the player's own value through BackendManager, builds one
// row per place, and hides the loading screen once the rows are built. Its close button unloads
// the scene again. The logged-in player's own row is marked with its own colour. A board without
// any place yet shows its empty-list note instead of an empty box.
// Depends on: platform core, data (templates), ui, backend types; online/BackendManager.
#pragma once

#include <memory>

#include "platform/backend/BackendTypes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/ui/Text.h"

namespace online {

class LeaderboardManager : public sd::Behaviour {
 public:
  static constexpr const char* LEADERBOARD_SCENE = "Leaderboard Scene";

  sd::Ref<sd::Transform> parentTransform;               // the list's content; rows go here in order
  std::shared_ptr<sd::ObjectTemplate> LBEntryTemplate;  // one row: place, name and value texts
  sd::Ref<sd::Text> vornCoinStatText;                   // the player's own value
  sd::Ref<sd::SceneObject> loadingScreen;               // covers the list until the rows are built
  sd::Ref<sd::SceneObject> emptyListNote;    // says the board has no places yet; shown for none
  sd::Color ownRowColor{1, 0.85f, 0.4f, 1};  // the own row's background picture

  void OnLeaderboardGet(const sd::GetLeaderboardResult& result);
  void OnGetStat(const sd::GetPlayerStatisticsResult& result);
  void CloseLeaderboard();

  static void Describe(sd::TypeInfo<LeaderboardManager>& t);

  void Start() override;
  void Update() override;  // Escape closes the leaderboard

 private:
  void AddRow(const sd::PlayerLeaderboardEntry& entry);
};

}  // namespace online
