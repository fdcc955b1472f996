/*
 * Turns two taps into a delivery and works out the numbers behind it. The ranges come from the
 * bowler's skill and type; the meter runs in fixed steps, with isSpeedFixed and isSpinSelected
 * deciding which of fill and needle moves. A ball goes through reset(), enable(), step() until
 * both taps are in, then setBowlingParameters(). The computer's delivery skips the meter and is
 * drawn straight from the ranges.
 */
#include "play/BowlingMeter.h"

#include <algorithm>

#include "engine/Random.h"

void BowlingRanges::updateBowlingFactors(float skill, int type)
{
    aiMinTurn = 0.0f;
    switch (type)
    {
        case 0:  // off-spin
            minBowlingSpeed = 400;
            maxBowlingSpeed = 400 + skill * 100 / 50;
            spinFactor = skill * 30 / 50;
            showLeftHalf = false;
            showRightHalf = true;
            needleMin = 0;
            needleMax = 50;
            break;
        case 1:  // leg-spin
            minBowlingSpeed = 400;
            maxBowlingSpeed = 400 + skill * 100 / 50;
            spinFactor = skill * 30 / 50;
            showLeftHalf = true;
            showRightHalf = false;
            needleMin = -50;
            needleMax = 0;
            break;
        case 2:
            minBowlingSpeed = 400;
            maxBowlingSpeed = 400 + skill * 100 / 50;
            spinFactor = skill * 30 / 50;
            break;
        case 3:  // pace
            minBowlingSpeed = 500;
            maxBowlingSpeed = 500 + skill * 100 / 50;
            spinFactor = skill * 20 / 50;
            showLeftHalf = showRightHalf = true;
            needleMin = -50;
            needleMax = 50;
            break;
        case 4:
            minBowlingSpeed = 450;
            maxBowlingSpeed = 450 + skill * 100 / 50;
            spinFactor = skill * 20 / 50;
            showLeftHalf = showRightHalf = true;
            needleMin = -50;
            needleMax = 50;
            break;
        default:
            return;
    }
    // The fastest twentieth of the range is the computer's no-ball band: off-spin with skill 50
    // gives 400 to 500, so the limit is 495.
    aiNoBallSpeed = minBowlingSpeed + (maxBowlingSpeed - minBowlingSpeed) * 0.95f;
}

void BowlingMeter::enable()
{
    isSpeedFixed = isSpinSelected = false;
    fillRate = needleRate = 100.0f;
}

void BowlingMeter::reset()
{
    bowlingSpinDirection = bowlingVelocity = -999.0f;
    needleAngle = needleMin;
    speedFill = 0.0f;
    isSpinSelected = false;
}

MeterTap BowlingMeter::step(bool online)
{
    MeterTap result = MeterTap::NOTHING;
    if (online)
    {
        // The counts are read before this step moves anything. From an empty fill the reversals
        // come at 90, 0, 90 and 0, so the automatic tap fixes an empty meter.
        if (needleReversals == 5)
            result = tap();
        if (fillReversals == 4)
        {
            MeterTap second = tap();
            if (second != MeterTap::NOTHING)
                result = second;
        }
    }
    if (!isSpeedFixed)
    {
        speedFill += fillRate * 0.016f;
        if (speedFill <= fillMin || speedFill >= fillMax)
        {
            fillRate = -fillRate;
            fillReversals += 1;
        }
        // Resting exactly on the limit lets the next step, 1.6 the other way, leave it, so one
        // turn is counted once.
        speedFill = std::clamp(speedFill, fillMin, fillMax);
    }
    if (isSpeedFixed && !isSpinSelected)
    {
        needleAngle += needleRate * 0.016f;
        if (needleAngle <= needleMin || needleAngle >= needleMax)
        {
            needleRate = -needleRate;
            needleReversals += 1;
        }
        needleAngle = std::clamp(needleAngle, needleMin, needleMax);
    }
    return result;
}

MeterTap BowlingMeter::tap()
{
    if (isSpeedFixed && !isSpinSelected)
    {
        needleRate = 0.0f;
        isSpinSelected = true;
        needleReversals = 0;
        return MeterTap::DELIVERY_SET;
    }
    if (!isSpeedFixed)
    {
        fillRate = 0.0f;
        fillReversals = 0;
        isSpeedFixed = true;
        return MeterTap::SPEED_FIXED;
    }
    return MeterTap::NOTHING;
}

bool BowlingMeter::setBowlingParameters(const BowlingRanges& ranges, bool online)
{
    bool noBall = speedFill > noBallThreshold && !online;
    // An empty fill gives the middle of the range and a full one the top: for 400 to 500, fill 0
    // bowls 450, 67.5 bowls 487.5 and 90 bowls 500.
    bowlingVelocity =
        (speedFill + 90.0f) / 180.0f * (ranges.maxBowlingSpeed - ranges.minBowlingSpeed) +
        ranges.minBowlingSpeed;
    // In radians, with the sign flipped: needle 50 and spinFactor 30 give -16.7 degrees, about
    // -0.29.
    bowlingSpinDirection = -(needleAngle * ranges.spinFactor / 90.0f * 0.017453292f);
    return noBall;
}

AiDelivery drawAiDelivery(const BowlingRanges& ranges, int bowlerType, bool online)
{
    AiDelivery d;
    d.speed = engine::random(ranges.minBowlingSpeed, ranges.maxBowlingSpeed);
    d.turn = engine::random(ranges.aiMinTurn, ranges.spinFactor) * 0.017453292f;
    if (bowlerType == 0)
        d.turn = -d.turn;
    d.noBall = d.speed > ranges.aiNoBallSpeed && !online;
    return d;
}
