// Where the game keeps what it writes: settings and the embedded server's database.
#pragma once

#include <filesystem>
#include <string>

namespace sd {

// dataDirOption if given, else the user's data folder for the game; created if missing.
// Empty (with a log line) when no folder can be had: the game then keeps settings in memory.
std::filesystem::path ResolveDataFolder(const std::string& dataDirOption);

}  // namespace sd
