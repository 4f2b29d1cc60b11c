/*
 * Answers date queries from a pinned date while g_fixed is set, and from the system's local time
 * otherwise.
 */
#include "engine/platform/Clock.h"

namespace engine {
namespace {
bool g_fixed = false;
std::tm g_date{};
}  // namespace

std::tm Clock::localTime() {
    if (g_fixed) return g_date;
    std::time_t now = std::time(nullptr);
    std::tm out{};
    localtime_r(&now, &out);
    return out;
}

void Clock::setFixedDate(int year, int month, int day) {
    g_date = std::tm{};
    g_date.tm_year = year - 1900;
    g_date.tm_mon = month - 1;
    g_date.tm_mday = day;
    g_date.tm_hour = 12;
    std::tm copy = g_date;
    // Run on a copy because mktime may normalise other fields too; only the weekday and day of
    // year are taken back.
    std::mktime(&copy);  // fills the weekday fields
    g_date.tm_wday = copy.tm_wday;
    g_date.tm_yday = copy.tm_yday;
    g_fixed = true;
}

void Clock::clearFixedDate() {
    g_fixed = false;
}
bool Clock::hasFixedDate() {
    return g_fixed;
}

}  // namespace engine
