// The row of appearing platforms.
#include "hazards/platformer/ShowHidePlatformer.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace hazards {

// Steps through a list of platforms, keeping the current one and the one before it active and the
// rest off. Start shows index 0; Update advances current whenever timer runs out, and
// ShowPlatformer switches the whole list off before turning the pair on.
void ShowHidePlatformer::Describe(sd::TypeInfo<ShowHidePlatformer>& t) {
  t.Field("sound", &ShowHidePlatformer::sound)
      .Field("platformers", &ShowHidePlatformer::platformers)
      .Field("showTime", &ShowHidePlatformer::showTime, sd::FieldRange::NonNegative)
      .Field("ASource", &ShowHidePlatformer::ASource);
}

void ShowHidePlatformer::Start() {
  timer = showTime;
  current = 0;
  ShowPlatformer(0);
}

void ShowHidePlatformer::Update() {
  if (timer > 0) timer -= sd::Time::deltaTime();
  if (timer > 0) return;
  // Restarts from the full showTime; a showTime of 0 advances the row on every frame.
  timer = showTime;
  if (platformers.empty()) return;
  ++current;
  if (current >= static_cast<int>(platformers.size())) current = 0;
  ShowPlatformer(current);
}

void ShowHidePlatformer::ShowPlatformer(int i) {
  const int count = static_cast<int>(platformers.size());
  if (i < 0 || i >= count) return;
  for (auto& p : platformers)
    if (p) p->SetActive(false);
  if (platformers[i]) platformers[i]->SetActive(true);
  if (ASource && sound) {
    ASource->clip = sound;
    ASource->volume = 1;
    ASource->Play();
  }
  // Index 0 pairs with the end of the list: of 4 platforms, step 0 shows 0 and 3. A lone platform
  // is its own predecessor.
  const int before = i == 0 ? count - 1 : i - 1;
  if (platformers[before]) platformers[before]->SetActive(true);
}

}  // namespace hazards
