#pragma once
// The battle tips shown by the tips screen and the ready popup.
#include <string>
#include <vector>

#include "platform/reflect.h"

class TipManager {
 public:
  std::vector<std::string> LIST_TIPS;

  int iTotal() const { return static_cast<int>(LIST_TIPS.size()); }
  // The tip at `_index`; an index at or beyond the end gives the last tip (empty when none).
  std::string GetTips(int _index) const;
  std::string GetRandomTips() const;
  // The position of a tip drawn at random (-1 when there is none).
  int GetRandomTipIndex() const;

  void Reflect(eng::Fields& f);
};
