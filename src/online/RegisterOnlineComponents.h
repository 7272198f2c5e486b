// Registers the online folder's component types by their scene names.
#pragma once

namespace online {

void RegisterOnlineComponents();

}  // namespace online
