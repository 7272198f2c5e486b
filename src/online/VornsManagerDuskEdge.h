// A day manager: the platformer's day allowance of 4000 tokens, asked at each level end; each level
// rewards once per day window. The first live instance is kept; a later one removes its whole scene
// object.
#pragma once

#include "online/DayTokenAllowance.h"
#include "platform/core/TypeInfoFwd.h"

namespace online {

class VornsManagerDuskEdge : public DayTokenAllowance {
 public:
  static constexpr int MAX_TOKEN_DAY_KEY = 4000;
  static inline VornsManagerDuskEdge* Instance = nullptr;

  VornsManagerDuskEdge() : DayTokenAllowance(MAX_TOKEN_DAY_KEY) {}

  static void Describe(sd::TypeInfo<VornsManagerDuskEdge>& t);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace online
