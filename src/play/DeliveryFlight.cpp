/*
 * Flies the ball from the bowler's hand past bat, stumps and keeper, and then onward after a shot.
 * launch() works out arrival times, heights and flags in advance, from the same kind of formulas
 * that step() later follows frame by frame. Position and height are computed from the current
 * segment's origin and time, and a bounce opens a new segment. Call advanceClocks() after each
 * step(); stepAfterShot() moves its own clock. startPosition, releaseHeight and keeperCatchTime
 * must be set before launch().
 */
#include "play/DeliveryFlight.h"

#include <cmath>

namespace {
float distance(engine::Vec2 a, engine::Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
}  // namespace

bool DeliveryFlight::launch(float speed, float turnAngle, const FlightSetup& s)
{
    afterShotUpdate = false;
    segmentTime = segmentDistance = 0.0f;
    segmentOrigin = startPosition;
    segmentStartHeight = ballHeight = releaseHeight;
    turn = turnAngle;

    engine::Vec2 p = s.pitchPoint;
    // atan gives -90 to 90 degrees; adding about half a turn to a negative angle keeps the heading
    // towards larger y. A pitch point 10 left and 100 up gives -1.47, then 1.67.
    direction = std::atan((segmentOrigin.y - p.y) / (segmentOrigin.x - p.x));
    if (direction < 0.0f)
        direction += 3.14f;

    velocity.x = speed;
    float dP = distance(p, segmentOrigin);
    float tP = dP / speed;
    timeToReachPitch = tP;
    velocity.y = speed * std::sin(0.08726646f);
    // Solved so that the drop at tP equals the release height, which puts the ball at height 5,
    // the lowest it may go, just as it reaches the pitch point.
    gravity = 2.0f * (velocity.y * tP - ballHeight) / (tP * tP);

    swingWidth = 15.0f;
    // With these two values the sideways offset is 15 halfway to the pitch point and back to 0 on
    // reaching it.
    swingAcceleration = (15.0f + 15.0f) / (tP * tP * 0.25f);
    swingVelocity = std::sqrt(2.0f * swingAcceleration * 15.0f);
    heightSign = 1;

    float yB = s.batsmanLineY;
    float dB = (yB - startPosition.y) / std::sin(direction);
    float tB = dB / speed;
    timeToReachBatsman = tB;
    elapsedTime = 0.0f;

    // The rebound keeps 0.46 of the landing speed, the same rule step() applies at the bounce;
    // change both together.
    float E = (velocity.y + std::fabs(gravity) * tP) * 0.46f;
    auto afterBounce = [&](float u) { return E * u - gravity * 0.5f * u * u + 5.0f; };
    auto beforeBounce = [&](float t) {
        return releaseHeight + 5.0f - (velocity.y * t - gravity * 0.5f * t * t);
    };
    float hB;
    if (tB >= tP)
    {
        hB = afterBounce(tB - tP);
        isTossBall = false;
    }
    else
    {
        hB = beforeBounce(tB);
        isTossBall = true;
    }

    float x;
    float ts;
    // A ball that pitches first travels two legs, the second bent by turn, and its swing restarts
    // at the bounce.
    if (p.y < yB)
    {
        x = segmentOrigin.x + std::cos(direction) * dP + (dB - dP) * std::cos(direction + turn);
        ts = tB - tP;
    }
    else
    {
        x = segmentOrigin.x + std::cos(direction) * dB;
        ts = tB;
    }
    x -= swingVelocity * ts - swingAcceleration * 0.5f * ts * ts;
    perfectBallPosition = engine::Vec2(x, hB);
    isAnimationPlayed = false;

    float yW = s.wicketLineY;
    float xW = startPosition.x + (yW - startPosition.y) / std::tan(direction);
    float dW = distance(startPosition, engine::Vec2(xW, yW));
    float tW = dW / speed;
    timeToReachWicket = tW;
    // A full toss reaches the stumps before it pitches: judge it on the flight
    // before the bounce, not on the bounce that never happened.
    float hW = tW < tP ? beforeBounce(tW) : afterBounce(tW - tP);
    float xT = segmentOrigin.x + std::cos(direction) * dW;
    stumpsHeight = hW;
    stumpsX = xT;
    canHitWicket =
        hW < 50.0f && xT > s.windowWidth * 0.5f - 20.0f && xT < s.windowWidth * 0.5f + 20.0f;

    float yK = s.keeperLineY;
    keeperX = p.x + (yK - p.y) / std::tan(direction + turn);
    timeToReachKeeper = timeToReachPoint(engine::Vec2(keeperX, yK));
    keeperMoveTime = timeToReachKeeper - tP;
    keeperEnableTime = timeToReachKeeper - keeperCatchTime;
    isKeeperEnabled = false;

    // Linear in the speed: 400 becomes 70, 500 becomes 115 and 600 becomes 160.
    lastballSpeed = (speed - 400.0f) * 90.0f / 200.0f + 70.0f;
    return canHitWicket;
}

float DeliveryFlight::timeToReachPoint(engine::Vec2 point) const
{
    return distance(startPosition, point) / velocity.x;
}

FlightStep DeliveryFlight::step(float perfectFrameTime)
{
    FlightStep out;
    segmentDistance += velocity.x * 0.016f;
    float t = segmentTime;
    engine::Vec2 pos(segmentOrigin.x + segmentDistance * std::cos(direction) -
                         (swingVelocity * t - swingAcceleration * 0.5f * t * t),
                     segmentOrigin.y + segmentDistance * std::sin(direction));
    ballHeight = segmentStartHeight + 5.0f -
                 static_cast<float>(heightSign) * (velocity.y * t - gravity * 0.5f * t * t);
    groundPosition = pos;
    if (ballHeight < 5.0f)
    {
        // From here on the height is counted up from the ground instead of down from the release.
        heightSign = -1;
        ballHeight = 5.0f;
        segmentStartHeight = 0.0f;
        velocity.y = (velocity.y + std::fabs(gravity) * t) * 0.46f;
        segmentTime = 0.0f;
        direction += turn;
        segmentOrigin = pos;
        segmentDistance = 0.0f;
        out.bounced = true;
    }
    // Fires once, perfectFrameTime ahead of arrival: with arrival at 0.8 and a lead of 0.3 it
    // comes at the first step from 0.5 on.
    if (elapsedTime >= timeToReachBatsman - perfectFrameTime && !isAnimationPlayed)
    {
        isAnimationPlayed = true;
        out.animationMoment = true;
    }
    if (elapsedTime > keeperEnableTime && !isKeeperEnabled)
    {
        isKeeperEnabled = true;
        out.keeperStart = true;
    }
    out.position = pos;
    return out;
}

void DeliveryFlight::advanceClocks()
{
    segmentTime += 0.016f;
    elapsedTime += 0.016f;
}

void DeliveryFlight::startAfterShot(float speed, float elevationDegrees)
{
    afterShotUpdate = true;
    // Three quarters of a turn, straight towards smaller y.
    direction = 4.712389f;
    float e = elevationDegrees * 0.017453292f;
    velocity = engine::Vec2(std::cos(e) * speed, std::sin(e) * speed);
    segmentOrigin = groundPosition;
    segmentDistance = segmentTime = 0.0f;
    segmentStartHeight = ballHeight;
    gravity = 480.0f;
}

bool DeliveryFlight::stepAfterShot()
{
    segmentDistance += velocity.x * 0.016f;
    engine::Vec2 pos(segmentOrigin.x + segmentDistance * std::cos(direction),
                     segmentOrigin.y + segmentDistance * std::sin(direction));
    float t = segmentTime;
    ballHeight = segmentStartHeight + 5.0f - static_cast<float>(heightSign) * velocity.y * t -
                 gravity * 0.5f * t * t;
    groundPosition = pos;
    if (ballHeight < 5.0f)
    {
        heightSign = -1;
        ballHeight = 5.0f;
        segmentStartHeight = 0.0f;
        velocity.y = (velocity.y - gravity * t) * 0.46f;
        segmentTime = 0.0f;
        segmentOrigin = pos;
        segmentDistance = 0.0f;
        // Only ground contact slows the ball here, by a hundredth each time: from 100 it takes 69
        // contacts to fall below 50 and stop.
        velocity.x -= velocity.x * 0.01f;
    }
    bool stopped = velocity.x < 50.0f;
    if (stopped)
        afterShotUpdate = false;
    segmentTime += 0.016f;
    return stopped;
}
