// Timed routines: C++20 coroutines owned by a behaviour, resumed by the frame loop.
//
//   Routine Blink() {
//     for (int i = 0; i < 3; ++i) { Flash(); co_await Seconds{0.2f}; }
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Every wait resumes in a later frame, never the
// frame it was entered in. Deactivating or destroying the owner's object, or stopping the
// routine, ends it without resuming (its locals are destroyed).
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace sd {

// Waits a routine can co_await.
struct NextFrame {};
struct Seconds {  // scaled game time
  float seconds = 0;
};
struct RealSeconds {  // unscaled time: goes on while the time scale is 0
  float seconds = 0;
};
struct Until {  // resumes in the first frame where the condition holds
  std::function<bool()> condition;
};
struct While {  // resumes in the first frame where the condition no longer holds
  std::function<bool()> condition;
};
struct NextFixedStep {};  // resumes after the next physics step

using RoutineId = uint64_t;

struct RoutineWait {
  enum class Kind { None, Frame, Scaled, Unscaled, Until, While, Fixed, Child };
  Kind kind = Kind::None;
  int64_t fromFrame = 0;      // the frame the wait began in
  double until = 0;           // target time for Scaled/Unscaled
  int64_t fromFixedStep = 0;  // fixed step count at the wait
  std::function<bool()> condition;
  RoutineId child = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }

    struct WaitAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(RealSeconds s);
    WaitAwaiter await_transform(Until u);
    WaitAwaiter await_transform(While w);
    WaitAwaiter await_transform(NextFixedStep);

    // co_await AnotherRoutine(): runs it as a child; this routine goes on when it ends.
    struct ChildAwaiter {
      promise_type* parent;
      Handle child;
      bool await_ready() const noexcept { return false; }
      bool await_suspend(std::coroutine_handle<>);
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler.
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

}  // namespace sd
