// A small platformer play scene for the tests: the game state, the menus with their panels, the
// audio facade, the keyboard defaults, the input relay, a camera follower and the character on a
// strip of ground (top at y 0) with a wall (right face at x -6), a ledge (x 10 to 14, top at y 2),
// a one-way platform (x 2 to 4, top at y 2.4) and a finish flag at x 25; plus a listener that
// records the game events it receives.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platformer/GameManager.h"
#include "platformer/IListener.h"
#include "platformer/MenuManager.h"
#include "platformer/PlatformerTestSupport.h"
#include "platformer/Player.h"

namespace platformertest {

// Writes "<object name>.<event>" into a shared list for every event it gets.
class EventRecorder : public sd::Behaviour, public platformer::IListener {
 public:
  static inline std::vector<std::string>* log = nullptr;
  void IPlay() override { Note("IPlay"); }
  void ISuccess() override { Note("ISuccess"); }
  void IPause() override { Note("IPause"); }
  void IUnPause() override { Note("IUnPause"); }
  void IGameOver() override { Note("IGameOver"); }
  void IOnRespawn() override { Note("IOnRespawn"); }
  void IOnStopMovingOn() override { Note("IOnStopMovingOn"); }
  void IOnStopMovingOff() override { Note("IOnStopMovingOff"); }
  static void Describe(sd::TypeInfo<EventRecorder>&) {}

 private:
  void Note(const char* event) {
    if (log) log->push_back(gameObject().name + "." + event);
  }
};

inline const char* kPlaySceneJson = R"({"objects": [
  {"name": "Game", "components": [{"type": "GameManager", "playGameMusic": false,
    "groundLayer": ["Foreground", "Platform"], "playerLayer": ["Player"]}]},
  {"name": "Sound", "components": [{"type": "SoundManager"}]},
  {"name": "Keyboard", "components": [{"type": "DefaultValueKeyboard", "keyMoveLeft": "a",
    "keyMoveRight": "d", "keyMoveDown": "s", "keyJump": "space|k", "keyPause": "escape",
    "keyDogge": "left shift"}]},
  {"name": "Input", "components": [{"type": "ControllerInput"}]},
  {"name": "Camera", "position": [0, 3, -10], "components": [
    {"type": "Camera", "orthographicSize": 4},
    {"type": "CameraFollow", "limitLeft": -20, "limitDown": -6}]},
  {"name": "Menus", "components": [{"type": "MenuManager", "Startmenu": "#intro", "GUI": "#gui",
    "Gameover": "#gameover", "GameFinish": "#finish", "GamePause": "#pause", "SaveMe": "#saveme",
    "Loading": "#loading"}],
   "children": [
    {"id": "intro", "name": "Intro"}, {"id": "gui", "name": "HUD"},
    {"id": "gameover", "name": "GameOverPanel", "active": false},
    {"id": "finish", "name": "FinishPanel", "active": false},
    {"id": "pause", "name": "PausePanel", "active": false},
    {"id": "saveme", "name": "SaveMePanel", "active": false,
     "components": [{"type": "SaveMePanel"}]},
    {"id": "loading", "name": "LoadingPanel", "active": false}]},
  {"name": "Ground", "layer": "Foreground", "position": [0, -0.5],
   "components": [{"type": "BoxCollider", "size": [60, 1]}]},
  {"name": "Wall", "layer": "Foreground", "position": [-6.5, 6],
   "components": [{"type": "BoxCollider", "size": [1, 14]}]},
  {"name": "Ledge", "layer": "Foreground", "position": [12, 1],
   "components": [{"type": "BoxCollider", "size": [4, 2]}]},
  {"name": "OneWay", "tag": "Through", "layer": "Platform", "position": [3, 2.3],
   "components": [{"type": "BoxCollider", "size": [2, 0.2]}]},
  {"name": "Flag", "position": [25, 1], "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 2]}, {"type": "GameFinishFlag"}]},
  {"name": "Player", "tag": "Player", "layer": "Player", "position": [0, 0.66], "components": [
    {"type": "PhysicsBody", "bodyType": "Kinematic"},
    {"type": "BoxCollider", "isTrigger": true, "size": [0.6, 1.3]},
    {"type": "Controller2D", "collisionMask": ["Foreground", "Platform"]},
    {"type": "Player", "numberOfJumpMax": 2, "allowSlideWall": true, "wallLayer": ["Foreground"],
     "wallLeap": [8, 12], "wallJumpClimb": [3, 12], "checkWallUp": "#wall-up",
     "checkWallDown": "#wall-down", "centerPoint": "#centre"}],
   "children": [{"id": "wall-up", "name": "WallUp", "position": [0, 0.4]},
                {"id": "wall-down", "name": "WallDown", "position": [0, -0.4]},
                {"id": "centre", "name": "Centre"}]}]})";

class PlaySceneTest : public PlatformerTest {
 protected:
  PlaySceneTest() {
    sd::TypeRegistry::Instance().Register<EventRecorder>("EventRecorder");
    EventRecorder::log = &events;
  }
  ~PlaySceneTest() override { EventRecorder::log = nullptr; }

  void LoadPlayScene() {
    LoadSceneText(kPlaySceneJson, "Playing");
    Step();
  }
  // Loads the scene and waits out the level intro (2 s) so that the level is being played.
  void StartLevel() {
    LoadPlayScene();
    StepSeconds(2.1f);
    ASSERT_EQ(Game().State, platformer::GameState::Playing);
  }
  static platformer::GameManager& Game() { return *platformer::GameManager::Instance; }
  static platformer::Player& Hero() { return *Game().Player; }
  static bool Shown(const char* panel) {
    for (sd::Transform* child : platformer::MenuManager::Instance->transform().children())
      if (child->gameObject().name == panel) return child->gameObject().activeSelf();
    ADD_FAILURE() << "no panel " << panel;
    return false;
  }

  std::vector<std::string> events;
};

}  // namespace platformertest
