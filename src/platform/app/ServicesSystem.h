// Drives the outside services from the frame loop: polls the game-backend client (its callbacks
// run here, on the main thread) and advances the ads stand-in in unscaled time; holds the
// platformer's ad facade over it.
#pragma once

#include <memory>

#include "platform/core/EngineSystem.h"

namespace sd {

class BackendClient;
class AdsService;
class AdPresenter;
class PlatformerAdGlue;

class ServicesSystem : public EngineSystem {
 public:
  ServicesSystem(std::unique_ptr<BackendClient> backend, std::unique_ptr<AdsService> ads,
                 std::unique_ptr<AdPresenter> presenter);
  ~ServicesSystem() override;

  void BeginFrame() override;

  BackendClient& backend() { return *backend_; }
  AdsService& ads() { return *ads_; }
  AdPresenter& presenter() { return *presenter_; }

 private:
  std::unique_ptr<BackendClient> backend_;
  std::unique_ptr<AdPresenter> presenter_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<PlatformerAdGlue> platformerAds_;  // the platformer's facade over ads_
};

}  // namespace sd
