// Dart-throw referee.
#include "platformer/DartButtonManager.h"

#include "platform/core/Reflection.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace platformer {

// Holds the lock and the waiting list for dart throws. A button calls SpawnDartFX and queues its
// action in ActionButton if that returns true; when the effect goes, CallButtonAction opens the
// lock and runs the queue.
void DartButtonManager::Describe(sd::TypeInfo<DartButtonManager>& t) {
  t.Field("dartUiFx", &DartButtonManager::dartUiFx);
}

void DartButtonManager::Start() {
  Instance = this;
}

void DartButtonManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool DartButtonManager::SpawnDartFX() {
  if (isWorking) return false;
  isWorking = true;
  sd::Vec3 at{};
  if (const sd::Camera* camera = sd::Camera::main()) {
    // A touch takes precedence over the mouse position. Without a main camera the effect appears
    // at the world origin.
    const sd::Vec2 pointer =
        sd::Input::touchCount() > 0 ? sd::Input::GetTouch(0).position : sd::Input::mousePosition();
    const sd::Vec2 world = camera->ScreenToWorldPoint(pointer);
    at = {world.x, world.y, 0};
  }
  if (dartUiFx) {
    sd::SceneObject& fx = sd::Instantiate(*dartUiFx, at);
    fx.SetActive(true);
  }
  return true;
}

void DartButtonManager::CallButtonAction() {
  // Opened before the actions run, so an action can itself start another throw.
  isWorking = false;
  // A copy: each action removes itself from the list while it runs.
  const auto actions = ActionButton;
  for (const auto& [button, action] : actions) action();
}

}  // namespace platformer
