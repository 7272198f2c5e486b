// One hand-over between two level parts of a run: fades the full-screen overlay in, moves the
// character to the new part's start, switches the parts, gives the camera rig the new part's
// bounds, swaps the background pictures, and fades the overlay away again. Started by
// TransitionTrigger at its song position, or by the character entering this object's trigger.
// Depends on: platform core, physics, render, ui, camerarig.
#pragma once

#include <memory>
#include <vector>

#include "platform/camerarig/CameraConfiner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/physics/Collider.h"
#include "platform/render/Sprite.h"
#include "platform/ui/CanvasGroup.h"

namespace runner {

class TransitionManager : public sd::Behaviour {
 public:
  sd::Ref<sd::Transform> nextPosition;          // where the character is placed in the new part
  sd::Ref<sd::Collider> nextConfiner;           // the new part's outline for the camera rig
  sd::Ref<sd::CanvasGroup> canvasGroup;         // the full-screen overlay that is faded
  float transitionTime = 1;                     // seconds for a full fade in each direction
  sd::Ref<sd::CameraConfiner> cameraConfiner;   // whose confining shape is replaced
  sd::Ref<sd::SceneObject> partToEnable;        // the part switched on
  std::vector<sd::Ref<sd::SceneObject>> parts;  // every part; all but partToEnable go off
  sd::Ref<sd::SceneObject> backgroundSprites;   // "Background" unless the scene sets another
  std::vector<std::shared_ptr<sd::Sprite>> nextPartSprites;  // one per Background child, by index
  sd::Vec3 nextBackgroundPosition;
  sd::SceneEvent onPartStart;  // the new part is set up; the overlay is still opaque

  // Runs the hand-over (fade in, switch, fade out).
  void TriggerTransition();

  static void Describe(sd::TypeInfo<TransitionManager>& t);

  void Start() override;
  void OnTriggerEnter(sd::Collider& other) override;

 private:
  sd::Routine FadeTransition();
  void SetUpNextPart();
  void MovePlayer();
  void SwitchParts();
  void ChangeBackground();
};

}  // namespace runner
