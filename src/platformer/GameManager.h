// The platformer play scene's game state: starts the level, finishes it at the goal, runs the
// game-over flow with its save-me branch, keeps the checkpoint, points and the key flag, and
// broadcasts the level's moments through IListener. The newest instance becomes Instance.
// Depends on: platform core/audio/ads, platformer GlobalValue, Player, MenuManager, SoundManager.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Layers.h"
#include "platform/core/TypeInfoFwd.h"
#include "platformer/GameState.h"

namespace sd {
class ObjectTemplate;
}

namespace platformer {

class IListener;
class MenuManager;
class Player;
class SoundManager;

class GameManager : public sd::Behaviour {
 public:
  static inline GameManager* Instance = nullptr;
  // The character chosen on the home scene, if any (set by the home scene's character holder):
  // the scene's own character takes its look and ID when the play scene opens.
  static inline std::function<const sd::ObjectTemplate*()> pickedCharacter;

  GameState State = GameState::Menu;
  sd::LayerMask playerLayer, enemyLayer, groundLayer;
  bool playGameMusic = true;
  std::vector<std::shared_ptr<sd::AudioClip>> backgroundMusics;  // one per block of ten levels
  int continueCoinCost = 100;
  // On, a death while playing with lives in stock spends one life and puts the character back at
  // the last checkpoint `respawnDelay` seconds later instead of the game over.
  bool respawnAtCheckpoint = false;
  float respawnDelay = 1.0f;
  sd::Ref<sd::SceneObject> FloatingText;
  sd::Ref<MenuManager> menuManager;
  sd::Vec2 currentCheckpoint;
  bool hasKey = false;
  sd::Ref<platformer::Player> Player;
  sd::Ref<SoundManager> soundManager;
  bool hideGUI = false;
  int Point = 0;
  int coinPickups = 0;       // coin pickups of this level, kept for the run summary
  int checkpointDeaths = 0;  // lives spent at checkpoints in this level (no game over)

  void AddPoint(int addpoint);
  void AddBullet(int addbullet);
  void SaveCheckPoint(sd::Vec2 newCheckpoint);
  void isHasKey(bool value);
  bool canBeSave() const;
  void StartGame();
  void GameFinish(int delay);
  void FinishGame();
  void UnlockLevel();
  void ResetLevel();
  void GameOver(bool forceGameOver);
  void RespawnPlayer();

  // The level music for `level`: one entry per block of ten levels, the last one beyond.
  static size_t MusicIndexFor(int level, size_t musicCount);

  static void Describe(sd::TypeInfo<GameManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool respawning_ = false;  // down and waiting to stand at the checkpoint

  void PutPickedCharacter();
  template <class Event>
  void Broadcast(Event event);
  bool CanRespawn() const;
  void RespawnBranch();
  void SaveMeBranch();
  void FinalGameOver();
};

}  // namespace platformer
