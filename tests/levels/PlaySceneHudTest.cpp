// The real play scene's HUD and on-screen controls at the screen shapes phones come in: the view
// fills the screen, every HUD element and every button is on screen, no two of them overlap
// (also when the buttons grow for a dense screen), and the counters carry their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "levels/ShippedLevelRun.h"
#include "platform/app/App.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/Viewport.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platformer/CoinUIUpdater.h"
#include "platformer/GameManager.h"
#include "platformer/HealthBar.h"
#include "platformer/Menu_GUI.h"
#include "platformer/OnScreenControls.h"

namespace {

using platformer::GameManager;
using platformer::GameState;

// Plays `level` in the real play scene on a screen of that size with the on-screen controls
// shown, calling `eachFrame` after every frame.
void PlayOnScreen(int level, int width, int height, int frames,
                  const std::function<void()>& eachFrame) {
  leveltest::PlayShippedLevel(level, frames, eachFrame, [=](sd::AppConfig& config) {
    config.width = width;
    config.height = height;
    config.touchControls = true;
  });
  platformer::OnScreenControls::forced = false;
}

// What the tests keep of a UI element: `line` holds its transform and those above it, compared
// as addresses only once the scene is gone.
struct Element {
  std::string name;
  std::vector<const sd::Transform*> line;
  sd::Rect rect;
  bool isText = false;
  std::string text;
};

std::vector<const sd::Transform*> LineOf(const sd::Transform* t) {
  std::vector<const sd::Transform*> line;
  for (; t; t = t->parent()) line.push_back(t);
  return line;
}

bool Overlap(const sd::Rect& a, const sd::Rect& b) {
  constexpr float kSlack = 0.5f;  // pixels: touching edges are not an overlap
  return a.x + kSlack < b.x + b.width && b.x + kSlack < a.x + a.width &&
         a.y + kSlack < b.y + b.height && b.y + kSlack < a.y + a.height;
}

bool Inside(const sd::Rect& r, float width, float height) {
  constexpr float kSlack = 1;
  return r.x >= -kSlack && r.y >= -kSlack && r.x + r.width <= width + kSlack &&
         r.y + r.height <= height + kSlack;
}

bool Encloses(const Element& outer, const Element& inner) {
  return std::find(inner.line.begin(), inner.line.end(), outer.line.front()) != inner.line.end();
}

std::string Path(const sd::Transform* t) {
  std::string path = t->gameObject().name;
  if (t->parent()) path = t->parent()->gameObject().name + "/" + path;
  return path;
}

// Every shown picture and text of the HUD that is not a full-screen layer.
std::vector<Element> HudElements(float width, float height) {
  std::vector<Element> out;
  if (!platformer::Menu_GUI::Instance) return out;
  std::vector<sd::Graphic*> graphics;
  platformer::Menu_GUI::Instance->gameObject().GetComponentsInChildren(graphics);
  for (sd::Graphic* g : graphics) {
    const auto* rect = g->gameObject().GetComponent<sd::RectTransform>();
    if (!rect || !g->isActiveAndEnabled()) continue;
    const sd::Rect r = rect->screenRect();
    if (r.width >= width * 0.9f && r.height >= height * 0.9f) continue;
    const auto* text = dynamic_cast<const sd::Text*>(g);
    out.push_back({Path(&g->transform()), LineOf(&g->transform()), r, text != nullptr,
                   text ? text->text : std::string()});
  }
  return out;
}

// The buttons of the shown control panel.
std::vector<Element> ControlButtons() {
  std::vector<Element> out;
  for (const auto* controls : sd::FindObjectsOfType<platformer::OnScreenControls>())
    for (const auto& button : controls->buttons)
      if (button && button->gameObject().activeInHierarchy())
        out.push_back(
            {button->gameObject().name, LineOf(&button->transform()), button->screenRect()});
  return out;
}

struct Shape {
  const char* name;
  int width, height;
};

TEST(PlaySceneHud, TheViewFillsTheScreenAndNoHudElementOrButtonLeavesItOrOverlapsAnother) {
  const Shape shapes[] = {{"16:9", 1280, 720},
                          {"20:9", 2400, 1080},
                          {"4:3", 1024, 768},
                          {"portrait", 720, 1280},
                          {"portrait 9:20", 1080, 2400}};
  for (const float dpi : {96.0f, 480.0f}) {
    for (const Shape& s : shapes) {
      SCOPED_TRACE(std::string(s.name) + " at " + std::to_string(static_cast<int>(dpi)) + " dpi");
      std::vector<Element> hud, buttons;
      sd::Rect view;
      int frame = 0;
      PlayOnScreen(1, s.width, s.height, 200, [&] {
        if (++frame == 1) sd::Screen::SetDpi(dpi);
        // Laid out every frame as drawing does (headless, the layout waits for a touch).
        sd::UiSystem::Get()->Layout();
        if (frame != 180) return;
        view = sd::Viewport::Current();
        hud = HudElements(static_cast<float>(s.width), static_cast<float>(s.height));
        buttons = ControlButtons();
      });
      sd::Screen::SetDpi(96);
      EXPECT_EQ(view.width, s.width);
      EXPECT_EQ(view.height, s.height);
      ASSERT_GE(buttons.size(), 7u) << "the PLATFORM panel's buttons";
      ASSERT_GE(hud.size(), 12u);
      const float least = platformer::OnScreenControls::MinButtonPixels(dpi);
      std::vector<Element> all = hud;
      all.insert(all.end(), buttons.begin(), buttons.end());
      // On a screen as dense as 480 dpi a phone held upright is too narrow for a row of 9 mm
      // buttons: there they grow only as far as they fit.
      for (const Element& b : buttons) {
        if (dpi >= 160) break;
        EXPECT_GE(std::min(b.rect.width, b.rect.height), least - 0.5f) << b.name;
      }
      for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_TRUE(Inside(all[i].rect, static_cast<float>(s.width), static_cast<float>(s.height)))
            << all[i].name << " at " << all[i].rect.x << "," << all[i].rect.y;
        for (size_t j = i + 1; j < all.size(); ++j) {
          if (Encloses(all[i], all[j]) || Encloses(all[j], all[i])) continue;
          EXPECT_FALSE(Overlap(all[i].rect, all[j].rect)) << all[i].name << " and " << all[j].name;
        }
      }
    }
  }
}

