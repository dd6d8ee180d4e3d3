#pragma once
// The cast of a component to a type it may have (GetComponent and its kin), without a
// dynamic_cast each time: a dynamic_cast that fails compares type names, and a search over a
// tree fails on nearly every component. Whether a component's own type is a T is worked out
// once per type, by a dynamic_cast, and kept in a small table per thread; the cast itself is
// then a static_cast (Component is a plain, non-virtual base of every component type).
#include <type_traits>
#include <typeinfo>

#include "platform/type_memo.h"

namespace eng {

template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  if constexpr (!std::is_base_of_v<C, T> || std::is_same_v<C, T>) {
    return dynamic_cast<T*>(c);
  } else {
    // Room for every kind of component a scene holds, so that none falls back to a
    // dynamic_cast at every call.
    static thread_local TypeMemo<bool, 256> isT;
    return isT.Get(typeid(*c), [c] { return dynamic_cast<T*>(c) != nullptr; }) ? static_cast<T*>(c) : nullptr;
  }
}

}  // namespace eng
