// Renderers that follow the character's layer.
#include "presentation/SetLayerFollowPlayer.h"

#include "platform/core/Reflection.h"

#include "platform/core/Layers.h"
#include "platform/core/World.h"

namespace presentation {

// Collects the sprite and particle renderers below its object once in Start, then copies the name
// of the tagged character's layer to them each frame. Both lists are filled at run time, and
// renderers added later are not picked up.
void SetLayerFollowPlayer::Describe(sd::TypeInfo<SetLayerFollowPlayer>&) {}

void SetLayerFollowPlayer::Start() {
  std::vector<sd::SpriteRenderer*> sprites;
  gameObject().GetComponentsInChildren(sprites, true);
  for (sd::SpriteRenderer* s : sprites) listSpriteRenderer.emplace_back(s);
  std::vector<sd::ParticleEffect*> particles;
  gameObject().GetComponentsInChildren(particles, true);
  for (sd::ParticleEffect* p : particles) listParticle.emplace_back(p);
}

void SetLayerFollowPlayer::Update() {
  const sd::SceneObject* character = sd::FindWithTag("Player");
  if (!character) return;
  const std::string& layer = sd::Layers::LayerToName(character->layer);
  // A collected renderer may have been destroyed since Start, so each reference is tested.
  for (auto& s : listSpriteRenderer)
    if (s) s->sortingLayerName = layer;
  for (auto& p : listParticle)
    if (p) p->sortingLayerName = layer;
}

}  // namespace presentation
