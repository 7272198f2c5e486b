// Delayed calls by name: once after a delay or repeatedly at a rate, in scaled game time.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Object.h"

namespace sd {

class Behaviour;

class DelayedCalls {
 public:
  void Add(Behaviour& owner, std::string name, double due, float repeatRate,
           std::function<void()> call);
  void Cancel(const Behaviour& owner, std::string_view name);
  void CancelAll(const Behaviour& owner);
  bool IsPending(const Behaviour& owner, std::string_view name) const;
  // Runs every call that is due at the current game time.
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::string name;
    double due;
    float repeatRate;  // 0 = once
    std::function<void()> call;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
};

}  // namespace sd
