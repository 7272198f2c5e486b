// Ghost fade: linear opacity from the starting colour to 0, then the object goes inactive.
#include "platform/fx/GhostFade.h"

#include "platform/core/Reflection.h"

#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace sd {

void GhostFade::Restart() {
  elapsed_ = 0;
  Apply(1);
}

void GhostFade::Apply(float opacity) {
  if (auto* sprite = GetComponent<SpriteRenderer>()) {
    sprite->color = startColor;
    sprite->color.a = startColor.a * opacity;
  }
}

void GhostFade::Update() {
  elapsed_ += Time::deltaTime();
  if (!(lifetime > 0) || elapsed_ >= lifetime) {  // also ends a ghost of NaN lifetime
    Apply(0);
    gameObject().SetActive(false);
    return;
  }
  Apply(1 - elapsed_ / lifetime);
}

void GhostFade::Describe(TypeInfo<GhostFade>& t) {
  t.Field("lifetime", &GhostFade::lifetime);
  t.Field("startColor", &GhostFade::startColor);
}

}  // namespace sd
