// Internal to the data and tiled modules (and their tests): the JSON object entry an
// ObjectTemplate holds, and making a template from one.
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/data/ObjectTemplate.h"

namespace sd {

struct ObjectTemplate::Tree {
  nlohmann::json root;  // one object entry, as in a scene file
};

std::shared_ptr<ObjectTemplate> MakeObjectTemplate(std::string path, std::string file,
                                                   nlohmann::json root);

}  // namespace sd
