// The shipped scenes under the keyboard and pad, and in windows of every shape: Escape (and a
// pad's Start) pauses and resumes the run and closes the title menu's topmost panel; the ground
// stays in view through jumps; the run's HUD stays inside the view without overlaps from 21:9 to
// portrait.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "game/BuildPaths.h"
#include "game/Game.h"
#include "hazards/EnemyHealth.h"
#include "platform/camerarig/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "platform/render/Viewport.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "runner/ControlHint.h"
#include "runner/DifficultyManager.h"
#include "runner/PlayerHealth.h"
#include "runner/PlayerMovement.h"
#include "runner/RunnerCameraTarget.h"
#include "support/HeadlessGame.h"
#include "support/TempFolder.h"

namespace {

// Runs a shipped scene headless; `each` sees every frame after it has run.
int RunShipped(const char* scene, int frames, const std::function<void(int frame)>& each,
               int width = 1280, int height = 720) {
  sd::AppConfig config = sdtest::HeadlessGameConfig(scene, frames);
  config.width = width;
  config.height = height;
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&each](sd::App& app) { each(app.framesRun()); };
  sd::App app(config, hooks);
  return app.Run();
}

sd::ScriptedInput Keys() {
  return sd::ScriptedInput(*sd::Engine::Get().GetSystem<sd::InputSystem>());
}

// A beetle on the ground, this far ahead of the character.
void SpawnBeetleAhead(float distance) {
  sd::Vec3 p = sd::FindWithTag("Player")->transform().position();
  auto beetle = sd::Resources::Load<sd::ObjectTemplate>("templates/hazards/enemy");
  sd::InstantiateTemplate(*beetle, {p.x + distance, p.y + 0.3f, 0});
}

bool Shown(const char* name) {
  sd::SceneObject* o = sd::Find(name);
  return o && o->activeInHierarchy();
}

TEST(RunKeys, EscapeAndThePadsStartPauseAndResumeTheRun) {
  for (const char* device : {"keyboard", "pad"}) {
    SCOPED_TRACE(device);
    sd::LogCapture log;
    auto press = [device] {
      if (std::string(device) == "pad") {
        Keys().PressGamepadButton("start");
      } else {
        Keys().TapKey("escape");
      }
    };
    bool paused = false, resumed = false;
    ASSERT_EQ(RunShipped("Game Scene", 200,
                         [&](int f) {
                           if (f == 20) press();
                           if (f == 25 && std::string(device) == "pad")
                             Keys().ReleaseGamepadButton("start");
                           if (f == 90)
                             paused = sd::Time::timeScale() == 0 && Shown("PausePanel") &&
                                      !Shown("PauseButton");
                           if (f == 100) press();
                           if (f == 105 && std::string(device) == "pad")
                             Keys().ReleaseGamepadButton("start");
                           if (f == 199)
                             resumed = sd::Time::timeScale() > 0 && !Shown("PausePanel") &&
                                       Shown("PauseButton");
                         }),
              0)
        << log.Dump();
    EXPECT_TRUE(paused);
    EXPECT_TRUE(resumed);
  }
}

TEST(RunKeys, EscapeClosesTheTitleMenusTopmostPanel) {
  sd::LogCapture log;
  std::vector<std::pair<bool, bool>> seen;  // (login, register) shown, after each press
  ASSERT_EQ(RunShipped("Main Menu", 40,
                       [&](int f) {
                         if (f == 5) {
                           sd::Find("Menu")->SendMessage("OpenLoginScreen");
                           sd::Find("Menu")->SendMessage("OpenRegisterScreen");
                         }
                         if (f == 10 || f == 20 || f == 30) Keys().TapKey("escape");
                         if (f == 12 || f == 22 || f == 32)
                           seen.push_back({Shown("LoginScreen"), Shown("RegisterScreen")});
                       }),
            0)
      << log.Dump();
  using Seen = std::vector<std::pair<bool, bool>>;
  EXPECT_EQ(seen, (Seen{{true, false}, {false, false}, {false, false}}));
}

