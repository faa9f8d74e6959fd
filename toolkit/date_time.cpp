// Medium date and hours:minutes time texts.
#include "toolkit/date_time.h"

#include <cstdio>

namespace fvx::tk {

namespace {

constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string format_date_medium(const dos::LocalTime& t) {
  const char* month = (t.month >= 1 && t.month <= 12) ? MONTHS[t.month - 1] : "???";
  char out[24];
  std::snprintf(out, sizeof out, "%s %d, %02d", month, t.day, ((t.year % 100) + 100) % 100);
  return out;
}

std::string format_time_hm(const dos::LocalTime& t) {
  int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
  char out[16];
  std::snprintf(out, sizeof out, "%d:%02d%s", hour12, t.minute, t.hour < 12 ? "am" : "pm");
  return out;
}

}  // namespace fvx::tk
