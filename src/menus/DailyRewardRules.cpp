#include "menus/DailyRewardRules.h"

namespace daily {
const int kBonusCoins[kSteps] = {50, 100, 250, 500, 1000, 2500, 5000, 10000};

int storedStreak(int streak)
{
    return (streak >= 0 && streak <= kSteps) ? streak : 0;
}

Claim decideClaim(int storedDay, int streak, int today)
{
    streak = storedStreak(streak);
    const bool knownDate = storedDay >= kFirstDate && streak > 0;
    int step = 0;
    if (knownDate)
    {
        if (today <= storedDay)
            return {};  // today's step has been granted (or the clock went back)
        if (today == storedDay + 1)
            step = streak % kSteps;  // the streak goes on; after step 8 it starts again
    }
    Claim c;
    c.granted = true;
    c.stepIndex = step;
    c.coins = kBonusCoins[step];
    return c;
}

int markerBox(int streak)
{
    streak = storedStreak(streak);
    return streak % kSteps;
}

int civilDate(int y, int m, int d)
{
    // Days from the civil date (proleptic Gregorian calendar).
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int localDate(std::time_t when)
{
    std::tm local{};
    localtime_r(&when, &local);
    return civilDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int localToday()
{
    return localDate(std::time(nullptr));
}
}  // namespace daily
