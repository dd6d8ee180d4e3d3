#pragma once
// The indexed list from which every configuration holder derives. Entries keep their authored
// order; a derived holder adds a lookup by its key that returns the first matching entry.
// Entries are returned as pointers into the list: they stay valid as long as the list is not
// resized (tables are read once at start-up and never grow during play).
#include <vector>

#include "platform/reflect.h"

template <class T>
class TheGeneric {
 public:
  std::vector<T> MY_LIST;

  // The entry at `_index`, or nullptr when `_index` is negative or not below the count.
  T* Get(int _index) {
    if (_index < 0 || _index >= Count()) return nullptr;
    return &MY_LIST[static_cast<size_t>(_index)];
  }
  const T* Get(int _index) const { return const_cast<TheGeneric*>(this)->Get(_index); }

  // Replaces the entry at `_index`; when `_index` is outside the list, appends instead.
  void Set(T _value, int _index) {
    if (_index < 0 || _index >= Count()) MY_LIST.push_back(std::move(_value));
    else MY_LIST[static_cast<size_t>(_index)] = std::move(_value);
  }

  int Count() const { return static_cast<int>(MY_LIST.size()); }

  void Reflect(eng::Fields& f) { f.Field("MY_LIST", MY_LIST); }

 protected:
  // The first entry whose key (read by `keyOf`) equals `key`, or nullptr.
  template <class K, class KeyOf>
  T* FindFirst(const K& key, KeyOf keyOf) {
    for (auto& e : MY_LIST)
      if (keyOf(e) == key) return &e;
    return nullptr;
  }
};
