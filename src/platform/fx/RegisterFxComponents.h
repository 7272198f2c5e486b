// Registers the effect kits' component types under the names scene data uses.
#pragma once

namespace sd {
void RegisterFxComponents();
}
