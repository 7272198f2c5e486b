// The configuration of a headless, offline run of one shipped scene with this build's assets,
// shared by the tests that start the whole game in-process.
#pragma once

#include <string>

#include "platform/app/AppConfig.h"

namespace sdtest {

sd::AppConfig HeadlessGameConfig(const std::string& scene, int frames);

}  // namespace sdtest
