#pragma once
// The fielding side's brain: at every hit it reads the field ball's planned
// landings and sends the nearest fielders after the ball, steps the chasers
// every frame, and keeps the sixteen preset placements.
#include <vector>

#include "engine/Types.h"
#include "fielding/FieldRules.h"

class Feilder;
class FieldBall;

class FeilderManager
{
public:
    static FeilderManager* getInstance();
    static void ReleaseMemory();

    // Chooses the chasers for the current path (called by FieldBall::playShot).
    void InitiateFeildSystem();
    // Per frame: steps the chasers once the ball's time reaches the start delay,
    // and sends the nearest fielder to a still ball that nobody chases.
    void UpdateFeildSystem();
    void resetFeildSystem();
    void DisbaleFeildSystem();
    void DisableNearestFeilders();
    // At the end of a match scene: forgets the chase and the scene's fielders.
    void ClenaUp();

    Feilder* getNeareastFeilder(const engine::Vec2& p);
    void getNeareastFeilders(const engine::Vec2& p, int extra, int index);
    bool canPlayerReachinTime(Feilder* fielder, int index);
    float timetoReachTarget(const engine::Vec2& from, int index);
    float gettime(float distance);
    void calculateDelayTime(float runTime, int index);
    float getDistance(const engine::Vec2& a, const engine::Vec2& b);
    void getFielderPositions(engine::Vec2 out[16][11]);
    float converTImetoFrames(float seconds);

    bool getIsActive() const { return isActive; }
    void setFieldBall(FieldBall* ball) { fieldBall = ball; }
    FieldBall* getFieldBall() const { return fieldBall; }
    // Index of a fielder in `fielders`, -1 when it is not there.
    int indexOf(const Feilder* fielder) const;

    // Set by the field ball before each choice; the ball owns the lists.
    const std::vector<engine::Vec2>* pathPoints = nullptr;
    const std::vector<float>* pathTimes = nullptr;
    // The nine fielders of the match scene, in creation order (not owned).
    std::vector<Feilder*> fielders;
    Feilder* mainFielder = nullptr;
    std::vector<Feilder*> chasers;
    // 16 sets of 11 points in mini-map pixels (y from the top): 0 keeper, 1 bowler,
    // 2..10 the nine fielders.
    engine::Vec2 placementTable[16][11];
    bool isActive = false;
    // Index in `fielders` of the nearest chaser of the last chase (-1 before any).
    int firstChaserIndex = -1;
    float startDelay = 0.0f;
    int extraChasers = 2;
    float timeMargin = 0.0f;

private:
    FeilderManager();
    std::vector<engine::Vec2> fielderPositions() const;
    void startChase(const fieldrules::ChasePlan& plan);
    void watchStillBall();

    FieldBall* fieldBall = nullptr;
};
