#pragma once
// The flight of one delivery as plain geometry: a position on the ground plus a
// simulated height, swinging sideways, pitching exactly at the pitch point,
// bouncing with damping and turning, with the times at which it reaches the
// batsman's line, the stumps and the keeper. The BowlingBall node draws it and
// acts on the events each step reports. Everything advances by 0.016 s a step.
#include "engine/Types.h"

// The scene facts a launch needs, in screen points.
struct FlightSetup
{
    float windowWidth = 1280.0f;
    float windowHeight = 720.0f;
    engine::Vec2 pitchPoint;
    float batsmanLineY = 0.0f;  // H/2 + the batsman's figure y
    float wicketLineY = 0.0f;   // H/2 + the ground's wicket position
    float keeperLineY = 0.0f;   // H/2 + keeper figure y - half its height
};

// What one step asks the ball's node to do.
struct FlightStep
{
    engine::Vec2 position;
    bool bounced = false;
    bool animationMoment = false;  // start the batsman's shot animation now
    bool keeperStart = false;      // start the keeper's take now
};

struct DeliveryFlight
{
    // The launch; returns whether the delivery hits the stumps.
    bool launch(float speed, float turnAngle, const FlightSetup& setup);
    // One flight step (ground position, height, bounce, the timed moments).
    FlightStep step(float perfectFrameTime);
    // The after-shot roll back down the pitch.
    void startAfterShot(float speed, float elevationDegrees);
    // One after-shot step; true when the ball has slowed below 50.
    bool stepAfterShot();
    float timeToReachPoint(engine::Vec2 point) const;
    void advanceClocks();

    bool afterShotUpdate = false;
    bool canHitWicket = false;
    bool isAnimationPlayed = false;
    bool isKeeperEnabled = false;
    bool isTossBall = false;
    float ballHeight = 5.0f;
    float segmentTime = 0.0f;
    float direction = 0.0f;
    float segmentDistance = 0.0f;
    float segmentStartHeight = 150.0f;
    float releaseHeight = 150.0f;
    float gravity = 450.0f;
    float keeperX = 0.0f;
    float turn = 0.628f;
    float keeperEnableTime = 0.0f;
    float timeToReachKeeper = 0.0f;
    float elapsedTime = 0.0f;
    engine::Vec2 startPosition;
    engine::Vec2 segmentOrigin;
    engine::Vec2 groundPosition;
    engine::Vec2 velocity;
    int heightSign = 1;
    float timeToReachBatsman = 0.0f;
    float timeToReachWicket = 0.0f;
    float timeToReachPitch = 0.0f;
    float swingWidth = 0.0f;
    float swingVelocity = 0.0f;
    float swingAcceleration = 0.0f;
    engine::Vec2 perfectBallPosition;  // x at the batsman's line, y = the HEIGHT there
    float stumpsHeight = 0.0f;         // height at the stumps' line (for tests)
    float stumpsX = 0.0f;
    float lastballSpeed = 100.0f;
    float keeperMoveTime = 0.0f;
    float keeperCatchTime = 0.25f;
};
