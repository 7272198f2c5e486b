// Where the game keeps what it writes: settings and the embedded server's database.
#pragma once

#include <filesystem>
#include <string>

namespace sd {

// dataDirOption if given, else the user's data folder named folderName (organisation and
// application both); created if missing. The one place that asks the system for that folder.
// Empty (with a log line) when no folder can be had: the game then keeps settings in memory.
std::filesystem::path ResolveDataFolder(const std::string& dataDirOption,
                                        const std::string& folderName);

}  // namespace sd
