// The game's identity.
#include "game/Identity.h"

namespace game {

// Builds the same fixed names as a fresh value on every call and keeps no state.
sd::GameIdentity Identity() {
  sd::GameIdentity id;
  id.name = "SkyDasher";
  id.titleId = "SKYDASHER";
  id.sessionHeader = "X-SkyDasher-Session";
  id.windowTitle = "SkyDasher";
  id.dataFolderName = "SkyDasher";
  return id;
}

}  // namespace game
