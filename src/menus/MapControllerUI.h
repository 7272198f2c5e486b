// The level map: pages of level buttons side by side on a strip that moves one page per press of
// next or back, behind a short black fade; page dots; the page of the newest level is shown when
// the map opens.
// Depends on: platform core/ui, platformer GlobalValue, SoundManager.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace menus {

class MapControllerUI : public sd::Behaviour {
 public:
  sd::Ref<sd::RectTransform> BlockLevel;
  int howManyBlocks = 3;
  float step = 720;
  int levelPerBlock = 10;
  std::vector<sd::Ref<sd::Image>> Dots;
  float newPosX = 0;
  int currentPos = 0;
  std::shared_ptr<sd::AudioClip> music;
  sd::Ref<sd::Button> btnNext, btnPre;
  bool allowPressButton = true;
  // The black cover faded in and out around a page change (optional).
  sd::Ref<sd::CanvasGroup> blackScreen;

  // The page (1-based) the map opens on for a highest level.
  static int PageOf(int levelHighest, int levelPerBlock, int howManyBlocks);

  void Next();
  void Pre();
  void UnlockAllLevels();

  static void Describe(sd::TypeInfo<MapControllerUI>& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowPage(int page);
  void SetPosition();
  void SetDots();
  sd::Routine ChangePage(int direction);
  sd::Routine Fade(float from, float to);
};

}  // namespace menus
