#include "platform/calendar.h"

#include <ctime>
#include <optional>

namespace eng {
namespace {
std::optional<CalendarDate>& Override() { static std::optional<CalendarDate> o; return o; }
}  // namespace

CalendarDate Calendar::Today() {
  if (Override()) return *Override();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_yday + 1};
}
void Calendar::SetOverride(CalendarDate d) { Override() = d; }
void Calendar::ClearOverride() { Override().reset(); }

}  // namespace eng
