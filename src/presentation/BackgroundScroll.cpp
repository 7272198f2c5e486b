// Speed-driven texture scroll.
#include "presentation/BackgroundScroll.h"

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/render/TextureScroller.h"

namespace presentation {

// Start finds the player's body once, and Update turns its horizontal velocity into texture
// offset. Running the other way reverses the scroll.
void BackgroundScroll::Describe(sd::TypeInfo<BackgroundScroll>& t) {
  t.Field("bgMesh", &BackgroundScroll::bgMesh);
  t.Field("scrollSpeed", &BackgroundScroll::scrollSpeed);
  t.Method("SetScrollSpeed", &BackgroundScroll::SetScrollSpeed);
}

void BackgroundScroll::Start() {
  if (sd::SceneObject* player = sd::FindWithTag("Player"))
    playerRb = player->GetComponent<sd::PhysicsBody>();
}

void BackgroundScroll::Update() {
  if (!bgMesh || !playerRb) return;
  // With scrollSpeed 0.5 and a velocity of 6 the offset grows by 0.5 * 6 * 0.1 = 0.3 per second,
  // at any frame rate.
  bgMesh->offset.x += scrollSpeed * playerRb->velocity().x * 0.1f * sd::Time::deltaTime();
}

}  // namespace presentation
