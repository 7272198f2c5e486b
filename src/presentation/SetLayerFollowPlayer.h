// Keeps a group of sprites and particle effects on the sorting layer named like the character's
// current physics layer ("Player", or "IgnoreAll" while it dodges).
// Depends on: platform core, render.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/TypeInfoFwd.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"

namespace presentation {

class SetLayerFollowPlayer : public sd::Behaviour {
 public:
  std::vector<sd::Ref<sd::SpriteRenderer>> listSpriteRenderer;
  std::vector<sd::Ref<sd::ParticleEffect>> listParticle;

  static void Describe(sd::TypeInfo<SetLayerFollowPlayer>& t);

  void Start() override;
  void Update() override;
};

}  // namespace presentation
