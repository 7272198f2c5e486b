// The scene builder for JSON scene files: {"objects": [ ...object entries... ]}.
#pragma once

#include "platform/core/SceneManager.h"

namespace sd {

class JsonSceneBuilder : public SceneBuilder {
 public:
  std::unique_ptr<PreparedScene> Prepare(const std::string& file, std::string& error,
                                         std::atomic<float>& progress) override;
  bool Build(PreparedScene& prepared, Scene& scene, std::string& error) override;
};

}  // namespace sd
