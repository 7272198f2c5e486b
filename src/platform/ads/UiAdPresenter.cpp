// The sponsor card, built from UI components.
#include "platform/ads/UiAdPresenter.h"

#include <cmath>

#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusPanel.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sd {

namespace {

RectTransform& Place(SceneObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
  auto& r = o.AddComponent<RectTransform>();
  r.anchorMin = anchorMin;
  r.anchorMax = anchorMax;
  r.sizeDelta = size;
  r.anchoredPosition = position;
  return r;
}

Text& Label(SceneObject& parent, const char* name, float y, float size, Color color) {
  SceneObject& o = CreateObject(name, &parent.transform());
  // The box height follows the font size at 1.6 times, so the title's 42 gives 67.2 and the
  // countdown's 44 gives 70.4.
  Place(o, {0, 0.5f}, {1, 0.5f}, {-60, size * 1.6f}, {0, y});
  auto& t = o.AddComponent<Text>();
  t.fontSize = size;
  t.alignment = Text::Alignment::MiddleCenter;
  t.color = color;
  return t;
}

// A picture of the look, or a plain colour when the look names none.
Image& Picture(SceneObject& o, const std::string& sprite, Color color) {
  auto& image = o.AddComponent<Image>();
  if (!sprite.empty()) image.sprite = Resources::Load<Sprite>(sprite);
  image.color = color;
  return image;
}

}  // namespace

// Runs from Show while root_ is empty. Parents are created before what they hold: the shade under
// the root, the panel under the shade, the band and the button under the panel.
void UiAdPresenter::Build() {
  SceneObject& root = CreateObject("Sponsor Card");
  DontDestroyOnLoad(&root);
  auto& canvas = root.AddComponent<Canvas>();
  canvas.sortingOrder = 1000;
  canvas.fitToView = true;
  SceneObject& shade = CreateObject("Shade", &root.transform());
  Place(shade, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  shade.AddComponent<Image>().color = {0.05f, 0.07f, 0.12f, 0.92f};
  SceneObject& panel = CreateObject("Panel", &shade.transform());
  Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 560}, {0, 0});
  Picture(panel, look.panelSprite,
          look.panelSprite.empty() ? Color{1.0f, 0.97f, 0.9f, 1} : Color::White());
  SceneObject& band = CreateObject("Band", &panel.transform());
  Place(band, {0.5f, 1}, {0.5f, 1}, {860, 110}, {0, -75});
  // Without a band picture the band gets no Image and serves only to position the title.
  if (!look.bandSprite.empty())
    Picture(band, look.bandSprite, Color::White()).raycastTarget = false;
  title_ = &Label(band, "Title", 0, 42, look.titleColor);
  title_->bold = true;
  title_->wrap = false;
  title_->ellipsis = true;
  body_ = &Label(panel, "Body", 40, 34, {0.3f, 0.3f, 0.35f, 1});
  countdown_ = &Label(panel, "Countdown", -50, 44, {0.85f, 0.35f, 0.1f, 1});
  countdown_->bold = true;
  SceneObject& close = CreateObject("Close", &panel.transform());
  Place(close, {0.5f, 0}, {0.5f, 0}, {380, 100}, {0, 90});
  // buttonColor applies with or without a button picture, unlike the panel's cream, which gives
  // way to white once the panel has a picture.
  Picture(close, look.buttonSprite, look.buttonColor);
  auto& closeButton = close.AddComponent<Button>();
  // The listener captures this presenter, which therefore has to live as long as the card can be
  // pressed. A press only reaches the service's handler; the card stays up until the service calls
  // Close.
  closeButton.onClick.AddListener([this] { RequestClose(); });
  // Over every other panel, the card holds the keys: Return or Escape presses its one button.
  root.AddComponent<FocusPanel>().back = &closeButton;
  Text& label = Label(close, "Label", 4, 40, Color::White());
  label.text = "Close";
  label.bold = label.outline = true;
  label.outlineWidth = 4;
  root_ = &root;
}

void UiAdPresenter::Show(AdKind kind, float seconds, const std::string& closeEarly) {
  if (!root_) Build();
  // Set before the SetSecondsLeft call below, which picks its wording by kind_.
  kind_ = kind;
  const bool rewarded = kind == AdKind::RewardedVideo;
  title_->text = rewarded ? "Watch to the end for your reward" : "Sponsored";
  // closeEarly matters only for a rewarded card; an interstitial shows the sponsor sentence
  // whatever the caller passed.
  body_->text = !rewarded            ? std::string(kSponsorWord)
                : closeEarly.empty() ? std::string(kCloseEarlyCostsTheReward)
                                     : closeEarly;
  root_->SetActive(true);
  // Writes the full countdown now, since a reused card would otherwise show the previous card's
  // last number until the service's next Update.
  SetSecondsLeft(seconds);
}

void UiAdPresenter::SetSecondsLeft(float secondsLeft) {
  if (!countdown_) return;
  // Rounds up, so 4.2 s left reads 5 and 0.1 s reads 1; negative values count as 0.
  int s = static_cast<int>(std::ceil(secondsLeft > 0 ? secondsLeft : 0));
  countdown_->text =
      (kind_ == AdKind::RewardedVideo ? "Reward in " : "Closes in ") + std::to_string(s) + " s";
}

// Only hides the card, so the next Show can reuse the built objects; the outcome makes no
// difference to what is shown.
void UiAdPresenter::Close(bool) {
  if (root_) root_->SetActive(false);
}

}  // namespace sd