TEST(RunCamera, TheGroundStaysInViewThroughAJumpAndADoubleJump) {
  sd::LogCapture log;
  float groundY = 0;
  float lowestMargin = 1e9f, highestPlayer = -1e9f;
  ASSERT_EQ(RunShipped("Game Scene", 150,
                       [&](int f) {
                         sd::SceneObject* player = sd::FindWithTag("Player");
                         if (!player) return;
                         float y = player->transform().position().y;
                         if (f == 59) groundY = y;  // standing on the start segment
                         if (f == 60 || f == 80) Keys().TapKey("space");
                         if (f < 61) return;
                         highestPlayer = std::max(highestPlayer, y);
                         sd::Rect view = sd::Camera::main()->worldBounds();
                         lowestMargin = std::min(lowestMargin, groundY - view.y);
                       }),
            0)
      << log.Dump();
  EXPECT_GT(highestPlayer, groundY + 4) << "the double jump went high";
  EXPECT_GT(lowestMargin, 1.0f) << "the ground line left the view (or came within a unit of it)";
}

// How the run's view frames the character now: its share of the view's height, the seconds of
// track ahead at the ramp's top speed, room behind it, where it stands across the view, and the
// share of the view's height below the ground it last stood on.
struct Framing {
  float share = 0, aheadSeconds = 0, behind = 0, across = 0, groundShare = 0;
};

Framing MeasureFraming() {
  sd::SceneObject* player = sd::FindWithTag("Player");
  const sd::Rect body = player->GetComponent<sd::SpriteRenderer>()->worldRect();
  const sd::Rect view = sd::Camera::main()->worldBounds();
  float topScale = 1;
  for (const auto& step : runner::DifficultyManager::Instance->difficultySteps)
    topScale = std::max(topScale, step.timeScale);
  const float topSpeed = player->GetComponent<runner::PlayerMovement>()->moveSpeed *
                         sd::Time::fixedDeltaTime() * topScale;
  const float x = player->transform().position().x;
  const float ground = sd::FindObjectOfType<runner::RunnerCameraTarget>()->groundY();
  return {body.height / view.height, (view.x + view.width - x) / topSpeed, body.x - view.x,
          (x - view.x) / view.width, (ground - view.y) / view.height};
}

// The run starts with the character dropping onto the start segment: from the first frame the
// view stands where it stays once the character runs, so nothing of the character is cut off
// and the camera does not come down after the start.
TEST(RunCamera, TheFirstFrameIsFramedAsTheRunGoesOn) {
  sd::LogCapture log;
  std::vector<float> viewBottoms;
  float lowestBodyMargin = 1e9f;
  ASSERT_EQ(
      RunShipped("Game Scene", 121,
                 [&](int f) {
                   const sd::Rect view = sd::Camera::main()->worldBounds();
                   viewBottoms.push_back(view.y);
                   const sd::Rect body =
                       sd::FindWithTag("Player")->GetComponent<sd::SpriteRenderer>()->worldRect();
                   if (f <= 60) lowestBodyMargin = std::min(lowestBodyMargin, body.y - view.y);
                 }),
      0)
      << log.Dump();
  const float running = viewBottoms.back();  // landed, running on the start segment
  for (size_t f = 0; f < viewBottoms.size(); ++f)
    EXPECT_NEAR(viewBottoms[f], running, 0.05f) << "frame " << f + 1;
  EXPECT_GT(lowestBodyMargin, 2.0f) << "the character's feet above the view's bottom, units";
}

// Each level part starts with the character dropping onto the part's start segment: from the
// first frame after the move the view stands where it stays while the character runs there, as
// at the run's start, rather than coming down after the drop.
TEST(RunCamera, EachPartStartsFramed) {
  sd::LogCapture log;
  sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 60 * 200);  // into part 4
  config.autoplay = true;
  config.seed = 1;
  auto hooks = game::GameHooks(config);
  std::vector<std::vector<float>> starts;  // view bottoms over the first frames of each part
  float lastY = 0;
  hooks.afterFrame = [&](sd::App&) {
    sd::SceneObject* player = sd::FindWithTag("Player");
    if (!player) return;
    const float y = player->transform().position().y;
    if (y > lastY + 50) starts.emplace_back();  // parts lie 100 units above each other
    lastY = y;
    if (!starts.empty() && starts.back().size() < 90)
      starts.back().push_back(sd::Camera::main()->worldBounds().y);
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  ASSERT_EQ(starts.size(), 3u) << "parts 2, 3 and 4 began";
  for (size_t part = 0; part < starts.size(); ++part) {
    const std::vector<float>& bottoms = starts[part];
    ASSERT_GT(bottoms.size(), 2u);
    // The frame of the move itself still shows the last part, under the hand-over's black cover.
    const auto [low, high] = std::minmax_element(bottoms.begin() + 1, bottoms.end());
    EXPECT_LT(*high - *low, 0.3f) << "part " << part + 2 << ": the view's bottom moved, units";
  }
}

