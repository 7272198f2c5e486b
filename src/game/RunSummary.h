// The last line of every headless run of a scene with the runner character:
// "summary: part=P coins=C letters=L kills=K segments=S alive=yes|no frames=F fps=R".
#pragma once

#include <string>

namespace game {

// Empty when the loaded scenes hold no runner character.
std::string RunSummaryLine(int frames, double wallSeconds);

}  // namespace game
