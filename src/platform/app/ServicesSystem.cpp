// Backend polling and ads updates each frame.
#include "platform/app/ServicesSystem.h"

#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdsService.h"
#include "platform/ads/PlatformerAdGlue.h"
#include "platform/backend/BackendClient.h"
#include "platform/core/Time.h"

namespace sd {

// Owns the outside services, publishes them as the current instances and steps them once a frame.
// Member order in the class matters: ads_ is built before the facade that takes its pointer, and
// on destruction the facade goes first, then the ads service, then the presenter.
ServicesSystem::ServicesSystem(std::unique_ptr<BackendClient> backend,
                               std::unique_ptr<AdsService> ads,
                               std::unique_ptr<AdPresenter> presenter)
    : backend_(std::move(backend)),
      presenter_(std::move(presenter)),
      ads_(std::move(ads)),
      platformerAds_(std::make_unique<PlatformerAdGlue>(ads_.get())) {
  BackendClient::SetCurrent(backend_.get());
  AdsService::SetCurrent(ads_.get());
  PlatformerAdGlue::SetCurrent(platformerAds_.get());
}

ServicesSystem::~ServicesSystem() {
  // Clears the slot only if it still holds this object's service, so that a newer instance stays
  // current.
  if (BackendClient::Current() == backend_.get()) BackendClient::SetCurrent(nullptr);
  if (AdsService::Current() == ads_.get()) AdsService::SetCurrent(nullptr);
}

void ServicesSystem::BeginFrame() {
  backend_->Poll();
  ads_->Update(Time::unscaledDeltaTime());
}

}  // namespace sd
