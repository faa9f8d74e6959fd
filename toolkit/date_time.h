// Date and time as the toolkit writes them (U.S. country setting): the
// medium date "Dec 30, 26" and the time "10:05am" / "12:00pm". The title
// line shows both; the run log's header uses them too.
#pragma once

#include <string>

#include "dos/clock.h"

namespace fvx::tk {

std::string format_date_medium(const dos::LocalTime& t);
std::string format_time_hm(const dos::LocalTime& t);

}  // namespace fvx::tk
