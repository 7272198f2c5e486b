// Who the game is, as far as the engine layer shows it to the outside world. The game hands one
// of these over at start-up (in AppConfig); the engine layer itself names no game.
#pragma once

#include <string>

namespace sd {

struct GameIdentity {
  std::string name;            // the product name; the backend client's user agent starts with it
  std::string titleId;         // the title identifier every backend request carries
  std::string sessionHeader;   // HTTP header that carries the backend session token
  std::string windowTitle;     // the window's caption
  std::string dataFolderName;  // the user data folder: organisation and application name
};

}  // namespace sd
