// Level content root.
#include "platformer/LevelMapType.h"

#include "platform/core/Reflection.h"

namespace platformer {

// Exposes a level's settings as fields and publishes the newest instance for lookup.
void LevelMapType::Describe(sd::TypeInfo<LevelMapType>& t) {
  t.Field("levelType", &LevelMapType::levelType)
      .Field("controllerType", &LevelMapType::controllerType)
      .Field("levelNumber", &LevelMapType::levelNumber)
      .Field("forceLoadScene", &LevelMapType::forceLoadScene)
      .Field("sceneName", &LevelMapType::sceneName);
}

void LevelMapType::Awake() {
  Instance = this;
}

void LevelMapType::OnDestroy() {
  // An older root destroyed after a newer one has registered must not clear the newer one's entry.
  if (Instance == this) Instance = nullptr;
}

}  // namespace platformer
