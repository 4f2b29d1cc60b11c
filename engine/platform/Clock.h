#pragma once
// The local calendar date, the only clock the game reads. Headless runs and
// tests fix it with setFixedDate.

#include <ctime>

namespace engine {

class Clock {
  public:
    // Local time broken into calendar fields (as localtime gives them).
    static std::tm localTime();
    static void setFixedDate(int year, int month, int day);
    static void clearFixedDate();
    static bool hasFixedDate();
};

}  // namespace engine
