// On the root of each level's content: the kind of level, its control scheme, its number for the
// token award and whether its end loads a story scene instead of showing the finish panel.
// Depends on: platform core.
#pragma once

#include <string>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"

namespace platformer {

enum class LEVELTYPE { Normal, BossFight };
enum class CONTROLLER { PLATFORM = 0, RUNNER = 1 };

class LevelMapType : public sd::Behaviour {
 public:
  static inline LevelMapType* Instance = nullptr;

  LEVELTYPE levelType = LEVELTYPE::Normal;
  CONTROLLER controllerType = CONTROLLER::PLATFORM;
  int levelNumber = 0;
  bool forceLoadScene = false;
  std::string sceneName = "story end game";

  static void Describe(sd::TypeInfo<LevelMapType>& t);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace platformer

template <>
struct sd::EnumMembers<platformer::LEVELTYPE> {
  static constexpr std::pair<const char*, platformer::LEVELTYPE> list[] = {
      {"Normal", platformer::LEVELTYPE::Normal}, {"BossFight", platformer::LEVELTYPE::BossFight}};
};
template <>
struct sd::EnumMembers<platformer::CONTROLLER> {
  static constexpr std::pair<const char*, platformer::CONTROLLER> list[] = {
      {"PLATFORM", platformer::CONTROLLER::PLATFORM}, {"RUNNER", platformer::CONTROLLER::RUNNER}};
};
