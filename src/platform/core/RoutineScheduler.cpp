// Routine bookkeeping: start, resume by wait kind, child routines, cancellation.
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

namespace sd {

namespace {
// Float sums of frame times must not push a due wait to the next frame.
constexpr double kTimeEpsilon = 1e-5;

// Stamps the wait with the current frame. Due refuses a frame wait until frameCount has passed
// that stamp, so even Seconds{0} entered in frame 12 resumes in frame 13 at the earliest.
RoutineWait FrameWait(RoutineWait::Kind kind) {
  RoutineWait w;
  w.kind = kind;
  w.fromFrame = Time::frameCount();
  return w;
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = FrameWait(RoutineWait::Kind::Frame);
  return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  wait = FrameWait(RoutineWait::Kind::Scaled);
  // The target is fixed when the wait begins: Seconds{2} entered at time 10 is due once time
  // reaches 12, less kTimeEpsilon, however long the frames between are.
  wait.until = Time::timeAsDouble() + s.seconds;
  return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(RealSeconds s) {
  wait = FrameWait(RoutineWait::Kind::Unscaled);
  wait.until = Time::unscaledTimeAsDouble() + s.seconds;
  return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until u) {
  wait = FrameWait(RoutineWait::Kind::Until);
  wait.condition = std::move(u.condition);
  return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(While w) {
  wait = FrameWait(RoutineWait::Kind::While);
  wait.condition = std::move(w.condition);
  return {};
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFixedStep) {
  wait = FrameWait(RoutineWait::Kind::Fixed);
  // ResumeFixedWaits raises the count before testing, so a wait entered at count 7 is due at 8.
  // One entered during the pass for step 8 stores 8 and waits for step 9.
  wait.fromFixedStep = RoutineScheduler::Current().fixedStepCount();
  return {};
}
// Release empties the temporary Routine, whose destructor would otherwise destroy the child's
// frame. From here on the awaiter's raw handle is what keeps track of it.
Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return {this, child.Release()};
}

// Runs the child up to its first wait while the parent is still inside its own resume. Returning
// false lets the parent carry on without suspending.
bool Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<>) {
  auto& scheduler = RoutineScheduler::Current();
  auto it = scheduler.byFrame_.find(Handle::from_promise(*parent).address());
  if (it == scheduler.byFrame_.end()) {
    child.destroy();
    return false;
  }
  RoutineScheduler::Entry* parentEntry = it->second;
  RoutineScheduler::Entry* c =
      scheduler.StartEntry(parentEntry->ownerKey, parentEntry->owner, child, parentEntry->id);
  if (!c) return false;  // finished at once: the parent goes straight on
  // The wait is written after the child has started, because its id is known only then. Due has no
  // case for Child, so the frame pass leaves the parent alone and the child's Finish wakes it.
  parent->wait = RoutineWait{};
  parent->wait.kind = RoutineWait::Kind::Child;
  parent->wait.child = c->id;
  return true;
}

RoutineScheduler::RoutineScheduler() {
  current_ = this;
}

RoutineScheduler::~RoutineScheduler() {
  Clear();
  if (current_ == this) current_ = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
  return *current_;
}

// Parent id 0 marks a top-level routine. Ids are handed out from 1, so 0 can also stand for
// "finished already".
RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  Entry* e = StartEntry(&owner, Ref<Behaviour>(&owner), routine.Release(), 0);
  return e ? e->id : 0;
}

RoutineScheduler::Entry* RoutineScheduler::StartEntry(const Behaviour* ownerKey,
                                                      Ref<Behaviour> owner, Routine::Handle h,
                                                      RoutineId parent) {
  if (!h) return nullptr;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->handle = h;
  entry->owner = owner;
  entry->ownerKey = ownerKey;
  entry->parent = parent;
  Entry* e = entry.get();
  // Registration precedes the first Resume because the body may already await a child, which looks
  // up its parent in byFrame_, or stop a routine by id.
  entries_.push_back(std::move(entry));
  byId_[e->id] = e;
  byFrame_[h.address()] = e;
  Resume(*e);
  // A finished entry has left byId_ but stays allocated in entries_ until Compact, which is why
  // its id can still be read here.
  return byId_.count(e->id) ? e : nullptr;
}

void RoutineScheduler::Resume(Entry& e) {
  // A coroutine must not be destroyed while it executes. While this flag is set, Stop just marks
  // the entry, and the Finish below cleans up once the body suspends or ends.
  e.running = true;
  e.handle.resume();
  e.running = false;
  if (e.cancelled || e.handle.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  RoutineId id = e.id;
  RoutineId parent = e.parent;
  bool completed = !e.cancelled;
  byFrame_.erase(e.handle.address());
  e.handle.destroy();
  e.handle = {};
  byId_.erase(id);
  // A cancelled child must not wake its parent: Stop ends the children first, while the parent is
  // still registered and waiting, and would otherwise resume the routine it is stopping.
  if (!completed || parent == 0) return;
  auto it = byId_.find(parent);
  if (it == byId_.end()) return;
  Entry& p = *it->second;
  // The parent must be waiting for this very child. The running test covers a child that ends
  // during its own start, where await_suspend lets the parent go on instead.
  if (p.handle.promise().wait.kind == RoutineWait::Kind::Child &&
      p.handle.promise().wait.child == id && !p.running)
    Resume(p);
}

void RoutineScheduler::Stop(RoutineId id) {
  auto it = byId_.find(id);
  if (it == byId_.end()) return;
  Entry& e = *it->second;
  // Children of a stopped routine go with it.
  for (auto& other : entries_)
    if (other->handle && other->parent == id) Stop(other->id);
  if (e.running) {
    e.cancelled = true;
    return;
  }
  e.cancelled = true;
  Finish(e);
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
  // Children inherit ownerKey from their parent, so they match too. The key is compared as an
  // address and not dereferenced.
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i]->handle && entries_[i]->ownerKey == &owner) Stop(entries_[i]->id);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return byId_.count(id) > 0;
}

