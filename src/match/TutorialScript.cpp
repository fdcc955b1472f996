/*
 * Holds the tutorial's two deliveries and places its hints, treating an index out of range as 0.
 */
#include "match/TutorialScript.h"

namespace {
const TutorialDelivery kDeliveries[kTutorialDeliveries] = {
    {-40.0f, 480.0f, 2, 180.0f, 30.0f, 1200.0f, -1},
    {-15.0f, 560.0f, 3, 0.0f, 45.0f, 1300.0f, +1},
};

int clampIndex(int index)
{
    return (index >= 0 && index < kTutorialDeliveries) ? index : 0;
}
}  // namespace

TutorialDelivery tutorialDelivery(int index)
{
    return kDeliveries[clampIndex(index)];
}

int tutorialSwipeMovement(int index, bool rightHanded)
{
    // Delivery 1 gives 1 for a right-hander and 7 for a left-hander.
    return clampIndex(index) + (rightHanded ? 0 : 6);
}

float tutorialFingerX(int index, bool rightHanded, float windowWidth)
{
    // The sign swaps sides: in a window 1280 wide, delivery 0 gives 352 right-handed and 928
    // left-handed.
    const float h = static_cast<float>(tutorialHand(rightHanded));
    return clampIndex(index) == 0 ? windowWidth / 2.0f - 288.0f * h
                                  : windowWidth / 2.0f + 288.0f * h;
}

float tutorialFingerScaleX(int index)
{
    return clampIndex(index) == 0 ? -1.0f : 1.0f;
}
