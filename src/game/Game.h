// The game's start-up on top of the engine layer's App.
#pragma once

#include "platform/app/AppConfig.h"

namespace game {
int RunGame(sd::AppConfig config);
}
