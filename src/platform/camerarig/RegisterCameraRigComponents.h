// Registers the camera rig's component types under the names scene data uses.
#pragma once

namespace sd {
void RegisterCameraRigComponents();
}
