#include "screens/check_in.h"

#include "core/the_data_manager.h"
#include "platform/anim/animator.h"
#include "platform/log.h"
#include "platform/templates.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/the_check_in_gift_manager.h"
#include "services/sfx.h"
#include "services/language_manager.h"

namespace {
constexpr int kDaysInWeek = 7;
constexpr int kWeeks = 5;
constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr eng::Color kGray{0.5f, 0.5f, 0.5f, 1};

ThePlayerData& Record() { return TheDataManager::THE_PLAYER_DATA; }

eng::GameObject* ChildAt(eng::GameObject* go, int i) {
  eng::Transform* t = go ? go->transform().GetChild(i) : nullptr;
  return t ? t->gameObject() : nullptr;
}
}  // namespace

void CheckIn_ButtonDay::Reflect(eng::Fields& f) {
  f.Field("m_CheckIn", m_CheckIn);
  f.Field("objTick", objTick);
  f.Field("iIndex", iIndex);
}

void CheckIn_ButtonDay::Awake() {
  buButton = GetComponent<eng::Button>();
  if (eng::Button* b = buButton.get()) b->AddListener([this] { GetGift(); });
}

// Lays the button out again whether or not the gift was given. After a success the popup's count
// has passed this index, so the tick appears and the pulse stops.
void CheckIn_ButtonDay::GetGift() {
  if (CheckIn* c = m_CheckIn.get()) c->GetGiftCheckIn(iIndex);
  Init();
}

void CheckIn_ButtonDay::Init() {
  m_animator = GetComponent<eng::Animator>();
  if (eng::Animator* a = m_animator.get()) a->SetEnabled(false);
  transform().SetLocalScale({1, 1, 1});
  buButton = GetComponent<eng::Button>();
  eng::GameObject* go = gameObject();
  if (eng::GameObject* c = ChildAt(go, 0)) txtTitle = c->GetComponent<eng::Text>();
  if (eng::GameObject* c = ChildAt(go, 1)) imaIcon = c->GetComponent<eng::Image>();
  if (eng::GameObject* c = ChildAt(go, 2)) txtNumber = c->GetComponent<eng::Text>();

  TheCheckInGiftManager* gifts = TheCheckInGiftManager::Instance.get();
  const GIFT_ELE* gift = gifts ? gifts->GetGift(static_cast<Gift>(iIndex)) : nullptr;
  ShowTranslated(txtTitle.get(), "check_in_day", {eng::Plain(std::to_string(iIndex + 1))});
  if (eng::Text* t = txtNumber.get()) t->text = gift ? std::to_string(gift->iValue) : std::string();
  if (eng::Image* i = imaIcon.get()) i->sprite = gift ? gift->sprIcon : std::string();

  const int count = m_CheckIn ? m_CheckIn->iNumberOfGiftsReceived : 0;
  eng::GameObject* tick = objTick.get();
  if (iIndex < count) {
    if (tick) tick->SetActive(true);
  } else if (iIndex == count) {
    if (tick) tick->SetActive(false);
    // The next gift swells only while it can be taken: not again on the day one was taken.
    if (eng::Animator* a = m_animator.get()) a->SetEnabled(CheckIn::GiftDueToday());
  } else {
    if (eng::Button* b = buButton.get())
      if (auto* im = b->GetComponent<eng::Image>()) im->color = kWhite;
    if (tick) tick->SetActive(false);
  }
}

void CheckIn::Reflect(eng::Fields& f) {
  PopUp::Reflect(f);
  f.Field("LIST_BUTTON_WEEK", LIST_BUTTON_WEEK);
  f.Field("LIST_BUTTON_DAY", LIST_BUTTON_DAY);
  f.Field("txtTextResuft", txtTextResuft);
  f.Check(LIST_BUTTON_WEEK.size() == kWeeks, "LIST_BUTTON_WEEK", "five week tabs");
  f.Check(LIST_BUTTON_DAY.size() == kDaysInWeek, "LIST_BUTTON_DAY", "seven day buttons");
}

void CheckIn::Start() {
  PopUp::Start();
  // Tabs are stored from 0 but ButtonWeek counts weeks from 1, hence the w + 1. Each listener
  // keeps its own copy of w.
  for (int w = 0; w < static_cast<int>(LIST_BUTTON_WEEK.size()); ++w)
    Bind(LIST_BUTTON_WEEK[static_cast<size_t>(w)], [this, w] { ButtonWeek(w + 1); });
}

// Day numbers are compared only within one year, so day 1 of a new year is due after day 365 of
// the old one. The same day, or a clock set back to an earlier date, is not due.
bool CheckIn::Due(eng::CalendarDate today) const {
  if (today.year > iCurrentYear) return true;
  return today.year == iCurrentYear && today.dayOfYear > iCurrentDayOfYear;
}

bool CheckIn::GiftDueToday() {
  const ThePlayerData& rec = Record();
  const eng::CalendarDate today = GetToday();
  return today.year > rec.iCurrentYear || (today.year == rec.iCurrentYear && today.dayOfYear > rec.iCurrentDayOfYear);
}

