// What a player sees along the path each shipped level's replay plays: every checkpoint of the
// level is taken (its flag goes up) on the way; every sign shows its hint; the ground the character
// lands on is in view for a moment before it lands, so no drop is blind; and while the character
// stands or walks on the ground, no pickup in view lies under the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "levels/ShippedLevelRun.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platformer/CheckpointFlag.h"
#include "platformer/GameManager.h"
#include "platformer/InformationSign.h"
#include "platformer/ItemType.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"
#include "platformer/ScrollItem.h"

namespace {

using platformer::GameManager;
using platformer::GameState;

// How long before touching down the landing point must be in view: a moment to see it coming.
constexpr int kSeeLandingFrames = 12;
// Frames on the ground after which the view has settled on a standing or walking character.
constexpr int kSettledFrames = 30;

bool Overlap(const sd::Rect& a, const sd::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The world rectangle the main camera shows.
sd::Rect View() {
  const sd::Camera* camera = sd::Camera::main();
  if (!camera) return {};
  const sd::Vec2 low = camera->ViewportToWorldPoint({0, 0});
  const sd::Vec2 high = camera->ViewportToWorldPoint({1, 1});
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// Whether a canvas group above the component fades it out completely (the boss bar outside a
// boss fight): it then draws nothing.
bool FadedOut(const sd::Component& c) {
  for (sd::Transform* t = &c.gameObject().transform(); t; t = t->parent())
    if (auto* group = t->gameObject().GetComponent<sd::CanvasGroup>(); group && group->alpha <= 0)
      return true;
  return false;
}

// Screen rectangles (pixels, y down) of what the HUD draws: its pictures and its texts.
std::vector<sd::Rect> HudRects() {
  std::vector<sd::Rect> rects;
  auto* menus = platformer::MenuManager::Instance;
  sd::UiSystem* ui = sd::UiSystem::Get();
  if (!ui || !menus || !menus->GUI || !menus->GUI->activeInHierarchy()) return rects;
  ui->Layout();  // a headless frame draws nothing, so it lays nothing out by itself
  std::vector<sd::Image*> images;
  menus->GUI->GetComponentsInChildren(images);
  for (sd::Image* image : images)
    if (image->isActiveAndEnabled() && image->color.a > 0 && !FadedOut(*image))
      if (auto* rect = image->GetComponent<sd::RectTransform>())
        rects.push_back(rect->screenRect());
  std::vector<sd::Text*> texts;
  menus->GUI->GetComponentsInChildren(texts);
  for (sd::Text* text : texts)
    if (text->isActiveAndEnabled() && !text->text.empty() && !FadedOut(*text))
      if (auto* rect = text->GetComponent<sd::RectTransform>()) rects.push_back(rect->screenRect());
  return rects;
}

// A pickup's picture as a screen rectangle (pixels, y down).
sd::Rect OnScreen(const sd::Rect& world) {
  const sd::Camera& camera = *sd::Camera::main();
  const sd::Vec2 a = camera.WorldToScreenPoint({world.x, world.y});
  const sd::Vec2 b = camera.WorldToScreenPoint({world.x + world.width, world.y + world.height});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

struct Frame {
  sd::Vec2 feet;  // the character's lowest point, at its centre x
  bool grounded = false;
  sd::Rect view;
};

struct PathReport {
  GameState end = GameState::Menu;
  std::vector<float> checkpoints, reached;  // x of every checkpoint / of those taken
  std::set<const platformer::InformationSign*> signs, signsHidden, signsShown;
  std::vector<std::string> blindLandings, coveredPickups;
};

// Everything wrong with landing at frame `landing` after the flight that ends there.
void CheckLanding(const std::vector<Frame>& frames, size_t landing, PathReport& report) {
  size_t takeoff = landing;
  while (takeoff > 0 && !frames[takeoff - 1].grounded) --takeoff;
  if (takeoff == landing || takeoff == 0) return;
  const sd::Vec2 at = frames[landing].feet;
  const size_t first = std::max(takeoff, landing - std::min<size_t>(landing, kSeeLandingFrames));
  for (size_t i = first; i < landing; ++i) {
    if (frames[i].view.Contains(at)) continue;
    std::ostringstream why;
    why << "landing at (" << at.x << ", " << at.y << ") not in view " << (landing - i)
        << " frames before, after a fall from " << frames[takeoff - 1].feet.y;
    report.blindLandings.push_back(why.str());
    return;
  }
}

void CheckPickups(std::set<const sd::SceneObject*>& reported, PathReport& report) {
  const std::vector<sd::Rect> hud = HudRects();
  const sd::Rect view = View();
  std::vector<sd::SpriteRenderer*> pictures;
  for (auto* item : sd::FindObjectsOfType<platformer::ItemType>())
    if (auto* r = item->GetComponent<sd::SpriteRenderer>()) pictures.push_back(r);
  for (auto* scroll : sd::FindObjectsOfType<platformer::ScrollItem>())
    if (auto* r = scroll->GetComponent<sd::SpriteRenderer>()) pictures.push_back(r);
  for (sd::SpriteRenderer* picture : pictures) {
    const sd::Rect world = picture->worldRect();
    if (!Overlap(world, view) || reported.count(&picture->gameObject())) continue;
    const sd::Rect screen = OnScreen(world);
    for (const sd::Rect& r : hud) {
      if (!Overlap(screen, r)) continue;
      std::ostringstream why;
      why << picture->gameObject().name << " at (" << world.center().x << ", " << world.center().y
          << ") under the HUD";
      report.coveredPickups.push_back(why.str());
      reported.insert(&picture->gameObject());
      break;
    }
  }
}

PathReport FollowReplay(int level) {
  PathReport report;
  std::vector<Frame> frames;
  std::set<const sd::SceneObject*> reported;
  int onGround = 0;
  report.end = leveltest::PlayShippedReplay(level, leveltest::ShippedReplay(level), [&] {
    GameManager* game = GameManager::Instance;
    if (!game || !game->Player || game->State != GameState::Playing) return;
    const platformer::Player& hero = *game->Player;
    const sd::Rect box = hero.FollowBounds();
    frames.push_back({{box.x + box.width / 2, box.y}, hero.isGrounded(), View()});
    if (frames.size() > 1 && frames.back().grounded && !frames[frames.size() - 2].grounded)
      CheckLanding(frames, frames.size() - 1, report);
    onGround = hero.isGrounded() ? onGround + 1 : 0;
    if (onGround >= kSettledFrames) CheckPickups(reported, report);
    for (auto* sign : sd::FindObjectsOfType<platformer::InformationSign>()) {
      report.signs.insert(sign);
      if (!sign->spriteRenderer) continue;
      // Shown means faded in from hidden: a hint that was never hidden shows nothing new.
      const float alpha = sign->spriteRenderer->color.a;
      if (alpha < 0.1f) report.signsHidden.insert(sign);
      if (alpha > 0.9f && report.signsHidden.count(sign)) report.signsShown.insert(sign);
    }
    report.checkpoints.clear();
    report.reached.clear();
    for (auto* flag : sd::FindObjectsOfType<platformer::CheckpointFlag>()) {
      const float x = flag->transform().position().x;
      report.checkpoints.push_back(x);
      if (flag->isReached) report.reached.push_back(x);
    }
  });
  return report;
}

class ReplayPath : public testing::TestWithParam<int> {};

TEST_P(ReplayPath, TakesEveryCheckpointShowsEverySignSeesEveryLandingAndNoPickupUnderTheHud) {
  const PathReport report = FollowReplay(GetParam());
  EXPECT_EQ(report.end, GameState::Finish);
  EXPECT_FALSE(report.checkpoints.empty()) << "the checkpoints carry their flags";
  for (float x : report.checkpoints)
    EXPECT_NE(std::find(report.reached.begin(), report.reached.end(), x), report.reached.end())
        << "the checkpoint at x " << x << " was passed without being taken";
  EXPECT_EQ(report.signsShown.size(), report.signs.size())
      << "every sign's hint shows as the character comes by";
  for (const std::string& landing : report.blindLandings) ADD_FAILURE() << landing;
  for (const std::string& pickup : report.coveredPickups) ADD_FAILURE() << pickup;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, ReplayPath,
                         testing::ValuesIn(leveltest::ShippedLevelNumbers()),
                         [](const testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
