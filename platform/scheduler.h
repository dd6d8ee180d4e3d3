#pragma once
// Delayed calls and routines: what a frame runs after its updates (step 5 of engine.h).
//
// Delayed calls (Component::Invoke, InvokeRepeating) run in order of due time, then of the
// order they were asked. A frame runs the calls that are due when its pass begins: a call asked
// during the pass waits for the next frame, however short its delay. A repeating call takes
// all its turns that are due (up to a guard of 1000) before the calls due after its first one.
// A once call is no longer pending during its own turn; a repeating one still is. A call
// cancelled by an earlier one does not run, and a call ends with its component.
// The due calls come off a min-heap on (due time, order asked), so the many calls that wait
// cost a frame nothing; a cancelled call's key stays behind and is dropped when it comes up.
//
// Routines resume in the order they were started, once their innermost wait is over; they
// stop with their owner.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/object.h"
#include "platform/routine.h"
#include "platform/time.h"

namespace eng {

class Scheduler {
 public:
  explicit Scheduler(const TimeState& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // rate <= 0: once.
  void AddCall(Component* owner, std::string name, double delay, double rate, std::function<void()> fn);
  bool HasCall(const Component* owner, std::string_view name) const;  // empty name: any
  void CancelCalls(const Component* owner, std::string_view name, bool all);
  void RunDueCalls();

  uint64_t StartRoutine(Component* owner, Routine r);  // 0 for an empty routine
  void StopRoutine(uint64_t id);
  void StopRoutinesOf(const Component* owner);
  void RunRoutines();

  // Drops every call and releases every routine (the engine's teardown).
  void Clear();

 private:
  struct Call {
    const Component* owner;
    Ref<Component> ownerRef;
    std::string name;
    double due, rate;  // rate < 0: once
    std::function<void()> fn;
    size_t slot;  // its place in callsOf_[owner]
  };
  struct DueKey {
    double due;
    uint64_t seq;
    // std::push_heap keeps the largest on top: the earliest key must compare largest.
    bool operator<(const DueKey& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  void PushKey(DueKey k);
  DueKey PopKey();
  void Drop(uint64_t seq);  // removes a pending call (its heap key goes stale)
  void RunTurns(uint64_t seq, double now);

  struct RoutineEntry {
    uint64_t id;
    const Component* owner;
    Ref<Component> ownerRef;
    Routine::Handle root;
    bool running = false, stopped = false;
  };
  void Stop(RoutineEntry& e);

  const TimeState& clock_;
  std::unordered_map<uint64_t, Call> calls_;  // pending calls by the order they were asked
  std::unordered_map<const Component*, std::vector<uint64_t>> callsOf_;  // in no order
  std::vector<DueKey> heap_;
  std::vector<uint64_t> dueNow_;
  uint64_t nextCall_ = 1;

  std::vector<RoutineEntry> routines_;
  // Entries of routines_ per owner, so that the many components without a routine stop
  // none without a search.
  std::unordered_map<const Component*, size_t> routinesOf_;
  uint64_t nextRoutine_ = 1;
};

}  // namespace eng
