// HeadlessAdPresenter: an AdPresenter without a screen, for tests and headless runs. It can be
// told to let every card run to its end, or to close it early after some seconds, and records
// what it was asked to show.
// Depends on: AdPresenter.
#pragma once

#include <optional>
#include <string>

#include "platform/ads/AdPresenter.h"

namespace sd {

class HeadlessAdPresenter : public AdPresenter {
 public:
  enum class Mode {
    WatchToEnd,  // never closes a card; the countdown decides
    CloseEarly,  // presses close once closeAfterSeconds of a card have passed
  };

  Mode mode = Mode::WatchToEnd;
  float closeAfterSeconds = 1.0f;  // real seconds into a card, CloseEarly mode only

  void Show(AdKind kind, float seconds, const std::string& closeEarly) override;
  void SetSecondsLeft(float secondsLeft) override;
  void Close(bool watchedToEnd) override;

  // As the player's close button on the card.
  void PressClose() { RequestClose(); }

  // Observations for tests.
  std::optional<AdKind> showing;  // the open card's kind
  float cardSeconds = 0;          // the open card's countdown length
  std::string closeEarly;         // what the open card says closing early costs
  float secondsLeft = 0;          // last value seen
  int shownCount = 0;
  int closedCount = 0;
  std::optional<bool> lastWatchedToEnd;

 private:
  bool pressed_ = false;
};

}  // namespace sd
