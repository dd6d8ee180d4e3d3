/*
 * Keeps delayed calls in calls_, with a heap of due keys and a list per owner pointing into it by
 * sequence number, and routines in a plain vector in start order. User code runs from inside
 * RunTurns, StartRoutine and RunRoutines and may call back to add, cancel or stop, so entries are
 * looked up again after each such run. What has ended is removed lazily: stale keys when popped,
 * stopped routines at the end of RunRoutines.
 */
#include "platform/scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Slack for time sums that rounding leaves a hair short of the due time.
constexpr double kEps = 1e-9;
constexpr int kTurnGuard = 1000;  // turns one repeating call may take in a frame
}  // namespace

Scheduler::~Scheduler() { Clear(); }

void Scheduler::Clear() {
  // A nested routine is held in the frame that awaits it, so destroying the root releases the
  // whole chain.
  for (auto& r : routines_)
    if (r.root) r.root.destroy();
  routines_.clear();
  routinesOf_.clear();
  calls_.clear();
  callsOf_.clear();
  heap_.clear();
}

// ---- delayed calls -----------------------------------------------------------------------------

void Scheduler::PushKey(DueKey k) {
  heap_.push_back(k);
  std::push_heap(heap_.begin(), heap_.end());
}

Scheduler::DueKey Scheduler::PopKey() {
  std::pop_heap(heap_.begin(), heap_.end());
  DueKey k = heap_.back();
  heap_.pop_back();
  return k;
}

void Scheduler::AddCall(Component* owner, std::string name, double delay, double rate, std::function<void()> fn) {
  uint64_t seq = nextCall_++;
  double due = clock_.time + std::max(0.0, delay);
  std::vector<uint64_t>& mine = callsOf_[owner];
  // The slot is the index that the push_back below fills.
  calls_.emplace(seq, Call{owner, Ref<Component>(owner), std::move(name), due, rate, std::move(fn), mine.size()});
  mine.push_back(seq);
  PushKey({due, seq});
}

bool Scheduler::HasCall(const Component* owner, std::string_view name) const {
  auto list = callsOf_.find(owner);
  if (list == callsOf_.end()) return false;
  for (uint64_t seq : list->second) {
    const Call& c = calls_.at(seq);
    if (c.ownerRef && (name.empty() || c.name == name)) return true;
  }
  return false;
}

void Scheduler::Drop(uint64_t seq) {
  auto it = calls_.find(seq);
  if (it == calls_.end()) return;
  // Out of its owner's list by moving the last one into its place.
  auto list = callsOf_.find(it->second.owner);
  std::vector<uint64_t>& mine = list->second;
  uint64_t moved = mine.back();
  // With slots {4, 7, 9}, dropping 4 leaves {9, 7} and gives 9 slot 0; dropping the last one moves
  // it onto itself.
  mine[it->second.slot] = moved;
  calls_.at(moved).slot = it->second.slot;
  mine.pop_back();
  if (mine.empty()) callsOf_.erase(list);
  calls_.erase(it);
}

void Scheduler::CancelCalls(const Component* owner, std::string_view name, bool all) {
  auto list = callsOf_.find(owner);
  if (list == callsOf_.end()) return;
  // Collected first, because Drop reorders the owner's list and may erase it.
  std::vector<uint64_t> doomed;
  for (uint64_t seq : list->second)
    if (all || calls_.at(seq).name == name) doomed.push_back(seq);
  for (uint64_t seq : doomed) Drop(seq);
}

void Scheduler::RunDueCalls() {
  const double now = clock_.time + kEps;
  // Every pending call has one key in the heap; cancelled calls leave theirs behind.
  if (heap_.size() > 2 * calls_.size() + 64) {
    heap_.clear();
    for (auto& [seq, c] : calls_) heap_.push_back({c.due, seq});
    std::make_heap(heap_.begin(), heap_.end());
  }
  // The calls due as the pass begins, in order; those asked during the pass wait.
  dueNow_.clear();
  while (!heap_.empty() && heap_.front().due <= now) {
    uint64_t seq = PopKey().seq;
    if (calls_.contains(seq)) dueNow_.push_back(seq);
  }
  for (size_t i = 0; i < dueNow_.size(); ++i) RunTurns(dueNow_[i], now);
}

