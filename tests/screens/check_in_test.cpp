// The daily check-in on the real title screen and popup: a gift is due on a later day or year,
// gifts are taken in order once a day, the calendar opens on the week of the next gift with
// its red note, and what was taken is in the saved record after a restart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/popup_kind.h"
#include "platform/anim/animator.h"
#include "platform/calendar.h"
#include "screens/check_in.h"
#include "screens/main_code_menu.h"
#include "screens/the_check_in_gift_manager.h"
#include "services/the_popup_manager.h"
#include "tests/screens/progression_world.h"

namespace {

// Drives the check-in calendar by pressing its real buttons under a faked date, then compares the
// player record, the sounds and what the panel shows. A test usually sets the number of gifts
// taken and the date of the last one, opens the title screen, and presses a day. Those three
// record fields together decide whether the calendar appears and which day is next. Day buttons
// are numbered 1 to 7 within the week on display, so the same button stands for day 1 in week one
// and day 8 in week two.
const std::string kPanel = "ThePopupManager/PopupCanvas/CheckIn/Panel/";
std::string Day(int j) { return kPanel + "Days/Day " + std::to_string(j); }
std::string Week(int w) { return kPanel + "Week " + std::to_string(w); }

struct CheckInTest : ProgressionTest {
  void SetUp() override {
    eng::Calendar::SetOverride({2026, 100});
    ProgressionTest::SetUp();
  }
  void TearDown() override {
    ProgressionTest::TearDown();
    eng::Calendar::ClearOverride();
  }
  ThePopupManager* pm() { return ThePopupManager::Instance.get(); }
  CheckIn& popup() { return *dynamic_cast<CheckIn*>(ThePopupManager::Instance->Get(POP_UP::CheckIn)); }
  // Opens the title screen and waits for its check for a due gift; true when the calendar shows.
  bool OpenMenu() {
    ThePopupManager::Instance->HideAllPopup();
    EXPECT_TRUE(w->Open("Menu", [this] {
      eng::GameObject* go = w->h->Find("MainCode_Menu");
      auto* menu = go ? go->GetComponent<MainCode_Menu>() : nullptr;
      return menu && menu->bCheckInChecked;
    })) << "the title screen checks for a due gift";
    w->h->Step(1);  // a shown popup binds its buttons as it starts, on the frame after
    w->Sounds();
    return popup().isShowing;
  }
  bool Pulsing(int j) {
    eng::GameObject* go = w->h->Find(Day(j));
    auto* a = go ? go->GetComponent<eng::Animator>() : nullptr;
    return a && a->enabled();
  }
  void Stored(int count, int year, int day) {
    w->record().iNumberOfGiftsReceived = count;
    w->record().iCurrentYear = year;
    w->record().iCurrentDayOfYear = day;
  }
};

TEST_F(CheckInTest, AFreshRecordIsOfferedDayOneWhichIsTakenOnceADay) {
  ASSERT_TRUE(OpenMenu()) << "a fresh record is always due";
  EXPECT_EQ(popup().iIndexOfWeek, 1);
  EXPECT_TRUE(Pulsing(1));
  EXPECT_FALSE(Pulsing(2));
  EXPECT_FALSE(Shown(Day(1) + "/Tick"));
  EXPECT_EQ(w->TextAt(Day(1) + "/Title"), "DAY 1");

  const GIFT_ELE& first = *TheCheckInGiftManager::Instance->GetGift(Gift::Gift_BoomFromSkySkill_2_1);
  const int stock = w->record().GetNumberOfSkill(first.eSkill);
  ASSERT_TRUE(w->h->PressButton(Day(1)));
  EXPECT_EQ(w->record().iNumberOfGiftsReceived, 1);
  EXPECT_EQ(w->record().iCurrentYear, 2026);
  EXPECT_EQ(w->record().iCurrentDayOfYear, 100);
  EXPECT_EQ(w->record().GetNumberOfSkill(first.eSkill), stock + first.iValue);
  EXPECT_TRUE(Shown(Day(1) + "/Tick"));
  EXPECT_EQ(w->TextAt(kPanel + "Result"), "+" + std::to_string(first.iValue));
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_coin"});

  // Taken: the week's "!" goes, and the next day does not swell before it is due.
  EXPECT_FALSE(Shown(Week(1) + "/RedNote"));
  EXPECT_FALSE(Pulsing(2));
  EXPECT_FALSE(Pulsing(1));
  ASSERT_TRUE(w->h->PressButton(Day(2))) << "day 2 is next, but not before tomorrow";
  EXPECT_EQ(w->record().iNumberOfGiftsReceived, 1);
  EXPECT_TRUE(w->Sounds().empty()) << "today's gift taken: pressing the next day does nothing";

  EXPECT_FALSE(OpenMenu()) << "the same day offers nothing";

  pm()->Show(POP_UP::CheckIn);  // opened again the same day, from the map's button
  w->h->Step(1);
  EXPECT_FALSE(Shown(Week(1) + "/RedNote")) << "nothing to take today";
  EXPECT_FALSE(Pulsing(2));
  pm()->HideAllPopup();

  eng::Calendar::SetOverride({2026, 101});
  ASSERT_TRUE(OpenMenu()) << "the next day";
  EXPECT_TRUE(Shown(Week(1) + "/RedNote"));
  EXPECT_TRUE(Pulsing(2));
  EXPECT_FALSE(Pulsing(1));
  EXPECT_TRUE(Shown(Day(1) + "/Tick"));
}

TEST_F(CheckInTest, AGiftIsDueOnALaterDayOrALaterYearOnly) {
  struct Case {
    int year, day;
    eng::CalendarDate today;
    bool due;
  };
  // The year is compared first, and the day counts only within the same year. So 2025/365 is due
  // on 2026/1 although 1 is less than 365, while 2027/1 is not due on 2026/300 although 300 is
  // greater than 1. A stored date ahead of today is never due.
  for (const Case& c : {Case{0, 0, {2026, 100}, true}, Case{2026, 100, {2026, 100}, false},
                        Case{2026, 100, {2026, 101}, true}, Case{2025, 365, {2026, 1}, true},
                        Case{2026, 120, {2026, 100}, false}, Case{2027, 1, {2026, 300}, false}}) {
    Stored(3, c.year, c.day);
    eng::Calendar::SetOverride(c.today);
    EXPECT_EQ(popup().CheckToShowCheckInPopup(), c.due)
        << "stored " << c.year << "/" << c.day << ", today " << c.today.year << "/" << c.today.dayOfYear;
  }
  Stored(3, 2025, 365);
  eng::Calendar::SetOverride({2026, 1});
  EXPECT_TRUE(OpenMenu()) << "the first day of a new year";
}

TEST_F(CheckInTest, AfterAWeekOfGiftsTheCalendarOpensOnWeekTwoWithItsRedNote) {
  // Seven taken makes gift 8 the next, which is the first day of week two; the stored day 99 is
  // before today's 100, so it is due.
  Stored(7, 2026, 99);
  ASSERT_TRUE(OpenMenu());
  EXPECT_EQ(popup().iIndexOfWeek, 2);
  EXPECT_EQ(w->TextAt(Day(1) + "/Title"), "DAY 8");
  EXPECT_TRUE(Pulsing(1));
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(Shown(Week(t) + "/RedNote"), t == 2) << "tab " << t;
  EXPECT_EQ(w->ImageAt(Week(2))->color, (eng::Color{1, 1, 1, 1}));
  EXPECT_EQ(w->ImageAt(Week(1))->color, (eng::Color{0.5f, 0.5f, 0.5f, 1}));

  // Switching tabs refills the same seven day buttons, so button 7 now reads DAY 7 rather than DAY
  // 14, and is ticked as already taken.
  ASSERT_TRUE(w->h->PressButton(Week(1)));
  EXPECT_EQ(w->TextAt(Day(7) + "/Title"), "DAY 7");
  EXPECT_TRUE(Shown(Day(7) + "/Tick"));
}

TEST_F(CheckInTest, AWrongDayPlaysOnlyTheRefusal) {
  // With two taken, day 3 is next and due today, so pressing day 5 fails on order alone, not on
  // the date.
  Stored(2, 2026, 99);
  ASSERT_TRUE(OpenMenu());
  const int gems = w->record().GEM();
  ASSERT_TRUE(w->h->PressButton(Day(5)));
  EXPECT_EQ(w->Sounds(), std::vector<std::string>{"ui_can_not"});
  EXPECT_EQ(w->record().iNumberOfGiftsReceived, 2);
  // The date must stay at 99: stamping today's date on a refused press would cost the player the
  // gift that is still due.
  EXPECT_EQ(w->record().iCurrentDayOfYear, 99);
  EXPECT_EQ(w->record().GEM(), gems);
  EXPECT_TRUE(Pulsing(3)) << "day 3 is still the next";
}

TEST_F(CheckInTest, GiftsTakenSurviveARestart) {
  Stored(1, 2026, 99);  // day 2 is a gem gift
  const int gems = w->record().GEM();
  // Copied by value because its amount is read again after the restart, when a reference into the
  // old gift manager might no longer hold.
  const GIFT_ELE gemGift = *TheCheckInGiftManager::Instance->GetGift(Gift::Gift_AddGem_20);
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(w->h->PressButton(Day(2)));
  // The second gift needs a new day, since taking day 2 stamped the record with day 100.
  eng::Calendar::SetOverride({2026, 101});
  const GIFT_ELE skillGift = *TheCheckInGiftManager::Instance->GetGift(Gift::Gift_FreezeSkill_2_1);
  const int stock = w->record().GetNumberOfSkill(skillGift.eSkill);
  ASSERT_TRUE(OpenMenu());
  ASSERT_TRUE(w->h->PressButton(Day(3)));

  // The changes so far were made in memory through the popup; after this restart the record must
  // show both gifts and the later date, 101.
  Boot();
  EXPECT_EQ(w->record().GEM(), gems + gemGift.iValue);
  EXPECT_EQ(w->record().GetNumberOfSkill(skillGift.eSkill), stock + skillGift.iValue);
  EXPECT_EQ(w->record().iNumberOfGiftsReceived, 3);
  EXPECT_EQ(w->record().iCurrentYear, 2026);
  EXPECT_EQ(w->record().iCurrentDayOfYear, 101);
}

TEST_F(CheckInTest, WithEveryGiftTakenTheTitleScreenNeverOffersTheCalendar) {
  // 35 is five weeks of seven days. The stored date is years old, so by date alone a gift would be
  // due; the full count is what keeps the calendar closed.
  Stored(35, 2020, 1);
  EXPECT_FALSE(OpenMenu());
}

}  // namespace
