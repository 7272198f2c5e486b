// The sponsor card on screen: a full-screen canvas above everything with a title, a countdown
// and a close button, built in code on first use and kept across scene loads. Rewarded cards
// earn their reward only when the countdown ends; closing early reports back to the service, and
// the card says beforehand what closing early costs (the caller's sentence, or a general one). The
// game gives the card its own look (panel, header band and button pictures) so that it reads as
// part of the game; without one it is drawn in plain colours.
#pragma once

#include <string>

#include "platform/ads/AdPresenter.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace sd {

class Text;

struct AdCardLook {
  std::string panelSprite, bandSprite, buttonSprite;  // resource paths; "" : plain colours
  Color titleColor{0.17f, 0.29f, 0.42f, 1};
  Color buttonColor{0.36f, 0.79f, 0.37f, 1};
};

class UiAdPresenter : public AdPresenter {
 public:
  static inline AdCardLook look;  // set by the game before the first card

  // What a rewarded card says closing early costs when the caller gives no sentence.
  static constexpr const char* kCloseEarlyCostsTheReward =
      "Closing before the countdown ends gives no reward.";
  static constexpr const char* kSponsorWord = "A friendly word from our sponsor.";

  void Show(AdKind kind, float seconds, const std::string& closeEarly) override;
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
  Ref<Text> body_;
  AdKind kind_ = AdKind::RewardedVideo;
};

}  // namespace sd