// Due at 1.0 with rate 0.5 and now at 2.1, a call takes its turns for 1.0, 1.5 and 2.0, and its
// key goes back at 2.5.
void Scheduler::RunTurns(uint64_t seq, double now) {
  for (int turn = 0; turn < kTurnGuard; ++turn) {
    auto it = calls_.find(seq);
    if (it == calls_.end() || it->second.due > now) break;
    Call& c = it->second;
    if (!c.ownerRef) { Drop(seq); return; }
    if (c.rate < 0) {
      // Moved out first, since Drop destroys the Call that holds it.
      auto fn = std::move(c.fn);
      Drop(seq);
      fn();
      return;
    }
    c.due += c.rate;
    // Held here while it runs (the call may cancel itself), given back if it is still pending.
    auto fn = std::move(c.fn);
    fn();
    if (auto back = calls_.find(seq); back != calls_.end()) back->second.fn = std::move(fn);
    else return;
  }
  // RunDueCalls popped the key, so a call still pending needs a new one; one stopped by the guard
  // is still due and goes on next frame.
  if (auto it = calls_.find(seq); it != calls_.end()) PushKey({it->second.due, seq});
}

// ---- routines ------------------------------------------------------------------------------

uint64_t Scheduler::StartRoutine(Component* owner, Routine r) {
  if (!r.valid()) return 0;
  uint64_t id = nextRoutine_++;
  routines_.push_back({id, owner, Ref<Component>(owner), r.Release(), true, false});
  ++routinesOf_[owner];
  // The handle is copied because the first run may start other routines and reallocate routines_.
  Routine::Handle h = routines_.back().root;
  h.resume();
  for (auto& e : routines_)
    if (e.id == id) {
      e.running = false;
      if (h.done() || e.stopped) { h.destroy(); e.root = {}; e.stopped = true; }
      break;
    }
  return id;
}

// A running frame cannot be destroyed beneath itself: it is only marked, and whoever resumed it
// destroys it.
void Scheduler::Stop(RoutineEntry& e) {
  e.stopped = true;
  if (!e.running && e.root) { e.root.destroy(); e.root = {}; }
}

void Scheduler::StopRoutine(uint64_t id) {
  for (auto& e : routines_)
    if (e.id == id && !e.stopped) Stop(e);
}

void Scheduler::StopRoutinesOf(const Component* owner) {
  if (!routinesOf_.contains(owner)) return;
  for (auto& e : routines_)
    if (e.owner == owner && !e.stopped) Stop(e);
}

namespace {
bool Ready(const WaitState& w, const TimeState& t) {
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Frame: return t.frame > w.frame;
    case WaitKind::Scaled: return t.time + kEps >= w.until;
    case WaitKind::Real: return t.unscaled + kEps >= w.until;
    case WaitKind::Until: return !w.pred || w.pred();
  }
  return true;
}
}  // namespace

void Scheduler::RunRoutines() {
  // Routines started during the pass lie beyond n and wait for the next one.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped || !routines_[i].root) continue;
    if (!routines_[i].ownerRef) { StopRoutine(routines_[i].id); continue; }
    Routine::Handle root = routines_[i].root;
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    if (!Ready(leaf.promise().wait, clock_)) continue;
    routines_[i].running = true;
    // Cleared before resuming, as the routine's next co_await writes its new wait here.
    leaf.promise().wait = {};
    leaf.resume();
    while (leaf.done() && leaf != root && !routines_[i].stopped) {
      Routine::Handle parent = root;
      while (parent.promise().child != leaf) parent = parent.promise().child;
      // Cleared before the parent runs, since it may at once await another routine and set child
      // again.
      parent.promise().child = {};
      parent.resume();  // continues after its co_await; the awaited routine is released there
      leaf = parent;
    }
    RoutineEntry& e = routines_[i];
    e.running = false;
    if (e.stopped || root.done()) {
      e.stopped = true;
      root.destroy();
      e.root = {};
    }
  }
  std::erase_if(routines_, [this](const RoutineEntry& e) {
    if (!(e.stopped && !e.running)) return false;
    // The count drops only here, so it also covers stopped entries not yet erased.
    auto mine = routinesOf_.find(e.owner);
    if (mine != routinesOf_.end() && --mine->second == 0) routinesOf_.erase(mine);
    return true;
  });
}

}  // namespace eng
