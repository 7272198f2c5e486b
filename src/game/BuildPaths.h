// Where this build tree keeps the game's assets and its cooked sprite atlases. The absolute paths
// are compiled into one generated file (BuildPaths.cpp.in), so that no other compile carries a
// machine path and a clone in another folder reuses the compiler cache.
#pragma once

namespace game {

const char* BuiltAssetDir();
const char* BuiltCookedDir();

}  // namespace game
