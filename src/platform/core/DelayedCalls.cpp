// Delayed calls by name.
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace sd {

// Keeps delayed calls in one list and runs those whose due time has come. Cancelling only marks an
// entry; RunDue erases marked entries after its loop, so indexes stay valid while calls run. Each
// entry has the owner's raw address for matching and a Ref that shows whether the owner still
// exists.
void DelayedCalls::Add(Behaviour& owner, std::string name, double due, float repeatRate,
                       std::function<void()> call) {
  calls_.push_back(
      {Ref<Behaviour>(&owner), &owner, std::move(name), due, repeatRate, std::move(call)});
}

void DelayedCalls::Cancel(const Behaviour& owner, std::string_view name) {
  for (auto& c : calls_)
    if (c.ownerKey == &owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::CancelAll(const Behaviour& owner) {
  for (auto& c : calls_)
    if (c.ownerKey == &owner) c.cancelled = true;
}

bool DelayedCalls::IsPending(const Behaviour& owner, std::string_view name) const {
  for (const auto& c : calls_)
    if (!c.cancelled && c.ownerKey == &owner && c.name == name && c.owner) return true;
  return false;
}

void DelayedCalls::RunDue() {
  // The small slack lets a call run in this pass when rounding put its due time just after now.
  const double now = Time::timeAsDouble() + 1e-5;
  // Calls added while running wait for a later pass; index loop because the vector may grow.
  for (size_t i = 0, n = calls_.size(); i < n; ++i) {
    if (calls_[i].cancelled || calls_[i].due > now) continue;
    Behaviour* owner = calls_[i].owner.get();
    if (!owner) {
      calls_[i].cancelled = true;
      continue;
    }
    if (calls_[i].repeatRate > 0) {
      // Counting from the due time, not from now, keeps the rhythm: due at 1.0 with rate 0.5 and
      // run at 1.1, the next is 1.5. A late call runs once per pass until it has caught up.
      calls_[i].due += calls_[i].repeatRate;
    } else {
      calls_[i].cancelled = true;
    }
    auto call = calls_[i].call;  // the call may add calls and move the vector
    std::string name = calls_[i].name;
    if (call) {
      call();
    } else {
      if (!TypeRegistry::Invoke(*owner, name, {}))
        Log::Warning("CALLS: " + owner->typeName() + " has no operation \"" + name + "\"");
    }
  }
  calls_.erase(
      std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
      calls_.end());
}

}  // namespace sd
