// Registration of the presentation folder's component types.
#include "presentation/RegisterPresentationComponents.h"

#include "platform/core/Reflection.h"
#include "presentation/AutoDestroy.h"
#include "presentation/AutoRotate.h"
#include "presentation/AutoRotateStep.h"
#include "presentation/AutoScale.h"
#include "presentation/AutoSetBoolAnim.h"
#include "presentation/BGConfinerFollow.h"
#include "presentation/BGScroller.h"
#include "presentation/BackgroundScroll.h"
#include "presentation/BackgroundScroll2.h"
#include "presentation/BlackScreenUI.h"
#include "presentation/CameraAutoZoomInOutUI.h"
#include "presentation/CameraController.h"
#include "presentation/CameraFollow.h"
#include "presentation/CameraLookPoint.h"
#include "presentation/CameraShake.h"
#include "presentation/EffectChoose.h"
#include "presentation/EffectChooseHelper.h"
#include "presentation/FollowObject.h"
#include "presentation/FollowPlayerOffset.h"
#include "presentation/ParallaxBackground.h"
#include "presentation/SetLayerFollowPlayer.h"
#include "presentation/SimpleAnimation.h"
#include "presentation/Star.h"
#include "presentation/ZoomZone.h"

namespace presentation {

// Fills the shared type registry with the components of this folder, pairing each C++ type with
// the string that stands for it in scenes. The string is written out by hand and not derived from
// the type, so renaming a class leaves its scene name as it was, while changing a string breaks
// the link to scenes that still use the old one. A new component needs both its header among the
// includes, since Register takes the type as a template argument, and a line of its own here.
void RegisterPresentationComponents() {
  // Held by reference so that the entries go into the shared instance; a plain auto would ask for
  // a copy, and entries made in a copy would be lost to the rest of the program.
  auto& registry = sd::TypeRegistry::Instance();
  registry.Register<AutoDestroy>("AutoDestroy");
  registry.Register<AutoRotate>("AutoRotate");
  registry.Register<AutoRotateStep>("AutoRotateStep");
  registry.Register<AutoScale>("AutoScale");
  registry.Register<AutoSetBoolAnim>("AutoSetBoolAnim");
  registry.Register<BGConfinerFollow>("BGConfinerFollow");
  registry.Register<BGScroller>("BGScroller");
  registry.Register<BackgroundScroll2>("BackgroundScroll2");
  registry.Register<BackgroundScroll>("BackgroundScroll");
  registry.Register<BlackScreenUI>("BlackScreenUI");
  registry.Register<CameraAutoZoomInOutUI>("CameraAutoZoomInOutUI");
  registry.Register<CameraController>("CameraController");
  registry.Register<CameraFollow>("CameraFollow");
  registry.Register<CameraLookPoint>("CameraLookPoint");
  registry.Register<CameraShake>("CameraShake");
  registry.Register<EffectChoose>("EffectChoose");
  registry.Register<EffectChooseHelper>("EffectChooseHelper");
  registry.Register<FollowObject>("FollowObject");
  registry.Register<FollowPlayerOffset>("FollowPlayerOffset");
  registry.Register<ParallaxBackground>("ParallaxBackground");
  registry.Register<SetLayerFollowPlayer>("SetLayerFollowPlayer");
  registry.Register<SimpleAnimation>("SimpleAnimation");
  registry.Register<Star>("Star");
  registry.Register<ZoomZone>("ZoomZone");
}

}  // namespace presentation