// The boss views of parts 2 to 4 frame the run as part 1 does: the character as large, the
// same two seconds of track ahead, and the ground a modest strip at the bottom.
TEST(RunCamera, BossPartsKeepTheRunsFraming) {
  sd::LogCapture log;
  sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 60 * 215);  // into part 4
  config.autoplay = true;
  config.seed = 1;
  auto hooks = game::GameHooks(config);
  std::set<std::string> bossViews;
  Framing low{1e9f, 1e9f, 1e9f, 1e9f, 1e9f}, high{};
  hooks.afterFrame = [&](sd::App& app) {
    if (app.framesRun() % 30 != 0) return;
    const sd::VirtualCamera* shown = sd::VirtualCamera::Highest();
    auto* movement = sd::FindObjectOfType<runner::PlayerMovement>();
    if (!shown || shown->priority <= 10 || !movement || !movement->isGrounded) return;
    // Settled on the ground it runs on (not catching up after a step up or down).
    const float settledY = shown->follow->position().y + shown->offset.y;
    if (std::abs(shown->transform().position().y - settledY) > 0.05f) return;
    bossViews.insert(shown->gameObject().name);
    const Framing f = MeasureFraming();
    low = {std::min(low.share, f.share), std::min(low.aheadSeconds, f.aheadSeconds),
           std::min(low.behind, f.behind), 0, std::min(low.groundShare, f.groundShare)};
    high = {std::max(high.share, f.share), 0, 0, 0, std::max(high.groundShare, f.groundShare)};
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  EXPECT_EQ(bossViews,
            (std::set<std::string>{"Castle Boss View", "Troll Boss View", "Boss3 Boss View"}));
  EXPECT_GE(low.share, 0.10f) << "the character's height in the view's";
  EXPECT_LE(high.share, 0.12f) << "the character's height in the view's";
  EXPECT_GE(low.aheadSeconds, 2.0f) << "seconds of track ahead at the ramp's top speed";
  EXPECT_GT(low.behind, 1.0f) << "room behind the character, world units";
  EXPECT_GE(low.groundShare, 0.15f) << "the ground stays in view";
  EXPECT_LE(high.groundShare, 0.25f) << "the view's share below the ground";
}

// Framed for a phone held in landscape: the character stands about a ninth of the view's height
// tall near the view's left edge, and the view shows at least two seconds of the track ahead
// when the character runs at the top speed of the difficulty ramp. A 4:3 screen (a tablet) keeps
// the character at the same place across the view, with less track ahead.
TEST(RunCamera, FramesTheCharacterLargeWithTwoSecondsOfTrackAhead) {
  const struct {
    int width, height;
    bool phone;
  } shapes[] = {{1280, 720, true}, {2400, 1080, true}, {2520, 1080, true}, {1024, 768, false}};
  for (const auto& [width, height, phone] : shapes) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    sd::LogCapture log;
    Framing framing;
    ASSERT_EQ(RunShipped(
                  "Game Scene", 121,
                  [&](int f) {
                    if (f == 120) framing = MeasureFraming();  // landed on the start segment
                  },
                  width, height),
              0)
        << log.Dump();
    [[maybe_unused]] const auto [share, aheadSeconds, behind, across, groundShare] = framing;
    EXPECT_GE(share, 0.10f) << "the character's height in the view's";
    EXPECT_LE(share, 0.12f) << "the character's height in the view's";
    if (phone) {
      EXPECT_GE(aheadSeconds, 2.0f) << "seconds of track ahead at the ramp's top speed";
    }
    EXPECT_GT(behind, 1.0f) << "room behind the character, world units";
    EXPECT_NEAR(across, 0.16f, 0.02f) << "where the character stands across the view";
  }
}

