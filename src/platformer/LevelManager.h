// Builds the chosen level's content when the play scene is created: the resource
// "LevelMap/Final Level/Level Map " followed by the level number, when the game came through the
// home scene (the defaults component exists), else the scene's test level, else nothing. A scene
// that already holds a level content builds nothing. A chosen level that cannot be built logs one
// error line and takes the player back to the level map of the home scene.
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
  static constexpr int kLastLevel = 30;

  std::shared_ptr<sd::ObjectTemplate> testLevelMap;
  sd::Ref<presentation::CameraFollow> Camera;  // found when it starts

  static std::string LevelResource(int level);
  // Whether level `level` ships a map the play scene can build (looked up as a resource).
  static bool LevelExists(int level);
  // The first level after `level` that ships a map, looking as far as the level map goes (three
  // worlds of ten); level + 1 when none does. A level still being made leaves a gap in the
  // numbers (world 1's boss is level 10 before levels 5 to 9 ship), and finishing the level
  // before the gap opens the one after it.
  static int NextShippedLevel(int level);
  // The same with the reason in error ("level 7 cannot be played: ...") when it cannot be built.
  static bool CheckBuildable(int level, std::string& error);
  // True when the chosen level could not be built: the scene is on its way back to the level map
  // and must start nothing.
  bool failed() const { return failed_; }

  static void Describe(sd::TypeInfo<LevelManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static constexpr const char* kHomeScene = "MainMenu";
  void BackToLevelMap();
  void Build(const sd::ObjectTemplate& level);

  bool failed_ = false;
};

}  // namespace platformer
