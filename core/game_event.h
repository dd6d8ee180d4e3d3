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
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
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
    subs_.push_back(std::move(e));
    ++live_;
  }

  template <class R>
  void Unsubscribe(R* receiver, void (R::*handler)(Args...)) {
    auto key = KeyOf(handler);
    for (size_t i = subs_.size(); i-- > 0;)
      if (subs_[i].removedAt == 0 && subs_[i].receiver == receiver && subs_[i].key == key) {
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
    if (--posting_ == 0 && swept_ != 0) Sweep();
  }

  size_t count() const { return live_; }
  void Clear() {
    for (size_t i = 0; i < subs_.size(); ++i)
      if (subs_[i].removedAt == 0) Remove(i);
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
    uint64_t removedAt = 0;  // the clock when unsubscribed during a post; 0 while subscribed
  };
  void Remove(size_t i) {
    --live_;
    if (posting_ == 0) {
      subs_.erase(subs_.begin() + static_cast<long>(i));
      return;
    }
    subs_[i].removedAt = ++clock_;
    ++swept_;
  }
  void Sweep() {
    std::erase_if(subs_, [](const Entry& e) { return e.removedAt != 0; });
    swept_ = 0;
  }
  std::vector<Entry> subs_;
  size_t live_ = 0;
  size_t swept_ = 0;
  int posting_ = 0;
  uint64_t clock_ = 0;
};
