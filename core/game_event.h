#pragma once
// An event: an ordered list of subscriptions, each a handler bound to its receiving object.
// Posting calls every handler once, in subscription order, synchronously. A handler
// subscribed twice runs twice; unsubscribing removes the most recent registration of that
// handler on that receiver, and does nothing when there is none. A receiver that is an engine
// object and has been destroyed without unsubscribing is skipped rather than called.
#include <cstring>
#include <functional>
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
    e.call = [receiver, handler](Args... a) { (receiver->*handler)(a...); };
    subs_.push_back(std::move(e));
  }

  template <class R>
  void Unsubscribe(R* receiver, void (R::*handler)(Args...)) {
    auto key = KeyOf(handler);
    for (size_t i = subs_.size(); i-- > 0;)
      if (subs_[i].receiver == receiver && subs_[i].key == key) {
        subs_.erase(subs_.begin() + static_cast<long>(i));
        return;
      }
  }

  void Post(Args... args) {
    if (subs_.empty()) return;
    // Handlers may subscribe or unsubscribe while we post: call the list as it was.
    auto list = subs_;
    for (auto& e : list) {
      if (e.weak && e.life.expired()) continue;
      e.call(args...);
    }
  }

  size_t count() const { return subs_.size(); }
  void Clear() { subs_.clear(); }

 private:
  using Key = std::vector<unsigned char>;
  template <class M>
  static Key KeyOf(M m) {
    Key k(sizeof(M));
    std::memcpy(k.data(), &m, sizeof(M));
    return k;
  }
  struct Entry {
    const void* receiver = nullptr;
    Key key;
    std::weak_ptr<const bool> life;
    bool weak = false;
    std::function<void(Args...)> call;
  };
  std::vector<Entry> subs_;
};
