#include "core/config/tip_manager.h"

#include "platform/random.h"

std::string TipManager::GetTips(int _index) const {
  if (LIST_TIPS.empty()) return {};
  if (_index < 0) _index = 0;
  // With 15 tips, index 20 becomes 14 and -3 becomes 0.
  if (_index >= iTotal()) _index = iTotal() - 1;
  return LIST_TIPS[static_cast<size_t>(_index)];
}

std::string TipManager::GetRandomTips() const {
  const int i = GetRandomTipIndex();
  return i < 0 ? std::string() : LIST_TIPS[static_cast<size_t>(i)];
}

int TipManager::GetRandomTipIndex() const { return LIST_TIPS.empty() ? -1 : eng::Random::Range(0, iTotal()); }

void TipManager::Reflect(eng::Fields& f) {
  f.Field("LIST_TIPS", LIST_TIPS);
  f.Check(LIST_TIPS.size() >= 15, "LIST_TIPS", "at least fifteen tips");
  for (auto& t : LIST_TIPS) f.Check(!t.empty(), "LIST_TIPS", "tips that are not empty");
}
