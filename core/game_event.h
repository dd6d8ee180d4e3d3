#pragma once
// An event: an ordered list of subscriptions, each a handler bound to its receiving object.
// Posting calls every handler once, in subscription order, synchronously. A handler
// subscribed twice runs twice; unsubscribing removes the most recent registration of that
// handler on that receiver, and does nothing when there is none. A receiver that is an engine
// object and has been destroyed without unsubscribing is skipped rather than called.
//
// A post calls the list as it was when the post began, without copying it: what is subscribed
// during a post waits for the next one, and what is unsubscribed during a post is only marked
// (it still runs in the posts already under way) and swept out when the last post ends.
//
// Each receiver's live subscriptions are indexed, so unsubscribing costs the same however many
// others are subscribed (a crowd of enemies each leaving as it dies); a removed entry stays as
// a hole that no later post calls until enough holes gather to close them, order kept.
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/object.h"

template <class... Args>
class GameEvent {
 public:
  template <class R>
  void Subscribe(R* receiver, void (R::*handler)(Args...)) {
    Entry e;
    e.receiver = receiver;
    e.key = KeyOf(handler);
    if constexpr (std::is_base_of_v<eng::Object, R>) e.life = receiver->LifeToken();
    e.weak = std::is_base_of_v<eng::Object, R>;
    e.thunk = &Thunk<R>;
    byReceiver_[e.receiver].push_back(subs_.size());
    subs_.push_back(std::move(e));
    ++live_;
  }

  template <class R>
  void Unsubscribe(R* receiver, void (R::*handler)(Args...)) {
    auto it = byReceiver_.find(static_cast<const void*>(receiver));
    if (it == byReceiver_.end()) return;
    const Key key = KeyOf(handler);
    std::vector<size_t>& mine = it->second;  // live entries only, in subscription order
    for (size_t j = mine.size(); j-- > 0;)
      if (subs_[mine[j]].key == key) {
        const size_t i = mine[j];
        mine.erase(mine.begin() + static_cast<long>(j));
        Remove(i);
        return;
      }
  }

  void Post(Args... args) {
    if (live_ == 0) return;
    const size_t n = subs_.size();
    const uint64_t began = ++clock_;
    ++posting_;
    for (size_t i = 0; i < n; ++i) {
      // Handlers may grow the list while we call: read the entry afresh, call from a copy.
      const Entry& e = subs_[i];
      if (e.removedAt != 0 && e.removedAt < began) continue;  // gone before this post began
      if (e.weak && e.life.expired()) continue;
      const void* receiver = e.receiver;
      Key key = e.key;
      Call thunk = e.thunk;
      thunk(receiver, key, args...);
    }
    if (--posting_ == 0) SweepWhenHoley();
  }

  size_t count() const { return live_; }
  void Clear() {
    for (Entry& e : subs_)
      if (e.removedAt == 0) {
        e.removedAt = ++clock_;
        ++swept_;
      }
    live_ = 0;
    byReceiver_.clear();
    if (posting_ == 0) SweepWhenHoley();
  }

 private:
  // A pointer to member is at most two words on the compilers we build with.
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  using Call = void (*)(const void*, const Key&, Args...);
  template <class M>
  static Key KeyOf(M m) {
    static_assert(sizeof(M) <= sizeof(Key));
    Key k{};
    std::memcpy(k.data(), &m, sizeof(M));
    return k;
  }
  template <class R>
  static void Thunk(const void* receiver, const Key& key, Args... a) {
    void (R::*handler)(Args...);
    std::memcpy(&handler, key.data(), sizeof(handler));
    (static_cast<R*>(const_cast<void*>(receiver))->*handler)(a...);
  }
  struct Entry {
    const void* receiver = nullptr;
    Key key{};
    std::weak_ptr<const bool> life;
    bool weak = false;
    Call thunk = nullptr;
    uint64_t removedAt = 0;  // the clock when unsubscribed; 0 while subscribed
  };
  // Posts that begin later skip the entry; posts under way still call it.
  void Remove(size_t i) {
    --live_;
    subs_[i].removedAt = ++clock_;
    ++swept_;
    if (posting_ == 0) SweepWhenHoley();
  }
  void SweepWhenHoley() {
    if (swept_ == 0 || (live_ != 0 && swept_ * 2 <= subs_.size())) return;
    std::erase_if(subs_, [](const Entry& e) { return e.removedAt != 0; });
    swept_ = 0;
    for (auto& [receiver, mine] : byReceiver_) mine.clear();
    for (size_t i = 0; i < subs_.size(); ++i) byReceiver_[subs_[i].receiver].push_back(i);
    std::erase_if(byReceiver_, [](const auto& r) { return r.second.empty(); });
  }
  std::vector<Entry> subs_;
  std::unordered_map<const void*, std::vector<size_t>> byReceiver_;
  size_t live_ = 0;
  size_t swept_ = 0;  // holes in subs_
  int posting_ = 0;
  uint64_t clock_ = 0;
};
