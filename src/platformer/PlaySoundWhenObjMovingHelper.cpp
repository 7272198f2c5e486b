// Hum of a moving object.
#include "platformer/PlaySoundWhenObjMovingHelper.h"

#include <cmath>

#include "platform/core/Reflection.h"

namespace platformer {

// Replaces the base class's volume rule with one that also needs movement: each repeated check
// compares the position with the one stored by the check before.
void PlaySoundWhenObjMovingHelper::Describe(sd::TypeInfo<PlaySoundWhenObjMovingHelper>& t) {
  t.Base<PlaySoundWhenPlayerInRange>();
}

void PlaySoundWhenObjMovingHelper::Start() {
  // Stored before the base Start sets up the checks; otherwise the first one would compare with
  // the origin and take the difference for movement.
  lastPos = transform().position();
  PlaySoundWhenPlayerInRange::Start();
}

float PlaySoundWhenObjMovingHelper::AudibleVolume() {
  const sd::Vec3 p = transform().position();
  const bool moved = !(p == lastPos);
  // Updated even when the result is silence, so the next check measures only the latest step.
  lastPos = p;
  bool found = false;
  const sd::Vec3 c = CharacterPosition(found);
  if (!moved || !found) return 0;
  const float dx = c.x - p.x, dy = c.y - p.y;
  return std::sqrt(dx * dx + dy * dy) < playDistancePlayer ? volume : 0;
}

}  // namespace platformer
