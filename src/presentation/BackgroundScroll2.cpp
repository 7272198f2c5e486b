// Constant texture scroll with a random look.
#include "presentation/BackgroundScroll2.h"

#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/TextureScroller.h"

namespace presentation {

// Start may swap in a random texture, and Update then adds to the horizontal offset each frame,
// scaled by the frame's time so that the pace does not depend on frame rate.
void BackgroundScroll2::Describe(sd::TypeInfo<BackgroundScroll2>& t) {
  t.Field("bgMesh", &BackgroundScroll2::bgMesh);
  t.Field("scrollSpeed", &BackgroundScroll2::scrollSpeed);
  t.Field("materials", &BackgroundScroll2::materials);
}

void BackgroundScroll2::Start() {
  // With no materials listed, the quad keeps the texture it has.
  if (bgMesh && !materials.empty())
    bgMesh->SetTexture(materials[sd::Random::Range(0, static_cast<int>(materials.size()))]);
}

void BackgroundScroll2::Update() {
  if (bgMesh) bgMesh->offset.x += scrollSpeed * sd::Time::deltaTime();
}

}  // namespace presentation
