// Ghost trail: a timer that copies the mover's sprite into reused, self-fading ghost objects.
#include "platform/fx/GhostTrail.h"

#include "platform/core/Reflection.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/fx/GhostFade.h"
#include "platform/render/SpriteRenderer.h"

namespace sd {

// A timer in LateUpdate decides when a ghost is due, and LeaveGhost then copies the source
// sprite's place, look and tint into an object from FreeGhost. GhostFade on that object fades it
// and switches it off, and being inactive is the mark by which FreeGhost finds it again, so
// ghosts_ grows only when every ghost is still showing. Enabling makes a ghost due at once, and
// destroying the trail destroys its ghosts too.
void GhostTrail::OnEnable() {
  // The first ghost appears on the first frame the trail is on.
  ghostDue_ = true;
  sinceLast_ = 0;
}

SpriteRenderer* GhostTrail::Source() {
  SpriteRenderer* sprite = source ? source.get() : GetComponent<SpriteRenderer>();
  // The flag is never cleared, so a trail without a sprite warns once and not at every interval.
  if (!sprite && !warnedNoSprite_) {
    Log::Warning("FX: GhostTrail on \"" + gameObject().name + "\" has no sprite to copy");
    warnedNoSprite_ = true;
  }
  return sprite;
}

void GhostTrail::LateUpdate() {
  // The overshoot is carried on to keep the average rate: with interval 0.05, reaching 0.07 leaves
  // a ghost and keeps 0.02.
  sinceLast_ += Time::deltaTime();
  if (!ghostDue_ && sinceLast_ < interval) return;
  ghostDue_ = false;
  // One ghost per frame at most: a long frame must not pile ghosts on one spot.
  sinceLast_ = interval > 0 ? std::clamp(sinceLast_ - interval, 0.0f, interval) : 0;
  if (SpriteRenderer* sprite = Source()) LeaveGhost(*sprite);
}

SceneObject& GhostTrail::FreeGhost() {
  // Dead references must go first, because the loop below dereferences each entry unchecked.
  ghosts_.erase(std::remove_if(ghosts_.begin(), ghosts_.end(),
                               [](const Ref<SceneObject>& g) { return !g || g->destroyPending(); }),
                ghosts_.end());
  for (const auto& g : ghosts_)
    if (!g->activeSelf()) return *g;
  SceneObject& ghost =
      Engine::Get().CreateObject("Ghost of " + gameObject().name, gameObject().scene());
  // Stays off until LeaveGhost has filled it in.
  ghost.SetActive(false);
  ghost.AddComponent<SpriteRenderer>();
  ghost.AddComponent<GhostFade>();
  ghosts_.emplace_back(&ghost);
  return ghost;
}

void GhostTrail::LeaveGhost(const SpriteRenderer& from) {
  SceneObject& ghost = FreeGhost();
  const Transform& t = from.transform();
  ghost.transform().SetPosition(t.position());
  ghost.transform().SetRotation(t.rotation());
  // World scale becomes local scale, which matches in size while the ghost has no parent.
  ghost.transform().SetLocalScale(t.lossyScale());
  auto* sprite = ghost.GetComponent<SpriteRenderer>();
  sprite->sprite = from.sprite;
  sprite->flipX = from.flipX;
  sprite->flipY = from.flipY;
  sprite->sortingLayerName = from.sortingLayerName;
  sprite->sortingOrder = from.sortingOrder + sortingOrderOffset;
  auto* fade = ghost.GetComponent<GhostFade>();
  fade->lifetime = lifetime;
  // Tints multiply per channel: ghost alpha 0.6 on a sprite at 0.5 starts at 0.3.
  fade->startColor = {ghostColor.r * from.color.r, ghostColor.g * from.color.g,
                      ghostColor.b * from.color.b, ghostColor.a * from.color.a};
  // Restart reads startColor, so it follows the assignment, and it precedes activation so that a
  // reused ghost doesn't show its faded state.
  fade->Restart();
  ghost.SetActive(true);
}

void GhostTrail::OnDestroy() {
  for (const auto& g : ghosts_)
    if (g) Destroy(g.get());
  ghosts_.clear();
}

void GhostTrail::Describe(TypeInfo<GhostTrail>& t) {
  t.Field("source", &GhostTrail::source);
  t.Field("interval", &GhostTrail::interval);
  t.Field("lifetime", &GhostTrail::lifetime);
  t.Field("ghostColor", &GhostTrail::ghostColor);
  t.Field("sortingOrderOffset", &GhostTrail::sortingOrderOffset);
}

}  // namespace sd