// A character that never jumps meets its first hazard (a hit that opens the offer, or a pit) only
// after the first seconds of the run.
TEST(RunStart, NothingHitsTheIdleCharacterInTheFirstSeconds) {
  sd::LogCapture log;
  int firstTrouble = -1;
  ASSERT_EQ(RunShipped("Game Scene", 1200,
                       [&](int f) {
                         auto* health = sd::FindObjectOfType<runner::PlayerHealth>();
                         bool trouble = Shown("ContinueOffer") || (health && health->IsDead);
                         if (firstTrouble < 0 && trouble) firstTrouble = f;
                       }),
            0)
      << log.Dump();
  EXPECT_GE(firstTrouble, 60 * 9 / 2) << "frames before the first hazard";
}

TEST(RunHint, TheFirstRunShowsTheControlsUntilTheyAreUsed) {
  runner::ControlHint::shownThisProcess = false;  // as a fresh process
  sd::LogCapture log;
  bool shownAtFirst = false, goneAfterAJump = true;
  ASSERT_EQ(RunShipped("Game Scene", 120,
                       [&](int f) {
                         if (f == 30) shownAtFirst = Shown("ControlHint");
                         if (f == 40) Keys().TapKey("space");
                         if (f == 119) goneAfterAJump = !Shown("ControlHint");
                       }),
            0)
      << log.Dump();
  EXPECT_TRUE(shownAtFirst);
  EXPECT_TRUE(goneAfterAJump);
  bool shownAgain = true;
  ASSERT_EQ(RunShipped("Game Scene", 20,
                       [&](int f) {
                         if (f == 10) shownAgain = Shown("ControlHint");
                       }),
            0);
  EXPECT_FALSE(shownAgain) << "only the first run of a process shows the hint";
}

// A beetle shot from well out of reach: the shot leaves the paws at beetle height and hits it, and
// the character takes its firing pose.
TEST(RunLaser, AShotFromTheHandsHitsABeetleFarAhead) {
  sd::LogCapture log;
  float distance = 0, shotHeight = -1;
  bool posed = false;
  float healthBefore = 0, healthAfter = 0;
  ASSERT_EQ(
      RunShipped(
          "Game Scene", 200,
          [&](int f) {
            if (f == 50) SpawnBeetleAhead(14);
            sd::SceneObject* player = sd::FindWithTag("Player");
            sd::SceneObject* beetle = sd::Find("Beetle");
            if (!player) return;
            float ahead =
                beetle ? beetle->transform().position().x - player->transform().position().x : 0;
            if (distance == 0 && beetle && beetle->activeInHierarchy() && ahead > 5 && ahead < 8) {
              distance = ahead;
              healthBefore = beetle->GetComponent<hazards::EnemyHealth>()->health;
              Keys().TapKey("s");
            }
            if (distance > 0 && beetle)
              healthAfter = beetle->GetComponent<hazards::EnemyHealth>()->health;
            if (sd::SceneObject* shot = sd::FindWithTag("Player Laser"); shot && shotHeight < 0)
              shotHeight = shot->transform().position().y - player->transform().position().y;
            posed = posed || player->GetComponent<sd::Animator>()->IsCurrentState("Player_Attack");
          }),
      0)
      << log.Dump();
  ASSERT_GT(distance, 5) << "a beetle came into sight";
  EXPECT_GE(shotHeight, 0.1f);
  EXPECT_LE(shotHeight, 0.5f) << "from the paws, not above the ears";
  EXPECT_TRUE(posed);
  EXPECT_EQ(healthAfter, healthBefore - 1) << "shot from " << distance << " units";
}

