#pragma once
// The local calendar date and wall-clock time. Tests and tools can pin them.
namespace eng {

struct CalendarDate {
  int year = 1970;
  int dayOfYear = 1;  // 1..366
};

// A local moment to the second.
struct LocalTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..60
};

class Calendar {
 public:
  static CalendarDate Today();
  static LocalTime Now();
  // Pins the day; Now() is then that day's midnight.
  static void SetOverride(CalendarDate d);
  // Pins the moment; Today() is then its day.
  static void SetNowOverride(LocalTime t);
  static void ClearOverride();
};

}  // namespace eng