bool RoutineScheduler::Due(const Entry& e, bool fixedPass) const {
  const RoutineWait& w = e.handle.promise().wait;
  if (w.kind == RoutineWait::Kind::Fixed) return fixedPass && fixedSteps_ > w.fromFixedStep;
  // Kinds other than Fixed are tested in the frame pass alone, and not in the frame they began.
  if (fixedPass || Time::frameCount() <= w.fromFrame) return false;
  switch (w.kind) {
    case RoutineWait::Kind::Frame:
      return true;
    case RoutineWait::Kind::Scaled:
      return Time::timeAsDouble() + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Unscaled:
      return Time::unscaledTimeAsDouble() + kTimeEpsilon >= w.until;
    case RoutineWait::Kind::Until:
      // An empty Until condition counts as never true, while an empty While condition ends the
      // wait in the next frame.
      return w.condition && w.condition();
    case RoutineWait::Kind::While:
      return !w.condition || !w.condition();
    default:
      return false;
  }
}

void RoutineScheduler::ResumeFrameWaits() {
  // Routines started while this pass runs wait for a later frame, so a size snapshot suffices.
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    // Entries are held by pointer, so this reference survives entries_ growing when the resumed
    // body starts another routine.
    Entry& e = *entries_[i];
    if (!e.handle || e.running) continue;
    if (!e.owner) {
      e.cancelled = true;
      Finish(e);
      continue;
    }
    if (Due(e, false)) Resume(e);
  }
  Compact();
}

void RoutineScheduler::ResumeFixedWaits() {
  ++fixedSteps_;
  for (size_t i = 0, n = entries_.size(); i < n; ++i) {
    Entry& e = *entries_[i];
    // Entries whose owner is gone are skipped here and removed by the next frame pass.
    if (!e.handle || e.running || !e.owner) continue;
    if (Due(e, true)) Resume(e);
  }
}

void RoutineScheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const std::unique_ptr<Entry>& e) { return !e->handle; }),
                 entries_.end());
}

void RoutineScheduler::Clear() {
  // Frames are destroyed directly instead of through Finish, so no parent is resumed during
  // teardown.
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
  entries_.clear();
  byId_.clear();
  byFrame_.clear();
}

}  // namespace sd
