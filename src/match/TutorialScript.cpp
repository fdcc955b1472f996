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

float tutorialThrowX(int index, bool rightHanded, float windowWidth)
{
    return windowWidth * 0.5f +
           static_cast<float>(tutorialHand(rightHanded)) * tutorialDelivery(index).throwX;
}

float tutorialShotDirection(int index, bool rightHanded)
{
    float d = tutorialDelivery(index).direction;
    if (rightHanded)
        return d;
    d = 180.0f - d;
    if (d < 0.0f)
        d += 360.0f;
    return d;
}

int tutorialSwipeMovement(int index, bool rightHanded)
{
    return clampIndex(index) + (rightHanded ? 0 : 6);
}

float tutorialFingerX(int index, bool rightHanded, float windowWidth)
{
    const float h = static_cast<float>(tutorialHand(rightHanded));
    return clampIndex(index) == 0 ? windowWidth / 2.0f - 288.0f * h
                                  : windowWidth / 2.0f + 288.0f * h;
}

float tutorialFingerScaleX(int index)
{
    return clampIndex(index) == 0 ? -1.0f : 1.0f;
}

int tutorialMoveDirection(int index, bool rightHanded)
{
    return tutorialDelivery(index).moveDirection * tutorialHand(rightHanded);
}