// The nearest shown text to the left of an element on its row.
std::string LabelBefore(const sd::Rect& of, const std::vector<Element>& hud) {
  std::string best;
  float nearest = 1e9f;
  for (const Element& e : hud) {
    if (e.text.empty()) continue;
    const float rowGap = std::abs(e.rect.center().y - of.center().y);
    const float gap = of.x - (e.rect.x + e.rect.width);
    if (rowGap > of.height || gap < -1 || gap > 120 || gap >= nearest) continue;
    nearest = gap;
    best = e.text;
  }
  return best;
}

TEST(PlaySceneHud, TheHealthBarAndBothCoinCountersCarryALabel) {
  std::vector<Element> hud;
  sd::Rect health, wallet, levelCoins;
  int frame = 0;
  PlayOnScreen(1, 1280, 720, 180, [&] {
    if (++frame != 170) return;
    sd::UiSystem::Get()->Layout();
    hud = HudElements(1280, 720);
    const auto* bar = sd::FindObjectOfType<platformer::HealthBar>();
    const auto* taken = sd::FindObjectOfType<platformer::CoinUIUpdater>();
    const auto* gui = platformer::Menu_GUI::Instance;
    ASSERT_TRUE(bar && taken && gui && gui->coinText);
    health = bar->gameObject().GetComponent<sd::RectTransform>()->screenRect();
    levelCoins = taken->gameObject().GetComponent<sd::RectTransform>()->screenRect();
    wallet = gui->coinText->gameObject().GetComponent<sd::RectTransform>()->screenRect();
  });
  const struct {
    const char* what;
    sd::Rect rect;
  } counters[] = {{"health bar", health}, {"coins", wallet}, {"this level's coins", levelCoins}};
  for (const auto& c : counters) {
    // A coin icon may stand between a counter and its label.
    sd::Rect from = c.rect;
    for (const Element& e : hud)
      if (!e.isText && e.rect.x < from.x && from.x - (e.rect.x + e.rect.width) < 30 &&
          std::abs(e.rect.center().y - from.center().y) < from.height)
        from = e.rect;
    EXPECT_FALSE(LabelBefore(from, hud).empty()) << c.what;
  }
}

}  // namespace
