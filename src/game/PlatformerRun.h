// The platformer started from the command line (at its home scene or at a level): the defaults
// component the home scene would leave behind, the level to play, and the last line of every
// headless run of the play scene:
// "summary: mode=platformer level=N state=S coins=C points=P lives=L attempts=A frames=F fps=R".
#pragma once

#include <string>

namespace game {

// Sets the level to play and creates the persistent defaults object. False with a sentence in
// error when the level cannot be built or the defaults template cannot be created.
bool StartPlatformer(int level, std::string& error);

// Empty when no platformer level is loaded.
std::string PlatformerSummaryLine(int frames, double wallSeconds);

}  // namespace game
