// A spear row: once the character comes into its check box it raises its spears one after the
// other along their path, the first after a warning; it fires once per level run.
// Depends on: platform physics, platformer GameManager, SoundManager, SimplePathedMoving.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace platformer {

class SpearTrap : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> spearObj;
  int numberOfSpear = 5;
  float widthOfSpear = 0.3f;
  bool arrangeToRight = false;
  sd::Vec2 offset;
  std::vector<sd::Vec3> localWaypoints;
  std::vector<sd::SceneObject*> spearList;
  float speed = 10;
  float delayWarning = 0.5f;
  float delayPerSpear = 0.1f;
  std::shared_ptr<sd::AudioClip> sound;
  sd::Vec2 checkSize{0.5f, 2};
  sd::Vec3 checkOffset;

  static void Describe(sd::TypeInfo<SpearTrap>& t);

  void Start() override;

 private:
  void BuildSpears();
  sd::Routine Watch();
  sd::Routine FireSpears();
};

}  // namespace platformer
