// Video button of the level end.
#include "menus/WatchAdToFinishLevel.h"

#include "menus/Show.h"
#include "platform/ads/PlatformerAdGlue.h"
#include "platformer/GlobalValue.h"
#include "platformer/LevelManager.h"
#include "platformer/MenuManager.h"

namespace menus {

void WatchAdToFinishLevel::Describe(sd::TypeInfo<WatchAdToFinishLevel>& t) {
  t.Field("buttonVideo", &WatchAdToFinishLevel::buttonVideo)
      .Method("WatchAd", &WatchAdToFinishLevel::WatchAd);
}

// Runs on each enable and compares the level now being played against the shipped levels. When a
// next one exists, nothing is changed here and Update decides the button's visibility.
void WatchAdToFinishLevel::OnEnable() {
  using platformer::LevelManager;
  if (LevelManager::LevelExists(
          LevelManager::NextShippedLevel(platformer::GlobalValue::levelPlaying)))
    return;
  // The last level: nothing to skip to.
  Show(buttonVideo, false);
  // Update sets the button's visibility again on every frame, so hiding it above would not last
  // while this component stays enabled.
  SetEnabled(false);
}

void WatchAdToFinishLevel::OnDisable() {
  // The registered callback holds a plain pointer to this component, so it must be taken out
  // before the component goes away.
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
  // A nonzero listener_ means a result is still awaited; a second click then does nothing.
  if (!glue || listener_) return;
  // Registered before the video is requested, so that even an immediate result finds the listener.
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
