// HeadlessAdPresenter: see HeadlessAdPresenter.h.
#include "platform/ads/HeadlessAdPresenter.h"

namespace sd {

void HeadlessAdPresenter::Show(AdKind kind, float seconds, const std::string& note) {
  showing = kind;
  cardSeconds = seconds;
  closeEarly = note;
  secondsLeft = seconds;
  pressed_ = false;
  ++shownCount;
}

void HeadlessAdPresenter::SetSecondsLeft(float left) {
  secondsLeft = left;
  // With a 5 s card and closeAfterSeconds at 1, the press comes on the first update with 4 s or
  // less left; pressed_ limits it to one press until the next Show.
  if (mode == Mode::CloseEarly && showing && !pressed_ && cardSeconds - left >= closeAfterSeconds) {
    pressed_ = true;
    RequestClose();
  }
}

void HeadlessAdPresenter::Close(bool watchedToEnd) {
  showing.reset();
  lastWatchedToEnd = watchedToEnd;
  ++closedCount;
}

}  // namespace sd
