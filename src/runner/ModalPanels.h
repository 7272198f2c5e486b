// One modal panel of the run at a time, so that what the player sees is what the buttons do. The
// pause panel covers the continue offer by putting it away (its countdown stops with time) and
// gives it back on Continue while the offer still waits for an answer; the win and lose panels,
// once up, put away the pause panel and the offer for good. Sits on an object that stays active.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"

namespace runner {

class AdManager;

class ModalPanels : public sd::Behaviour {
 public:
  sd::Ref<sd::SceneObject> pausePanel;              // set in the scene
  sd::Ref<sd::SceneObject> offerPanel;              // the continue offer; set in the scene
  std::vector<sd::Ref<sd::SceneObject>> endPanels;  // win and lose; set in the scene
  sd::Ref<AdManager> adManager;                     // answers whether the offer still waits

  static void Describe(sd::TypeInfo<ModalPanels>& t);
  void LateUpdate() override;

 private:
  bool AnyEndPanelShown() const;
  bool offerPutAway_ = false;
};

}  // namespace runner
