// Reset and unlock-all buttons.
#include "platformer/ResetData.h"

#include "platform/core/Reflection.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/storage/Settings.h"
#include "platformer/GlobalValue.h"
#include "platformer/SoundManager.h"

namespace platformer {

// Changes saved progress from two methods exposed by name, then reloads the scene. Both write the
// settings before asking for the reload, so the newly loaded scene reads the changed values.
void ResetData::Describe(sd::TypeInfo<ResetData>& t) {
  t.Method("Reset", &ResetData::Reset).Method("UnlockAll", &ResetData::UnlockAll);
}

void ResetData::Reset() {
  sd::Settings::Current().DeleteAll();
  ReloadActiveScene();
  SoundManager::Click();
}

void ResetData::UnlockAll() {
  // The largest 32-bit signed integer, so no int world number lies above it.
  sd::Settings::Current().SetInt(GlobalValue::WorldReached, 2147483647);
  GlobalValue::LevelHighest(9999);
  ReloadActiveScene();
  SoundManager::Click();
}

void ResetData::ReloadActiveScene() {
  sd::SceneManager& scenes = sd::Engine::Get().scenes();
  // With no active scene or a negative build index nothing is reloaded, though the saved change
  // stays.
  if (const sd::Scene* active = scenes.GetActiveScene(); active && active->buildIndex() >= 0)
    scenes.LoadSceneAsync(active->buildIndex());
}

}  // namespace platformer
