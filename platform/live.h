#pragma once
// One way to publish a live service: a component (or any Object) claims the holder when it
// wakes, and the holder reads as absent once that claimant is destroyed; there is nothing to
// undo by hand. A singleton's Awake is one line:
//     if (!Instance.ClaimOrDestroy(this)) return;
// and an interface that another layer reaches holds its implementer the same way:
//     static inline eng::Live<PopupRequests> Current;   ...   PopupRequests::Current.Claim(this);
#include <concepts>
#include <cstddef>
#include <memory>

#include "platform/object.h"

namespace eng {

template <class T>
class Live {
 public:
  // The first live claimant wins: false when another live object holds it already.
  template <class C>
    requires std::derived_from<C, Object> && std::convertible_to<C*, T*>
  bool Claim(C* self) {
    if (T* cur = get(); cur && cur != static_cast<T*>(self)) return false;
    life_ = self->LifeToken();
    ptr_ = self;
    return true;
  }
  // Claims, or destroys the claimant's object when another one holds the service.
  template <class C>
    requires std::derived_from<C, Component> && std::convertible_to<C*, T*>
  bool ClaimOrDestroy(C* self) {
    if (Claim(self)) return true;
    Destroy(self->gameObject());
    return false;
  }
  // Lets go early (before the claimant is destroyed); another claimant's hold is left alone.
  void Release(const T* self) {
    if (ptr_ != self) return;
    life_.reset();
    ptr_ = nullptr;
  }

  T* get() const { return life_.expired() ? nullptr : ptr_; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  std::weak_ptr<const bool> life_;
  T* ptr_ = nullptr;
};

}  // namespace eng