bool CheckIn::CheckToShowCheckInPopup() {
  const ThePlayerData& rec = Record();
  iNumberOfGiftsReceived = rec.iNumberOfGiftsReceived;
  iCurrentYear = rec.iCurrentYear;
  iCurrentDayOfYear = rec.iCurrentDayOfYear;
  const eng::CalendarDate today = GetToday();
  eng::Log::Message("TIME HE THONG: " + std::to_string(today.year) + "/DayOfYear: " + std::to_string(today.dayOfYear));
  eng::Log::Message("CURRENT: " + std::to_string(iCurrentYear) + "/DayOfYear: " + std::to_string(iCurrentDayOfYear));
  return Due(today);
}

void CheckIn::OnEnable() {
  isShowing = true;
  iNumberOfGiftsReceived = Record().iNumberOfGiftsReceived;
  // Opens the week holding the next gift: a count of 9 gives 9 / 7 + 1 = week 2. A count of 35
  // gives week 6, which ButtonWeek ignores.
  ButtonWeek(iNumberOfGiftsReceived / kDaysInWeek + 1);
  ShowRedNote();
}

void CheckIn::ShowRedNote() {
  iNumberOfGiftsReceived = Record().iNumberOfGiftsReceived;
  // The "!" marks the week whose gift can be taken now; taken today, it waits for tomorrow.
  const int next = GiftDueToday() ? iNumberOfGiftsReceived / kDaysInWeek : -1;
  for (int w = 0; w < static_cast<int>(LIST_BUTTON_WEEK.size()); ++w)
    if (eng::Button* b = LIST_BUTTON_WEEK[static_cast<size_t>(w)].get())
      if (eng::GameObject* note = ChildAt(b->gameObject(), 1)) note->SetActive(w == next);
}

void CheckIn::ButtonWeek(int _index) {
  if (_index < 1 || _index > kWeeks) return;  // past the last gift there is no week to show
  PlaySfx(SFX::ui_click_next);
  iIndexOfWeek = _index;
  for (int j = 0; j < static_cast<int>(LIST_BUTTON_DAY.size()); ++j)
    if (CheckIn_ButtonDay* d = LIST_BUTTON_DAY[static_cast<size_t>(j)].get()) {
      // The owner and index must be set before Init, which reads both. In week 2 the third button
      // (j = 2) becomes gift 7 * 1 + 2 = 9, labelled "DAY 10".
      d->m_CheckIn = this;
      d->iIndex = kDaysInWeek * (_index - 1) + j;
      d->Init();
    }
  for (int w = 0; w < static_cast<int>(LIST_BUTTON_WEEK.size()); ++w)
    if (eng::Button* b = LIST_BUTTON_WEEK[static_cast<size_t>(w)].get())
      if (auto* im = b->GetComponent<eng::Image>()) im->color = w == _index - 1 ? kWhite : kGray;
}

void CheckIn::GetGiftCheckIn(int _indexOfGift) {
  ThePlayerData& rec = Record();
  iCurrentYear = rec.iCurrentYear;
  iCurrentDayOfYear = rec.iCurrentDayOfYear;
  eng::Log::Message("_indexOfGift - iNumberOfGiftsReceived: " + std::to_string(_indexOfGift) + "/" +
                    std::to_string(iNumberOfGiftsReceived));
  if (_indexOfGift != iNumberOfGiftsReceived) {
    PlaySfx(SFX::ui_can_not);
    eng::Log::Message("Chưa dến ngày!");
    return;
  }
  const eng::CalendarDate today = GetToday();
  if (!Due(today)) return;  // today's gift was already taken
  PlaySfx(SFX::ui_coin);
  rec.iNumberOfGiftsReceived = iNumberOfGiftsReceived;
  rec.iCurrentYear = today.year;
  rec.iCurrentDayOfYear = today.dayOfYear;
  TheDataManager* dm = TheDataManager::Instance.get();
  if (dm) dm->SerialzerPlayerData();
  TheCheckInGiftManager* gifts = TheCheckInGiftManager::Instance.get();
  if (gifts) gifts->ReturnGift(static_cast<Gift>(_indexOfGift));
  ShowTextAnimation("+" + std::to_string(gifts ? gifts->GetGiftValue(static_cast<Gift>(_indexOfGift)) : 0));
  iNumberOfGiftsReceived += 1;
  ShowRedNote();
  for (auto& ref : LIST_BUTTON_DAY)
    if (CheckIn_ButtonDay* d = ref.get(); d && d->iIndex == iNumberOfGiftsReceived) d->Init();
}

void CheckIn::ShowTextAnimation(const std::string& _text) {
  eng::Text* t = txtTextResuft.get();
  if (!t) return;
  t->text = _text;
  // Switching off first makes the object become active anew even if the last message is still
  // showing; SetActive(true) alone would then change nothing.
  t->gameObject()->SetActive(false);
  t->gameObject()->SetActive(true);
}

KEL_REGISTER_COMPONENT(CheckIn);
KEL_REGISTER_COMPONENT(CheckIn_ButtonDay);
