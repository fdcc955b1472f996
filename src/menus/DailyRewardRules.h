#pragma once
// The daily bonus, kept apart from its panel: eight steps of a streak of
// consecutive days, judged on whole dates.
//
// The stored claim day holds the date of the last claim as days since
// 1 January 1970 (local calendar), so a claim is compared with a whole date: a
// new month never blocks the bonus, and the 1st after the 31st continues the
// streak only when the two days really follow each other. A stored value that
// cannot be such a date (0 = never claimed, or a day of the month 1..31 from an
// older record) counts as no earlier claim to continue.
#include <ctime>

namespace daily {
constexpr int kSteps = 8;
extern const int kBonusCoins[kSteps];  // 50, 100, 250, 500, 1000, 2500, 5000, 10000

// The smallest stored value taken for a date (1 February 1970): anything lower
// is 0 or a day of the month.
constexpr int kFirstDate = 31;

struct Claim
{
    bool granted = false;
    int stepIndex = -1;  // 0..7 when granted
    int coins = 0;
};

// The stored streak as the rules read it: 0..8, anything else is 0.
int storedStreak(int streak);

// What a claim on `today` grants, given the stored claim day and streak.
// After step 8 the streak starts again at step 1.
Claim decideClaim(int storedDay, int storedStreak, int today);

// The box of the step that is due for a stored streak: 0 for no streak, the
// next step after it, and box 0 again after step 8.
int markerBox(int storedStreak);

// A calendar date as days since 1 January 1970 (month 1..12, day 1..31).
int civilDate(int year, int month, int day);
// The local calendar date of a time, as days since 1 January 1970.
int localDate(std::time_t when);
int localToday();
}  // namespace daily
