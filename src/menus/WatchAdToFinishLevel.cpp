// Video button of the level end.
#include "menus/WatchAdToFinishLevel.h"

#include <string>

#include "menus/Show.h"
#include "platform/ads/PlatformerAdGlue.h"
#include "platform/core/Resources.h"
#include "platform/data/ObjectTemplate.h"
#include "platformer/GlobalValue.h"
#include "platformer/MenuManager.h"

namespace menus {

void WatchAdToFinishLevel::Describe(sd::TypeInfo<WatchAdToFinishLevel>& t) {
  t.Field("buttonVideo", &WatchAdToFinishLevel::buttonVideo)
      .Method("WatchAd", &WatchAdToFinishLevel::WatchAd);
}

void WatchAdToFinishLevel::OnEnable() {
  std::string error;
  const std::string next =
      "LevelMap/Final Level/Level Map " + std::to_string(platformer::GlobalValue::levelPlaying + 1);
  if (sd::Resources::Load<sd::ObjectTemplate>(next, error)) return;
  // The last level: nothing to skip to.
  Show(buttonVideo, false);
  SetEnabled(false);
}

void WatchAdToFinishLevel::OnDisable() {
  if (sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current(); glue && listener_)
    glue->RemoveResultListener(listener_);
  listener_ = 0;
}

void WatchAdToFinishLevel::Update() {
  const sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current();
  Show(buttonVideo, glue && glue->IsRewardedVideoReady());
}

void WatchAdToFinishLevel::WatchAd() {
  sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current();
  if (!glue || listener_) return;
  listener_ = glue->AddResultListener([this](bool isSuccess, int) { AdResult(isSuccess); });
  glue->ShowRewardedVideo();
}

void WatchAdToFinishLevel::AdResult(bool isSuccess) {
  if (sd::PlatformerAdGlue* glue = sd::PlatformerAdGlue::Current())
    glue->RemoveResultListener(listener_);
  listener_ = 0;
  if (isSuccess && platformer::MenuManager::Instance)
    platformer::MenuManager::Instance->NextLevel();
}

}  // namespace menus