// A beetle hits the idle character and the continue offer opens; the window then loses its focus.
// Whatever the player answers afterwards, one panel shows at a time.
TEST(RunPanels, AFocusLossDuringTheOfferShowsOnePanelAtATime) {
  for (const char* answer : {"No thanks", "Watch video"}) {
    SCOPED_TRACE(answer);
    sd::LogCapture log;
    sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 5000);
    config.ads.rewardedSeconds = 0;  // real seconds, which headless frames outrun
    auto hooks = game::GameHooks(config);
    int offerFrame = -1, step = 0;
    std::vector<std::string> seen;  // what showed after each step
    auto note = [&seen](const char* what) {
      std::string shown;
      for (const char* panel : {"PausePanel", "ContinueOffer", "LosePanel", "WinPanel"})
        if (Shown(panel)) shown += std::string(shown.empty() ? "" : "+") + panel;
      seen.push_back(std::string(what) + ": " + (shown.empty() ? "none" : shown));
    };
    hooks.afterFrame = [&](sd::App& app) {
      int f = app.framesRun();
      if (f == 60) SpawnBeetleAhead(3);  // the character does not jump
      if (offerFrame < 0 && Shown("ContinueOffer")) offerFrame = f;
      if (offerFrame < 0) return;
      int since = f - offerFrame;
      if (step == 0 && since == 5) {
        sd::Application::SetFocused(false);
        ++step;
      } else if (step == 1 && since == 90) {
        note("focus lost");
        sd::Application::SetFocused(true);
        sd::Find("PausePanel")->SendMessage("ContinueButton");
        ++step;
      } else if (step == 2 && since == 180) {
        note("continued");
        sd::Find("Run Services")
            ->SendMessage(std::string(answer) == "No thanks" ? "RejectAd" : "AcceptAd");
        ++step;
      } else if (step == 3 && (Shown("LosePanel") || since == 240)) {
        note("answered");  // the lose panel once it is up; a revived run a second later
        ++step;
      }
    };
    sd::App app(config, hooks);
    ASSERT_EQ(app.Run(), 0) << log.Dump();
    ASSERT_GE(offerFrame, 0) << "the beetle never hit";
    std::string end = std::string(answer) == "No thanks" ? "answered: LosePanel" : "answered: none";
    EXPECT_EQ(seen, (std::vector<std::string>{"focus lost: PausePanel", "continued: ContinueOffer",
                                              end}));
  }
}

// Every level part shows at least three backdrop layers of its own, and together they cover the
// whole view (pits included) wherever the bot takes the camera.
TEST(RunBackdrops, EveryPartHasThreeLayersThatCoverTheView) {
  sd::LogCapture log;
  std::set<std::string> looks;  // texture names seen on the layers
  int framesChecked = 0, uncovered = 0, fewLayers = 0;
  sd::AppConfig config = sdtest::HeadlessGameConfig("Game Scene", 16000);
  config.autoplay = true;
  config.seed = 1;
  auto hooks = game::GameHooks(config);
  hooks.afterFrame = [&](sd::App& app) {
    if (app.framesRun() % 30 != 0) return;
    sd::SceneObject* background = sd::Find("Background");
    sd::Camera* camera = sd::Camera::main();
    if (!background || !camera) return;
    ++framesChecked;
    sd::Rect view = camera->worldBounds();
    int layers = 0;
    bool covered = false;
    for (sd::Transform* child : background->transform().children()) {
      auto* layer = child->gameObject().GetComponent<sd::TextureScroller>();
      if (!layer || !layer->texture) continue;
      ++layers;
      looks.insert(layer->texture->name);
      sd::Rect r = layer->worldRect();
      covered =
          covered || (r.x <= view.x && r.y <= view.y && r.x + r.width >= view.x + view.width &&
                      r.y + r.height >= view.y + view.height);
    }
    if (layers < 3) ++fewLayers;
    if (!covered) ++uncovered;
  };
  sd::App app(config, hooks);
  ASSERT_EQ(app.Run(), 0) << log.Dump();
  EXPECT_GT(framesChecked, 400);
  EXPECT_EQ(fewLayers, 0);
  EXPECT_EQ(uncovered, 0) << "frames where some of the view showed no backdrop";
  EXPECT_GE(looks.size(), 15u) << "three looks for each of the five parts";
}

