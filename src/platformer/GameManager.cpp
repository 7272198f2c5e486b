// The platformer's game state and level end.
#include "platformer/GameManager.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/ads/AdsService.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/ObjectTemplate.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platformer/ControllerInput.h"
#include "platformer/DefaultValue.h"
#include "platformer/GlobalValue.h"
#include "platformer/IListener.h"
#include "platformer/KeyUI.h"
#include "platformer/LevelManager.h"
#include "platformer/MenuManager.h"
#include "platformer/Player.h"
#include "platformer/SoundManager.h"

namespace platformer {

namespace {

// Runs a level from its intro through play to a finish or a game over, with State deciding which
// calls take effect. Awake places the character, Start finds the menu and sound objects and
// records the first checkpoint, and StartGame moves on to Playing. GameOver then picks a respawn
// at the checkpoint, the save-me offer or the final game over. Delayed steps go through CallLater
// by method name, and listeners hear of the level's moments through Broadcast.
void StopOnScreenInput() {
  if (ControllerInput::Instance) ControllerInput::Instance->StopMove();
}

}  // namespace

void GameManager::Describe(sd::TypeInfo<GameManager>& t) {
  t.Field("State", &GameManager::State)
      .Field("playerLayer", &GameManager::playerLayer)
      .Field("enemyLayer", &GameManager::enemyLayer)
      .Field("groundLayer", &GameManager::groundLayer)
      .Field("playGameMusic", &GameManager::playGameMusic)
      .Field("backgroundMusics", &GameManager::backgroundMusics)
      .Field("continueCoinCost", &GameManager::continueCoinCost)
      .Field("respawnAtCheckpoint", &GameManager::respawnAtCheckpoint)
      .Field("respawnDelay", &GameManager::respawnDelay)
      .Field("FloatingText", &GameManager::FloatingText)
      .Field("hideGUI", &GameManager::hideGUI)
      .Method("AddPoint", &GameManager::AddPoint)
      .Method("AddBullet", &GameManager::AddBullet)
      .Method("isHasKey", &GameManager::isHasKey)
      .Method("StartGame", &GameManager::StartGame)
      .Method("GameFinish", &GameManager::GameFinish)
      .Method("FinishGame", &GameManager::FinishGame)
      .Method("UnlockLevel", &GameManager::UnlockLevel)
      .Method("ResetLevel", &GameManager::ResetLevel)
      .Method("GameOver", &GameManager::GameOver)
      .Method("RespawnPlayer", &GameManager::RespawnPlayer);
}

void GameManager::Awake() {
  Instance = this;
  State = GameState::Menu;
  Player = sd::FindObjectOfType<platformer::Player>();
  PutPickedCharacter();
  sd::SceneObject* start = sd::FindWithTag("StartPoint");
  // Must happen before Start, which takes the character's position as the first checkpoint.
  if (start && Player) Player->transform().SetPosition(start->transform().position());
}

void GameManager::PutPickedCharacter() {
  // An unset hook and a null result both leave the scene's character as it is.
  const sd::ObjectTemplate* picked = pickedCharacter ? pickedCharacter() : nullptr;
  if (!picked || !Player) return;
  // A character template is the look of a playable character (its pictures, animations and ID)
  // on an inactive object; the scene's character, wired to the scene, takes that look.
  sd::SceneObject* look = sd::InstantiateTemplate(*picked);
  if (!look) return;
  sd::SceneObject& own = Player->gameObject();
  if (const auto* from = look->GetComponent<platformer::Player>()) Player->ID = from->ID;
  const auto* fromRenderer = look->GetComponent<sd::SpriteRenderer>();
  // A picture is taken over only when both objects have a renderer; the animator below follows the
  // same rule.
  if (auto* renderer = own.GetComponent<sd::SpriteRenderer>(); renderer && fromRenderer)
    renderer->sprite = fromRenderer->sprite;
  const auto* fromAnimator = look->GetComponent<sd::Animator>();
  if (auto* animator = own.GetComponent<sd::Animator>(); animator && fromAnimator)
    animator->controller = fromAnimator->controller;
  // Comes last because the from pointers above point into this object's components.
  sd::DestroyImmediate(look);
}

void GameManager::Start() {
  menuManager = sd::FindObjectOfType<MenuManager>();
  // A death before any saved checkpoint therefore returns the character to where the level began.
  if (Player) currentCheckpoint = Player->transform().position().xy();
  soundManager = sd::FindObjectOfType<SoundManager>();
  if (soundManager) SoundManager::PlaySfx(soundManager->beginSoundInMainMenu);
}

void GameManager::OnDestroy() {
  // A newer instance may already have taken over, and its pointer must survive this one's end.
  if (Instance == this) Instance = nullptr;
}

// Event is a pointer to an IListener member function, called on every listener found.
template <class Event>
void GameManager::Broadcast(Event event) {
  // Searched anew for each event: a component that becomes active later misses earlier ones.
  for (IListener* listener : sd::FindObjectsOfType<IListener>()) (listener->*event)();
}

void GameManager::AddPoint(int addpoint) {
  Point += addpoint;
}

void GameManager::AddBullet(int addbullet) {
  // With unlimited darts a pickup leaves the stored stock untouched.
  if (DefaultValue::Instance && DefaultValue::Instance->defaultBulletMax) {
    sd::Log::Warning("NO LIMIT BULLET");
    return;
  }
  // The read is capped at the capacity but the write is not: with capacity 6 and 5 held, adding 3
  // stores 8, and the next read gives 6.
  GlobalValue::Bullets(GlobalValue::Sum(GlobalValue::Bullets(), addbullet));
}

void GameManager::SaveCheckPoint(sd::Vec2 newCheckpoint) {
  currentCheckpoint = newCheckpoint;
}

void GameManager::isHasKey(bool value) {
  if (KeyUI::Instance) {
    if (value)
      KeyUI::Instance->Get();
    else
      KeyUI::Instance->Used();
  }
  // The flag is kept even when no KeyUI exists to show it.
  hasKey = value;
}

// A continue can be offered when the coins cover its cost or a rewarded video is ready to pay for
// it.
bool GameManager::canBeSave() const {
  if (GlobalValue::SavedCoins() >= continueCoinCost) return true;
  const sd::AdsService* ads = sd::AdsService::Current();
  return ads && ads->IsRewardedVideoAvailable();
}

size_t GameManager::MusicIndexFor(int level, size_t musicCount) {
  // With no music, musicCount - 1 would wrap around; callers must check for an empty list before
  // using this 0 as an index.
  if (musicCount == 0) return 0;
  // Levels up to 9, including the unset -1, give block 0, and level 25 gives block 2. With only
  // two tracks, the cap below turns that 2 into index 1.
  const int block = std::max(0, level / 10);
  return std::min(static_cast<size_t>(block), musicCount - 1);
}

void GameManager::StartGame() {
  // Only a level still in its intro starts: a game over or a finish is never undone by it.
  if (State != GameState::Menu) return;
  // Set before the broadcast, so listeners that read State during IPlay already see Playing.
  State = GameState::Playing;
  Broadcast(&IListener::IPlay);
  if (playGameMusic && soundManager) {
    if (backgroundMusics.empty())
      sd::Log::Warning("GameManager: playGameMusic is on but backgroundMusics is empty");
    else
      soundManager->musicsGame =
          backgroundMusics[MusicIndexFor(GlobalValue::levelPlaying, backgroundMusics.size())];
  }
  SoundManager::PlayGameMusic();
}

void GameManager::GameFinish(int delay) {
  // A repeated finish is ignored, so the unlock, the broadcast and the delayed FinishGame happen
  // once.
  if (State == GameState::Finish) return;
  State = GameState::Finish;
  // A finished level opens the next one, whichever button of the finish panel follows.
  UnlockLevel();
  Broadcast(&IListener::ISuccess);
  CallLater("FinishGame", static_cast<float>(delay));
}

void GameManager::FinishGame() {
  if (Player) Player->GameFinish();
  if (menuManager) menuManager->GamefinishCo(2);
  SoundManager::PauseMusic(true);
  if (soundManager) SoundManager::PlaySfx(soundManager->soundGamefinish, 0.3f);
}

void GameManager::UnlockLevel() {
  // Replaying an earlier level changes nothing: playing level 3 with 5 as the highest returns
  // here.
  if (GlobalValue::levelPlaying != GlobalValue::LevelHighest()) return;
  const int highest = GlobalValue::LevelHighest();
  // Below kLastLevel the next number comes from NextShippedLevel; from there on it is simply one
  // higher, saturated at the int limit.
  GlobalValue::LevelHighest(highest < LevelManager::kLastLevel
                                ? LevelManager::NextShippedLevel(highest)
                                : GlobalValue::Sum(highest, 1));
  sd::Log::Warning("Unlock new level");
}

void GameManager::ResetLevel() {
  if (menuManager) menuManager->RestartGame();
}

void GameManager::GameOver(bool forceGameOver) {
  // Dead is final here. While a respawn is pending, further deaths are ignored so that one fall
  // cannot cost two lives, but a forced game over still goes through.
  if (State == GameState::Dead || (respawning_ && !forceGameOver)) return;
  if (!forceGameOver && CanRespawn()) return RespawnBranch();
  // The save-me offer leaves State at Waiting after its death was counted, so the forced game over
  // that may follow does not count the attempt twice.
  if (State != GameState::Waiting)
    GlobalValue::Attempt(GlobalValue::Sum(GlobalValue::Attempt(), 1));
  if (!forceGameOver && canBeSave())
    SaveMeBranch();
  else
    FinalGameOver();
}

bool GameManager::CanRespawn() const {
  return respawnAtCheckpoint && State == GameState::Playing && Player &&
         GlobalValue::SaveLives() > 0;
}

void GameManager::RespawnBranch() {
  State = GameState::Waiting;
  respawning_ = true;
  ++checkpointDeaths;
  // CanRespawn has checked that the stock is above 0 and that Player exists, which the next line
  // relies on.
  GlobalValue::SaveLives(GlobalValue::SaveLives() - 1);
  Player->Kill();
  StopOnScreenInput();
  CallLater("RespawnPlayer", respawnDelay);
}

void GameManager::RespawnPlayer() {
  // Cleared before the early return; left set, it would make GameOver ignore every later unforced
  // death.
  respawning_ = false;
  // A forced game over during the delay has set State to Dead, and the pending respawn is then
  // dropped.
  if (State != GameState::Waiting || !Player) return;
  Player->Respawn(currentCheckpoint);
  State = GameState::Playing;
  Broadcast(&IListener::IOnRespawn);
}

void GameManager::SaveMeBranch() {
  if (State == GameState::Dead || State == GameState::Waiting) return;
  State = GameState::Waiting;
  if (Player) Player->Kill();
  StopOnScreenInput();
  if (menuManager && menuManager->GUI) menuManager->GUI->SetActive(false);
  SoundManager::PauseMusic(true);
  if (menuManager) menuManager->OpenSaveMe(true);
}

void GameManager::FinalGameOver() {
  Broadcast(&IListener::IGameOver);
  StopOnScreenInput();
  // Changed after the IGameOver broadcast, so listeners still see the previous state during that
  // call.
  State = GameState::Dead;
  if (menuManager) menuManager->GameOver();
  if (soundManager) SoundManager::PlaySfx(soundManager->soundGameover, 0.5f);
  SoundManager::PauseMusic(true);
}

}  // namespace platformer
