#pragma once
// Routines: C++20 coroutines started on a component (Component::StartCoroutine).
//
//   eng::Routine Spawn() {
//     co_await eng::WaitSeconds(0.5f);        // scaled time: stops while the time scale is 0
//     co_await eng::WaitRealSeconds(1.0f);    // real time: runs on while paused
//     co_await eng::NextFrame();
//     co_await eng::WaitUntil([this] { return ready; });
//     co_await Other();                       // a nested routine, run to its end
//   }
//
// A routine runs synchronously up to its first wait when started. The engine resumes waits
// after the frame's updates and delayed calls.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

enum class WaitKind { None, Frame, Scaled, Real, Until };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;          // for Scaled/Real: the clock value to reach
  long long frame = 0;       // for Frame: the frame at which it was asked
  std::function<bool()> pred;
};

struct Routine {
  struct promise_type {
    WaitState wait;
    std::coroutine_handle<promise_type> child;  // a nested routine being awaited, not owned
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Reset(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Routine() { Reset(); }
  Handle Release() { return std::exchange(h_, {}); }
  bool valid() const { return static_cast<bool>(h_); }

  // Awaiting a routine runs it nested: the caller continues when it ends.
  bool await_ready() const noexcept { return !h_; }
  bool await_suspend(Handle parent) {
    h_.resume();
    if (h_.done()) return false;
    parent.promise().child = h_;
    return true;
  }
  void await_resume() noexcept {}

 private:
  void Reset() { if (h_) h_.destroy(); h_ = {}; }
  Handle h_;
};

namespace detail {
double ScaledNow();
double RealNow();
long long FrameNow();

struct WaitAwaiter {
  WaitState state;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(state); }
  void await_resume() noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(float s) {
  return {WaitState{WaitKind::Scaled, detail::ScaledNow() + s, 0, {}}};
}
inline detail::WaitAwaiter WaitRealSeconds(float s) {
  return {WaitState{WaitKind::Real, detail::RealNow() + s, 0, {}}};
}
inline detail::WaitAwaiter NextFrame() { return {WaitState{WaitKind::Frame, 0, detail::FrameNow(), {}}}; }
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  return {WaitState{WaitKind::Until, 0, 0, std::move(pred)}};
}

}  // namespace eng
