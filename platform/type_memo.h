#pragma once
// A value worked out once per concrete type and kept in a small open-addressed table: a type's
// std::type_info is one object in a program, so its address is the key. Each use keeps its own
// memo (one per thread where it is static thread_local); a memo with every slot taken works the
// value out each time.
#include <cstdint>
#include <typeinfo>

namespace eng {

template <class V, int kSlots>
class TypeMemo {
 public:
  template <class Compute>
  V Get(const std::type_info& type, Compute&& compute) {
    const std::type_info* own = &type;
    const auto home = static_cast<int>((reinterpret_cast<std::uintptr_t>(own) >> 4) % kSlots);
    for (int probe = 0; probe < kSlots; ++probe) {
      const int i = (home + probe) % kSlots;
      if (type_[i] == own) return value_[i];
      if (!type_[i]) {
        value_[i] = compute();
        type_[i] = own;
        return value_[i];
      }
    }
    return compute();
  }

 private:
  const std::type_info* type_[kSlots] = {};
  V value_[kSlots] = {};
};

}  // namespace eng
