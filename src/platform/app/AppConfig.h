// The command line of the game and what it selects: every option parsed once, into its type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdsService.h"
#include "platform/core/GameIdentity.h"
#include "platform/render/RendererChoice.h"

namespace sd {

enum class GameMode { Runner, Platformer };

// Where the backend client sends its requests (--backend).
struct BackendOption {
  enum class Kind { Embedded, Off, Remote };
  Kind kind = Kind::Embedded;
  std::string url;  // Remote only: an http:// or https:// address
};

struct AppConfig {
  bool headless = false;
  int frames = -1;        // -1: run until quit
  std::string scene;      // build-list name
  std::string sceneFile;  // a scene file outside the build list
  uint64_t seed = 1;
  std::string dataDir;  // settings and the embedded server's database
  // The debug log: empty for "debug.log" in the data folder, "-" for every line on stderr.
  std::string logFile;
  std::string screenshot;
  std::string assetDir;
  std::string cookedDir;  // the build's cooked sprite atlases; empty: none
  bool autoplay = false;
  bool touchControls = false;  // show the on-screen controls without a touch screen
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  RendererPreference renderer = RendererPreference::Auto;
  BackendOption backend;
  GameMode mode = GameMode::Runner;
  // platformer: the level the play scene builds; 0 (no --level) starts at the home scene
  int level = 0;
  AdsConfig ads;  // availability and its delay from --ads always|never|SECONDS
  // Filled in at start-up from `backend`: where the client sends requests, or offline.
  std::string backendUrl;
  bool backendOffline = true;
  GameIdentity identity;           // handed over by the game, never parsed
  float frameSeconds = 1.0f / 60;  // headless frame length
  std::string record;              // write every frame's input events to this file
  std::string replay;              // play the input of this recording instead of the devices
  std::string inputScript;         // press keys as this script says (platform/input/InputScript.h)

  // Parses argv; nullopt with a sentence in error for an unknown or malformed option.
  static std::optional<AppConfig> Parse(const std::vector<std::string>& args, std::string& error);
  static std::string Usage();
};

}  // namespace sd
