// The runner's continue offer after a hit while an extra life is left: a panel with a countdown
// bar (its value is the seconds left, running down in scaled time), an accept and a decline
// button. Accepting plays a rewarded video through the ads service; its outcome goes to the
// offer's completion callback. Declining or letting the countdown run out tells the character's
// PlayerHealth "no reward". The first live instance is kept; a later one removes itself.
#pragma once

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace runner {

class AdManager : public sd::Behaviour {
 public:
  static inline AdManager* Instance = nullptr;
  // What the sponsor card of an accepted offer says closing it early does: the run ends.
  static constexpr const char* kCloseEarlyEndsTheRun = "Closing it early ends the run.";

  sd::Ref<sd::SceneObject> AdShowScreen;  // the offer panel
  sd::Ref<sd::Slider> timeSlider;         // countdown bar; value = seconds left
  sd::Ref<sd::Text> titleText;            // the panel's title line
  sd::Ref<sd::Button> acceptButton;
  sd::Ref<sd::Button> rejectButton;
  float waitingTimeForAd = 5;  // countdown length, written into the bar after each answer
  bool isWaitingForConsent = false;
  std::function<void(bool)> OnComplete;  // the current offer's completion callback

  // Opens the offer. Always returns false; callers ignore it.
  bool AttemptShowRewardedAd(std::function<void(bool)> onComplete);
  void AcceptAd();
  void RejectAd();

  static void Describe(sd::TypeInfo<AdManager>& t);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  static bool VideoAvailable();
  void CloseOffer();
  void SetButtonsInteractable(bool on);
};

}  // namespace runner
