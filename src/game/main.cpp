// Entry point: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/app/AppConfig.h"

// Parses the arguments after the program name and runs the game. A failed parse with an empty
// error prints only the usage and returns 0; with an error, 2.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto config = sd::AppConfig::Parse(args, error);
  if (!config) {
    std::fputs(error.empty() ? sd::AppConfig::Usage().c_str()
                             : (error + "\n" + sd::AppConfig::Usage()).c_str(),
               stderr);
    return error.empty() ? 0 : 2;
  }
  return game::RunGame(*config);
}
