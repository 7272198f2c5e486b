// Component types and asset loaders of the render module.
#include "platform/render/RegisterRenderComponents.h"

#include "platform/core/Reflection.h"

#include "platform/render/Animator.h"
#include "platform/render/AnimatorController.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureScroller.h"
#include "platform/render/TileMap.h"

namespace sd {

// Enters the module's component types in the type registry, each under a string equal to its class
// name, then gives Resources one load function per asset type. The strings are separate from the
// C++ names, so renaming a class leaves its registered name as it was.
void RegisterRenderComponents() {
  auto& r = TypeRegistry::Instance();
  r.Register<Camera>("Camera");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<LineRenderer>("LineRenderer");
  r.Register<ParticleEffect>("ParticleEffect");
  r.Register<TileMap>("TileMap");
  r.Register<TextureScroller>("TextureScroller");
  r.Register<Animator>("Animator");
  // The template argument picks the asset type that the loader serves.
  Resources::RegisterLoader<Sprite>(&Sprite::Load);
  Resources::RegisterLoader<AnimatorController>(&AnimatorController::Load);
}

}  // namespace sd
