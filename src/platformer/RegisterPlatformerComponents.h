// Registration of the platformer folder's component types.
#pragma once

namespace platformer {

void RegisterPlatformerComponents();

}  // namespace platformer
