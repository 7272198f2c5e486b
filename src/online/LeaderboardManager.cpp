// The leaderboard screen.
#include "online/LeaderboardManager.h"

#include "platform/core/Reflection.h"

#include <string>
#include <vector>

#include "online/BackendManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"

namespace online {

namespace {
constexpr size_t kRowTexts = 3;  // place, name, value
}

void LeaderboardManager::Describe(sd::TypeInfo<LeaderboardManager>& t) {
  t.Field("parentTransform", &LeaderboardManager::parentTransform)
      .Field("LBEntryTemplate", &LeaderboardManager::LBEntryTemplate)
      .Field("vornCoinStatText", &LeaderboardManager::vornCoinStatText)
      .Field("loadingScreen", &LeaderboardManager::loadingScreen)
      .Field("emptyListNote", &LeaderboardManager::emptyListNote)
      .Field("ownRowColor", &LeaderboardManager::ownRowColor)
      .Method("CloseLeaderboard", &LeaderboardManager::CloseLeaderboard);
}

void LeaderboardManager::Start() {
  // Sends two independent requests, whose answers may arrive in either order: OnLeaderboardGet
  // fills the list and OnGetStat the player's own value. Neither handler relies on the other
  // having run.
  BackendManager* backend = BackendManager::Instance;
  if (!backend) {
    sd::Log::Error("LeaderboardManager: no BackendManager; the leaderboard is not read");
    return;
  }
  // The answers may come after the close button has unloaded this scene; the checked reference
  // drops them then.
  sd::Ref<LeaderboardManager> self(this);
  backend->GetLeaderboard([self](const sd::GetLeaderboardResult& result) {
    if (self) self->OnLeaderboardGet(result);
  });
  backend->GetStat([self](const sd::GetPlayerStatisticsResult& result) {
    if (self) self->OnGetStat(result);
  });
}

void LeaderboardManager::OnLeaderboardGet(const sd::GetLeaderboardResult& result) {
  // Without a template or a parent no row can be built; the return also leaves the loading screen
  // and the empty-list note as they were.
  if (!LBEntryTemplate || !parentTransform) {
    sd::Log::Error(
        "LeaderboardManager: LBEntryTemplate or parentTransform is not set; no rows built");
    return;
  }
  // Rows are appended in the order of the result and earlier ones are not removed, so a second
  // call would add its rows below the first set.
  for (const sd::PlayerLeaderboardEntry& entry : result.Leaderboard) AddRow(entry);
  if (emptyListNote) emptyListNote->SetActive(result.Leaderboard.empty());
  if (loadingScreen) loadingScreen->SetActive(false);
}

void LeaderboardManager::AddRow(const sd::PlayerLeaderboardEntry& entry) {
  sd::SceneObject* row = sd::InstantiateTemplate(*LBEntryTemplate, parentTransform.get());
  if (!row) return;  // the template loader has logged why
  std::vector<sd::Text*> texts;
  // The texts are told apart only by their order in the row's hierarchy: first place, second name,
  // third value. Rearranging the template changes what each one shows; further texts are left
  // untouched.
  row->GetComponentsInChildren(texts, true);
  if (texts.size() < kRowTexts) {
    sd::Log::Error(
        "LeaderboardManager: the row template holds fewer than 3 texts; the row stays empty");
    return;
  }
  // Widened so that the last representable position still reads one higher.
  texts[0]->text = std::to_string(static_cast<long long>(entry.Position) + 1);
  texts[1]->text = entry.DisplayName;
  texts[2]->text = std::to_string(entry.StatValue);
  const BackendManager* backend = BackendManager::Instance;
  // The player id is empty before a login, so it is tested first; otherwise an entry with an empty
  // id would be marked as the player's own.
  bool own = backend && !backend->playerId().empty() && entry.PlayerId == backend->playerId();
  if (sd::Image* background = row->GetComponent<sd::Image>(); own && background)
    background->color = ownRowColor;
}

void LeaderboardManager::OnGetStat(const sd::GetPlayerStatisticsResult& result) {
  if (result.Statistics.empty()) return;  // never submitted: the scene's text stays
  // Only the first statistic of the answer is shown, whatever its name.
  if (vornCoinStatText) vornCoinStatText->text = std::to_string(result.Statistics.front().Value);
}

void LeaderboardManager::Update() {
  // A press that a back button of the UI has already used is ignored, so one press does not act
  // twice.
  if (sd::Input::GetKeyDown("escape") && !sd::UiSystem::BackTakenThisFrame()) CloseLeaderboard();
}

void LeaderboardManager::CloseLeaderboard() {
  // Unloads by scene name, which takes this component with it; answers that come later are dropped
  // by the checked reference made in Start.
  sd::Engine::Get().scenes().UnloadSceneAsync(LEADERBOARD_SCENE);
}

}  // namespace online
