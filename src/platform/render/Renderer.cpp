// Renderer registration and sorting keys.
#include "platform/render/Renderer.h"

#include "platform/core/Reflection.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace sd {

int Renderer::sortingLayerIndex() const {
  // Game code may switch the layer any frame; the lookup is redone only when the name or the
  // layer list changed.
  if (layerVersion_ != SortingLayers::version() || layerName_ != sortingLayerName) {
    layerIndex_ = SortingLayers::IndexOf(sortingLayerName);
    layerVersion_ = SortingLayers::version();
    layerName_ = sortingLayerName;
  }
  return layerIndex_;
}

float Renderer::depth() const {
  return transform().position().z;
}

void Renderer::OnEnable() {
  if (auto* e = Engine::TryGet())
    if (auto* rs = e->GetSystem<RenderSystem>()) rs->Add(*this);
}

void Renderer::OnDisable() {
  if (auto* e = Engine::TryGet())
    if (auto* rs = e->GetSystem<RenderSystem>()) rs->Remove(*this);
}

void Renderer::Describe(TypeInfo<Renderer>& t) {
  t.Field("sortingLayerName", &Renderer::sortingLayerName);
  t.Field("sortingOrder", &Renderer::sortingOrder);
}

}  // namespace sd
