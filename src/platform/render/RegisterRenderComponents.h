// Registers the render module's component types and asset loaders (sprites, animators).
#pragma once

namespace sd {

void RegisterRenderComponents();

}  // namespace sd
