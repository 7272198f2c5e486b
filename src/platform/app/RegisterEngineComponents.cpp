// The engine layer's component types, by the names scene data uses.
#include "platform/app/RegisterEngineComponents.h"

namespace sd {

void RegisterEngineComponents() {}

}  // namespace sd
