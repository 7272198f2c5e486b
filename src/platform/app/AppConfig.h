// The command line of the game and what it selects.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sd {

struct AppConfig {
  bool headless = false;
  int frames = -1;        // -1: run until quit
  std::string scene;      // build-list name
  std::string sceneFile;  // a scene file outside the build list
  uint64_t seed = 1;
  std::string dataDir;  // settings and the embedded server's database
  std::string screenshot;
  std::string assetDir;
  bool autoplay = false;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::string renderer = "auto";     // auto | gpu | software
  std::string backend = "embedded";  // embedded | off | a URL
  std::string mode = "runner";       // runner | platformer
  int level = 1;                     // platformer: the level the play scene builds
  std::string ads = "always";        // always | never | seconds until a video is available
  // Filled in at start-up from `backend`: where the client sends requests, or offline.
  std::string backendUrl;
  bool backendOffline = true;
  std::string titleId = "SKYDASHER";
  float frameSeconds = 1.0f / 60;  // headless frame length
  std::string record;              // write every frame's input events to this file
  std::string replay;              // play the input of this recording instead of the devices
  std::string inputScript;         // press keys as this script says (platform/input/InputScript.h)

  // Parses argv; nullopt with a sentence in error for an unknown or malformed option.
  static std::optional<AppConfig> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace sd
