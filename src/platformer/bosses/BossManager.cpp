// The boss base class's registration.
#include "platformer/bosses/BossManager.h"

#include "platform/core/Reflection.h"

namespace platformer {

void BossManager::Describe(sd::TypeInfo<BossManager>& t) {
  t.Method("Play", &BossManager::Play);
}

}  // namespace platformer
