#pragma once
// The two scripted deliveries of the batting tutorial, as authored for a
// right-handed batsman, and where the tutorial's hints stand for either hand
// (a left-hander's picture is the right-hander's mirrored about the stumps'
// line). The pitch view and the batting controls mirror the delivery itself.

struct TutorialDelivery
{
    float throwX = 0.0f;  // offset from the window's centre line
    float throwY = 0.0f;  // screen height of the pitch point
    int shot = 0;         // the shot id the batsman plays
    float direction = 0.0f;
    float elevation = 0.0f;
    float velocity = 0.0f;
    int moveDirection = 0;  // -1 left, +1 right
};

// A scripted shot as a 3-vector: x the direction in degrees, y the elevation
// in degrees, z the velocity.
struct TutorialShotParams
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

constexpr int kTutorialDeliveries = 2;

// The scripted delivery `index` (0 or 1; others fall back to 0), as authored
// for a right-hander.
TutorialDelivery tutorialDelivery(int index);

// +1 for a right-handed batsman, -1 for a left-hander.
inline int tutorialHand(bool rightHanded)
{
    return rightHanded ? 1 : -1;
}

// The hand armature's movement: 0 and 1 for a right-hander, 6 and 7 mirrored.
int tutorialSwipeMovement(int index, bool rightHanded);
// Where the move hint's finger points, and whether it is drawn mirrored.
float tutorialFingerX(int index, bool rightHanded, float windowWidth);
float tutorialFingerScaleX(int index);
