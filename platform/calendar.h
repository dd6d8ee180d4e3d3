#pragma once
// The local calendar date. Tests and tools can pin it.
namespace eng {

struct CalendarDate {
  int year = 1970;
  int dayOfYear = 1;  // 1..366
};

class Calendar {
 public:
  static CalendarDate Today();
  static void SetOverride(CalendarDate d);
  static void ClearOverride();
};

}  // namespace eng
