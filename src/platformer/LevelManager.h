// Builds the chosen level's content when the play scene is created: the resource
// "LevelMap/Final Level/Level Map " followed by the level number, when the game came through the
// home scene (the defaults component exists), else the scene's test level, else nothing. A scene
// that already holds a level content builds nothing.
// Depends on: platform core/data, platformer GlobalValue, DefaultValue, LevelMapType.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/data/ObjectTemplate.h"

namespace presentation {
class CameraFollow;
}

namespace platformer {

class LevelManager : public sd::Behaviour {
 public:
  static inline LevelManager* Instance = nullptr;
  static constexpr const char* kLevelPathPrefix = "LevelMap/Final Level/Level Map ";

  std::shared_ptr<sd::ObjectTemplate> testLevelMap;
  sd::Ref<presentation::CameraFollow> Camera;  // found when it starts

  static std::string LevelResource(int level);
  // Whether level `level` ships a map the play scene can build (looked up as a resource).
  static bool LevelExists(int level);

  static void Describe(sd::TypeInfo<LevelManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Build(const sd::ObjectTemplate& level);
};

}  // namespace platformer
