// Backdrop under the character.
#include "presentation/BGScroller.h"

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/render/TextureScroller.h"

namespace presentation {

// Start picks one look for all pieces, and Update then moves the object to the character's x each
// frame. The two are independent: without looks the backdrop still follows.
void BGScroller::Describe(sd::TypeInfo<BGScroller>& t) {
  t.Field("playerTransform", &BGScroller::playerTransform);
  t.Field("bgMaterials", &BGScroller::bgMaterials);
  t.Field("meshRenderers", &BGScroller::meshRenderers);
}

void BGScroller::Start() {
  if (meshRenderers.empty()) return;
  if (bgMaterials.empty()) {
    sd::Log::Warning("BGScroller on \"" + gameObject().name + "\": no looks to choose from");
    return;
  }
  // Drawn once before the loop, since a draw per piece could give neighbours different looks.
  auto look = bgMaterials[sd::Random::Range(0, static_cast<int>(bgMaterials.size()))];
  for (auto& renderer : meshRenderers)
    if (renderer) renderer->SetTexture(look);
}

void BGScroller::Update() {
  if (!playerTransform) return;
  transform().SetPosition({playerTransform->position().x, transform().position().y, kDepth});
}

}  // namespace presentation
