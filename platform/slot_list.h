#pragma once
// A list of components in the order they joined it, with constant-time removal: each component
// remembers its place (one of Component::Slot), a removed one leaves a hole, and Compact closes
// the holes, keeping the order. A pass that walks the list while callbacks add and remove
// entries sees every entry present when it began, and none removed since (they read null).
#include <cstddef>
#include <vector>

#include "platform/object.h"

namespace eng {

template <class T>
class SlotList {
 public:
  explicit SlotList(Component::Slot slot) : slot_(slot) {}

  void Add(T* c) {
    Place(c) = static_cast<int>(items_.size());
    items_.push_back(c);
  }
  // Nothing when the component is not in the list.
  void Remove(T* c) {
    int& at = Place(c);
    if (at < 0 || static_cast<size_t>(at) >= items_.size() || items_[static_cast<size_t>(at)] != c) return;
    items_[static_cast<size_t>(at)] = nullptr;
    at = -1;
    ++holes_;
  }
  bool Contains(const T* c) const {
    int at = static_cast<const Component*>(c)->slots_[slot_];
    return at >= 0 && static_cast<size_t>(at) < items_.size() && items_[static_cast<size_t>(at)] == c;
  }
  void Compact() {
    if (holes_ == 0) return;
    size_t j = 0;
    for (T* c : items_)
      if (c) {
        Place(c) = static_cast<int>(j);
        items_[j++] = c;
      }
    items_.resize(j);
    holes_ = 0;
  }
  // Removes the first n entries (the rest move up, in order).
  void DropFront(size_t n) {
    for (size_t i = 0; i < n && i < items_.size(); ++i)
      if (items_[i]) Remove(items_[i]);
    Compact();
  }
  void Clear() {
    for (T* c : items_)
      if (c) Place(c) = -1;
    items_.clear();
    holes_ = 0;
  }

  size_t size() const { return items_.size(); }  // holes included
  size_t holes() const { return holes_; }
  // Closes the holes once they are a quarter of the list: a pass skips a hole for the price of
  // reading a pointer, where closing them writes every entry's place, which in a crowd of
  // thousands where a few leave each frame is most of a frame.
  void CompactWhenHoley() {
    if (holes_ * 4 > items_.size()) Compact();
  }
  T* operator[](size_t i) const { return items_[i]; }
  // The entries without holes (compacting first).
  const std::vector<T*>& Items() {
    Compact();
    return items_;
  }

 private:
  int& Place(T* c) { return static_cast<Component*>(c)->slots_[slot_]; }

  std::vector<T*> items_;
  size_t holes_ = 0;
  Component::Slot slot_;
};

}  // namespace eng
