// The game's identity as the engine layer shows it: name, backend title id and session header,
// window title, user data folder.
#pragma once

#include "platform/core/GameIdentity.h"

namespace game {

sd::GameIdentity Identity();

}  // namespace game
