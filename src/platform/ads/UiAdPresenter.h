// The sponsor card on screen: a full-screen canvas above everything with a title, a countdown
// and a close button, built in code on first use and kept across scene loads. Rewarded cards
// earn their reward only when the countdown ends; closing early reports back to the service.
#pragma once

#include "platform/ads/AdPresenter.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace sd {

class Text;

class UiAdPresenter : public AdPresenter {
 public:
  void Show(AdKind kind, float seconds) override;
  void SetSecondsLeft(float secondsLeft) override;
  void Close(bool watchedToEnd) override;

  // For tests: the card's root while it exists, and its close operation.
  SceneObject* card() const { return root_.get(); }
  void PressClose() { RequestClose(); }

 private:
  void Build();
  Ref<SceneObject> root_;
  Ref<Text> title_;
  Ref<Text> countdown_;
  AdKind kind_ = AdKind::RewardedVideo;
};

}  // namespace sd
