// Keeps the running timed routines and resumes them when their waits are over.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace sd {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  static RoutineScheduler& Current();

  // Runs the routine up to its first wait; returns 0 if it finished already.
  RoutineId Start(Behaviour& owner, Routine routine);
  void Stop(RoutineId id);
  void StopAllOf(const Behaviour& owner);
  bool IsRunning(RoutineId id) const;
  size_t count() const { return byId_.size(); }

  // Frame step 4: resume routines whose frame or time waits are over.
  void ResumeFrameWaits();
  // After each physics step: resume routines waiting for it.
  void ResumeFixedWaits();
  int64_t fixedStepCount() const { return fixedSteps_; }
  void Clear();

 private:
  friend struct Routine::promise_type::ChildAwaiter;
  struct Entry {
    RoutineId id = 0;
    Routine::Handle handle;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    RoutineId parent = 0;
    bool running = false;
    bool cancelled = false;
  };
  Entry* StartEntry(const Behaviour* ownerKey, Ref<Behaviour> owner, Routine::Handle h,
                    RoutineId parent);
  // Resumes once; afterwards finishes or removes it and wakes its parent.
  void Resume(Entry& e);
  bool Due(const Entry& e, bool fixedPass) const;
  void Finish(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<RoutineId, Entry*> byId_;
  std::unordered_map<void*, Entry*> byFrame_;
  RoutineId nextId_ = 1;
  int64_t fixedSteps_ = 0;
  static inline RoutineScheduler* current_ = nullptr;
};

}  // namespace sd
