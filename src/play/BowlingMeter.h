#pragma once
// The bowling meters as plain rules: a speed fill that rises and falls until the
// first tap, a spin needle that swings until the second, the delivery computed
// from both, and the ranges by the bowler's skill and type. The BowlingControls
// node draws it.

struct BowlingRanges
{
    float minBowlingSpeed = 400.0f;
    float maxBowlingSpeed = 500.0f;
    float aiNoBallSpeed = 500.0f;
    float spinFactor = 10.0f;
    float aiMinTurn = 0.0f;
    float needleMin = -50.0f;
    float needleMax = 50.0f;
    bool showLeftHalf = true;
    bool showRightHalf = true;

    // The ranges for a bowler of that skill and `BowlerType`; an unknown type
    // changes nothing.
    void updateBowlingFactors(float skill, int type);
};

// What a tap did.
enum class MeterTap {
    NOTHING,
    SPEED_FIXED,
    DELIVERY_SET,
};

struct BowlingMeter
{
    // Starts the fill moving (the pitch point was fixed).
    void enable();
    // The per-ball reset: unset, empty.
    void reset();
    // One 0.016 s step. Online the meters tap themselves after the fourth fill
    // and the fifth needle reversal; returns the taps that happened.
    MeterTap step(bool online);
    // One tap.
    MeterTap tap();
    // The delivery from the fixed fill and needle; true for a no-ball (never online).
    bool setBowlingParameters(const BowlingRanges& ranges, bool online);

    bool isSpeedFixed = false;
    bool isSpinSelected = false;
    float fillMin = 0.0f;
    float fillMax = 90.0f;
    float noBallThreshold = 67.5f;
    float bowlingVelocity = 0.0f;
    float bowlingSpinDirection = 0.0f;
    float speedFill = 0.0f;
    float fillRate = 100.0f;
    float needleAngle = 55.0f;
    float needleRate = 100.0f;
    float needleMin = -50.0f;
    float needleMax = 50.0f;
    int needleReversals = 0;
    int fillReversals = 0;
};

// The computer's delivery when the user bats.
struct AiDelivery
{
    float speed = 0.0f;
    float turn = 0.0f;  // radians
    bool noBall = false;
};

// Draws speed then turn with the engine's uniform reals, in that order. An
// off-spinner turns the ball his own way (negative), as the user's off-spin does.
AiDelivery drawAiDelivery(const BowlingRanges& ranges, int bowlerType, bool online);
