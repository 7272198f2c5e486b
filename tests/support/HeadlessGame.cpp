// The configuration of a headless, offline run of one shipped scene with this build's assets.
#include "support/HeadlessGame.h"

#include "game/Game.h"

namespace sdtest {

sd::AppConfig HeadlessGameConfig(const std::string& scene, int frames) {
  sd::AppConfig config;
  config.headless = true;
  config.frames = frames;
  config.scene = scene;
  config.backend.kind = sd::BackendOption::Kind::Off;
  game::UseThisBuild(config);
  return config;
}

}  // namespace sdtest
