/*
 * Keeps one gift manager alive and gives out entries of the data manager's table. The table is
 * reached anew through LIST_GIFT at each call, so no copy can go stale, and single entries are
 * looked up by GetGift, which bounds the index. Shortly after Start the entries already received
 * are flagged from the count in the player record.
 */
#include "screens/the_check_in_gift_manager.h"

#include <string>

#include "core/saturating.h"
#include "core/the_data_manager.h"
#include "core/the_event_manager.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/time.h"

namespace {
constexpr float kInitDelaySeconds = 0.2f;
std::vector<GIFT_ELE> gNoTable;
}  // namespace

void TheCheckInGiftManager::Awake() {
  gameObject()->dontDestroyOnLoad = true;
  Instance.ClaimOrDestroy(this);
}
void TheCheckInGiftManager::OnDestroy() { Instance.Release(this); }

void TheCheckInGiftManager::Start() { StartCoroutine(InitLater()); }

eng::Routine TheCheckInGiftManager::InitLater() {
  co_await eng::WaitSeconds(kInitDelaySeconds);
  Init();
}

void TheCheckInGiftManager::Init() {
  std::vector<GIFT_ELE>& list = LIST_GIFT();
  const int taken = TheDataManager::THE_PLAYER_DATA.iNumberOfGiftsReceived;
  // With 3 gifts received entries 0 to 2 are flagged; a count beyond the table stops at its end.
  for (int i = 0; i < taken && i < static_cast<int>(list.size()); ++i) {
    list[static_cast<size_t>(i)].bReceied = true;
    eng::Log::Message("AAA: " + std::to_string(taken));
  }
}

std::vector<GIFT_ELE>& TheCheckInGiftManager::LIST_GIFT() {
  TheDataManager* dm = TheDataManager::Instance.get();
  if (!dm) {
    // Emptied each time, since callers get a reference they could have added to.
    gNoTable.clear();
    return gNoTable;
  }
  return dm->CHECK_IN_GIFT_TABLE.MY_LIST;
}

GIFT_ELE* TheCheckInGiftManager::GetGift(Gift _Gift) {
  std::vector<GIFT_ELE>& list = LIST_GIFT();
  // A negative value turns into a huge unsigned index, so the one comparison rejects both ends.
  const auto i = static_cast<size_t>(_Gift);
  return i < list.size() ? &list[i] : nullptr;
}

int TheCheckInGiftManager::GetGiftValue(Gift _gift) {
  const GIFT_ELE* g = GetGift(_gift);
  return g ? g->iValue : 0;
}

void TheCheckInGiftManager::ReturnGift(Gift _gift) {
  ThePlayerData& rec = TheDataManager::THE_PLAYER_DATA;
  if (const GIFT_ELE* g = GetGift(_gift)) {
    if (g->eKindOfGift == KIND_OF_GIFT::Gifl_Is_Skill) {
      rec.SetNumberOfSkill(g->eSkill, AddClamped(rec.GetNumberOfSkill(g->eSkill), g->iValue));
      eng::Log::Message("GIFT SKILL NOW!");
    } else if (g->eKindOfGift == KIND_OF_GIFT::Gift_Is_Gem) {
      rec.GEM(AddClamped(rec.GEM(), g->iValue));
      eng::Log::Message("GIFT GEM NOW!");
    }
  }
  rec.iNumberOfGiftsReceived += 1;
  // Saved once both the gift and the count are in the record, so they are stored together.
  if (TheDataManager* dm = TheDataManager::Instance.get()) dm->SerialzerPlayerData();
  TheEventManager::PostGameEvent_OnUpdateBoardInfo();
}

void TheCheckInGiftManager::SoftListGift() {
  std::vector<GIFT_ELE>& list = LIST_GIFT();
  for (size_t i = 0; i < list.size(); ++i) {
    GIFT_ELE& e = list[i];
    e.eGift = static_cast<Gift>(i);
    const GiftNameRule rule = GiftFromName(e.eGift);
    e.eKindOfGift = rule.kind;
    // A gift whose name gives no power-up keeps the eSkill it had.
    if (rule.skill != POWER_UP::Null) e.eSkill = rule.skill;
  }
  eng::Log::Message("DONE!");
}

KEL_REGISTER_COMPONENT(TheCheckInGiftManager);
