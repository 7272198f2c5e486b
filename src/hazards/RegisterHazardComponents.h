// Registers the hazards folder's component types (runner bosses, enemies, shots) by their scene
// names.
#pragma once

namespace hazards {

void RegisterHazardComponents();

}  // namespace hazards
