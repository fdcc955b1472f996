/*
 * Works out, for the batsman's hand, the box in which the computer's ball may pitch, then draws
 * one whole point from it.
 */
#include "match/PitchPointRange.h"

#include <cstdlib>

PitchPointRange aiPitchPointRange(engine::Size window, bool rightHander, engine::Size marker,
                                  float markerYMax)
{
    float W = window.width, H = window.height;
    PitchPointRange r;
    // Both boxes are 125 wide: in a window 1280 wide a right-hander gets 565 to 690, a left-hander
    // 590 to 715.
    r.xMin = static_cast<int>(rightHander ? W / 2 - 75 : W / 2 - 50);
    r.xMax = static_cast<int>(rightHander ? W / 2 + 50 : W / 2 + 75);
    r.yMin = static_cast<int>(H / 2 + 50 + marker.height / 2);
    r.yMax = static_cast<int>(markerYMax);
    return r;
}

namespace {
int drawIn(int lo, int hi)
{
    // A marker too big for the box leaves no range: never divide by it.
    if (hi - lo <= 0)
        return lo;
    // The upper bound is left out: 565 and 690 give 565 to 689.
    return lo + static_cast<int>(lrand48() % (hi - lo));
}
}  // namespace

engine::Vec2 drawAiPitchPoint(const PitchPointRange& range)
{
    int x = drawIn(range.xMin, range.xMax);
    int y = drawIn(range.yMin, range.yMax);
    return engine::Vec2(static_cast<float>(x), static_cast<float>(y));
}