// The shipped leaderboard with one row of the shipped row template, named with 40 characters: the
// name stays on one line inside its column, cut with an ellipsis.
TEST(LeaderboardLayout, AFortyCharacterNameStaysOneLineInItsColumn) {
  std::ifstream sceneIn(std::string(game::BuiltAssetDir()) + "/scenes/leaderboard.json");
  std::ifstream rowIn(std::string(game::BuiltAssetDir()) + "/templates/ui/leaderboard_row.json");
  nlohmann::json scene = nlohmann::json::parse(sceneIn), row = nlohmann::json::parse(rowIn);
  const std::string name = "Ada Lovelace, the Analytical Engine fan!";
  ASSERT_EQ(name.size(), 40u);
  const char* texts[] = {"1", name.c_str(), "98765"};
  for (size_t i = 0; i < 3; ++i)
    for (auto& c : row["children"][i]["components"])
      if (c["type"] == "Text") c["text"] = texts[i];
  std::function<void(nlohmann::json&)> place = [&](nlohmann::json& o) {
    if (o.value("id", "") == "content") o["children"] = {row};
    if (o.value("id", "") == "loading") o["active"] = false;
    if (o.value("id", "") == "board") o["components"] = nlohmann::json::array();
    if (o.contains("children"))
      for (auto& c : o["children"]) place(c);
  };
  for (auto& o : scene["objects"]) place(o);
  // The close button's call needs the board's component on its object.
  for (auto& o : scene["objects"])
    if (o.value("id", "") == "board") o["components"] = {{{"type", "LeaderboardManager"}}};
  sdtest::TempFolder folder("leaderboard-layout");
  sd::AppConfig config = sdtest::HeadlessGameConfig("", 5);
  config.scene.clear();
  config.sceneFile = folder.Write("board.json", scene.dump()).string();
  config.screenshot = (folder.path() / "board.png").string();  // the last frame is drawn
  sd::App app(config, game::GameHooks(config));
  ASSERT_EQ(app.Run(), 0);
  sd::SceneObject* nameCell = nullptr;
  for (sd::Transform* t : sd::Find("Content")->transform().children())
    for (sd::Transform* cell : t->children())
      if (cell->gameObject().name == "Name") nameCell = &cell->gameObject();
  ASSERT_NE(nameCell, nullptr);
  auto* text = nameCell->GetComponent<sd::Text>();
  sd::Rect column = nameCell->GetComponent<sd::RectTransform>()->screenRect();
  // The caret after the text sits on its last line: centred in the cell only when that is the one
  // line (two lines would put it half a line lower).
  float lastLineMiddle = text->caretPosition().y + text->lineHeight() / 2;
  float end = text->caretPosition().x;
  EXPECT_NEAR(lastLineMiddle, column.y + column.height / 2, 3) << "the name wrapped";
  EXPECT_LE(end, column.x + column.width + 1) << "the name runs out of its column";
  EXPECT_GT(end, column.x + column.width * 0.7f) << "the name fills its column before the cut";
}

// The HUD's elements, as drawn: inside the view, and no two overlapping.
TEST(WindowShapes, TheHudStaysInsideTheViewWithoutOverlapsAtEveryShape) {
  const char* hud[] = {"CoinIcon",   "CoinText",    "KelvoCoins", "ProgressBar",
                       "HealthView", "PauseButton", "ShootButton"};
  struct Shape {
    int width, height;
  } shapes[] = {{2520, 1080}, {1920, 1080}, {1024, 768}, {720, 1280}, {480, 320}};
  for (const Shape& s : shapes) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    std::vector<std::pair<std::string, sd::Rect>> rects;
    sd::Rect view;
    ASSERT_EQ(RunShipped(
                  "Game Scene", 10,
                  [&](int f) {
                    if (f != 9) return;
                    view = sd::Viewport::Current();
                    sd::UiSystem::Get()->Layout();  // headless runs may skip drawing frames
                    for (const char* name : hud)
                      if (sd::SceneObject* o = sd::Find(name); o && o->activeInHierarchy())
                        rects.push_back({name, o->GetComponent<sd::RectTransform>()->screenRect()});
                  },
                  s.width, s.height),
              0);
    ASSERT_EQ(rects.size(), std::size(hud));
    for (size_t i = 0; i < rects.size(); ++i) {
      const sd::Rect& a = rects[i].second;
      EXPECT_TRUE(a.x >= view.x - 0.5f && a.y >= view.y - 0.5f &&
                  a.x + a.width <= view.x + view.width + 0.5f &&
                  a.y + a.height <= view.y + view.height + 0.5f)
          << rects[i].first << " leaves the view: " << a.x << "," << a.y << " " << a.width << "x"
          << a.height << " view " << view.x << "," << view.y << " " << view.width << "x"
          << view.height;
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const sd::Rect& b = rects[j].second;
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                     b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << rects[i].first << " overlaps " << rects[j].first;
      }
    }
  }
}

}  // namespace
