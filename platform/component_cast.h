#pragma once
// The cast of a component to a type it may have (GetComponent and its kin), without a
// dynamic_cast each time: a dynamic_cast that fails compares type names, and a search over a
// tree fails on nearly every component. Whether a component's own type is a T is worked out
// once per type, by a dynamic_cast, and kept in a small table per thread; the cast itself is
// then a static_cast (Component is a plain, non-virtual base of every component type).
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace eng {

template <class T, class C>
T* ComponentCast(C* c) {
  if (!c) return nullptr;
  if constexpr (!std::is_base_of_v<C, T> || std::is_same_v<C, T>) {
    return dynamic_cast<T*>(c);
  } else {
    constexpr int kSlots = 64;
    struct Table {
      const std::type_info* type[kSlots] = {};
      bool is[kSlots] = {};
    };
    static thread_local Table table;
    const std::type_info* own = &typeid(*c);
    const auto home = static_cast<int>((reinterpret_cast<std::uintptr_t>(own) >> 4) % kSlots);
    for (int probe = 0; probe < 8; ++probe) {
      const int i = (home + probe) % kSlots;
      if (table.type[i] == own) return table.is[i] ? static_cast<T*>(c) : nullptr;
      if (!table.type[i]) {
        T* t = dynamic_cast<T*>(c);
        table.type[i] = own;
        table.is[i] = t != nullptr;
        return t;
      }
    }
    return dynamic_cast<T*>(c);  // a crowded table: ask each time
  }
}

}  // namespace eng
