// The level's head-up display: score, coins, darts, lives and the three scroll icons. Points come
// only from what breaks for them (training dummies, darts that give points when struck), so the
// score row shows in a level that holds such a thing, or once points were earned.
// Depends on: platform ui/render, platformer GlobalValue, GameManager, DefaultValue, LevelMapType,
// TrainingDummy, SimpleProjectile.
#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"

namespace platformer {

class Menu_GUI : public sd::Behaviour {
 public:
  static inline Menu_GUI* Instance = nullptr;

  sd::Ref<sd::Text> scoreText, bulletText, coinText, liveTxt;
  sd::Ref<sd::SceneObject> scrollGroup;
  sd::Ref<sd::SceneObject> scoreGroup;  // the score row (label and value)
  sd::Ref<sd::Animator> scroll1Anim, scroll2Anim, scroll3Anim;
  bool isScroll1Collected = false, isScroll2Colltected = false, isScroll3Collected = false;
  bool firstPlay = true;

  void ScrollCollectAnim(int ID, bool noAnimation);

  // "0000042" for 42 points.
  static std::string ScoreText(int points);
  // Whether anything in the loaded scenes gives points.
  static bool PointsOnOffer();

  static void Describe(sd::TypeInfo<Menu_GUI>& t);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool pointsOnOffer_ = false;
};

}  // namespace platformer
