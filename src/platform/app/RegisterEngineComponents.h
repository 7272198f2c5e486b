// Registers the engine layer's own component types (bodies, colliders, renderers, UI, audio...).
#pragma once

namespace sd {
void RegisterEngineComponents();
}
