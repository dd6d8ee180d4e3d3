#pragma once
// The daily gift table for the whole run (it survives scene changes): entry i is the gift of
// day i + 1, read from the authored gift table; gives a gift to the player record.
#include <vector>

#include "core/config/check_in_gift.h"
#include "platform/live.h"
#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"

class TheCheckInGiftManager : public eng::Component {
 public:
  static inline eng::Live<TheCheckInGiftManager> Instance;

  // The gift table (empty while the tables are not loaded).
  std::vector<GIFT_ELE>& LIST_GIFT();
  // The entry of `_Gift`, or nullptr when the table has none at that index.
  GIFT_ELE* GetGift(Gift _Gift);
  int GetGiftValue(Gift _gift);
  // Gives the entry's gift to the player record, counts it and saves.
  void ReturnGift(Gift _gift);
  // A table tool: rewrites every entry's identity, kind and power-up from the member names.
  void SoftListGift();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Reflect(eng::Fields&) override {}

 private:
  eng::Routine InitLater();
  void Init();
};
