#pragma once
// The daily check-in popup: 35 gifts shown a week of seven days at a time. Gifts are taken in
// order, one per calendar day; the record keeps the count and the date of the last one.
#include <string>
#include <vector>

#include "platform/calendar.h"
#include "platform/reflect.h"
#include "services/pop_up.h"

namespace eng {
class Animator;
class Image;
class Text;
}  // namespace eng
class CheckIn;

class CheckIn_ButtonDay : public eng::Component {
 public:
  eng::Ref<eng::Animator> m_animator;
  eng::Ref<CheckIn> m_CheckIn;
  eng::Ref<eng::Button> buButton;
  eng::Ref<eng::Text> txtTitle, txtNumber;
  eng::Ref<eng::Image> imaIcon;
  eng::Ref<eng::GameObject> objTick;
  int iIndex = 0;

  // Lays the button out for gift `iIndex`: title, icon, amount, tick and the next gift's pulse.
  void Init();
  void GetGift();

  void Awake() override;
  void Reflect(eng::Fields& f) override;
};

class CheckIn : public PopUp {
 public:
  std::vector<eng::Ref<eng::Button>> LIST_BUTTON_WEEK;
  std::vector<eng::Ref<CheckIn_ButtonDay>> LIST_BUTTON_DAY;
  int iIndexOfWeek = 1;
  int iIndexOfDay = 0;
  int iNumberOfGiftsReceived = 0;
  eng::Ref<eng::Text> txtTextResuft;
  int iCurrentDayOfYear = 0;
  int iCurrentYear = 0;

  // Whether a gift is due today: a later year, or a later day of the same year.
  bool CheckToShowCheckInPopup();
  void ButtonWeek(int _index);
  void ShowRedNote();
  // Whether the stored record may take a gift today (its last one was taken on an earlier day).
  static bool GiftDueToday();
  static eng::CalendarDate GetToday() { return eng::Calendar::Today(); }
  void GetGiftCheckIn(int _indexOfGift);
  void ShowTextAnimation(const std::string& _text);

  void Start() override;
  void OnEnable() override;
  void Reflect(eng::Fields& f) override;

 private:
  bool Due(eng::CalendarDate today) const;
};
