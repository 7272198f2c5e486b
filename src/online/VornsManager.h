// A day manager: the day allowance of 3000 tokens; no game operation asks it for tokens, but placed
// in a scene it initialises and renews the shared day window. The first live instance is kept; a
// later one removes its whole scene object.
#pragma once

#include "online/DayTokenAllowance.h"
#include "platform/core/TypeInfoFwd.h"

namespace online {

class VornsManager : public DayTokenAllowance {
 public:
  static constexpr int MAX_TOKEN_DAY_KEY = 3000;
  static inline VornsManager* Instance = nullptr;

  VornsManager() : DayTokenAllowance(MAX_TOKEN_DAY_KEY) {}

  static void Describe(sd::TypeInfo<VornsManager>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace online
