/*
 * Gives the local date and time from the system clock, or from one pinned moment shared by the
 * whole process. Today is derived from Now, so pinning either a day or a moment governs both.
 */
#include "platform/calendar.h"

#include <ctime>
#include <optional>

namespace eng {
namespace {
std::optional<LocalTime>& Override() { static std::optional<LocalTime> o; return o; }

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int DaysIn(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}
int DayOfYear(const LocalTime& t) {
  int d = t.day;
  for (int m = 1; m < t.month; ++m) d += DaysIn(t.year, m);
  return d;
}
LocalTime MidnightOf(CalendarDate d) {
  LocalTime t{d.year, 1, d.dayOfYear};
  while (t.month < 12 && t.day > DaysIn(t.year, t.month)) t.day -= DaysIn(t.year, t.month++);
  return t;
}
}  // namespace

LocalTime Calendar::Now() {
  if (Override()) return *Override();
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}
CalendarDate Calendar::Today() {
  LocalTime t = Now();
  return {t.year, DayOfYear(t)};
}
void Calendar::SetOverride(CalendarDate d) { Override() = MidnightOf(d); }
void Calendar::SetNowOverride(LocalTime t) { Override() = t; }
void Calendar::ClearOverride() { Override().reset(); }

}  // namespace eng
