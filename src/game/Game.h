// The game's start-up on top of the engine layer's App.
#pragma once

#include "platform/app/App.h"
#include "platform/app/AppConfig.h"

namespace game {

// What the game adds to the App: its component types, the autoplay bot, the run summary.
sd::App::Hooks GameHooks(const sd::AppConfig& config);
// Fills in what this build and game bring: the asset and cooked-atlas folders (unless given)
// and the game's identity.
void UseThisBuild(sd::AppConfig& config);
// Parses nothing: runs the game with a finished configuration; returns the exit status.
int RunGame(sd::AppConfig config);

}  // namespace game
