/*
 * Turns the ball's planned path into a chase by some of the fielders. InitiateFeildSystem lets a
 * ChasePlanner pick the runners, the meeting point and the start delay, and startChase passes
 * these to the fielders' state objects. UpdateFeildSystem holds the chasers back until the ball's
 * clock reaches startDelay, then steps them. The chasers list is the shared state, and a fielder's
 * own step can shorten it. The ball, the fielders and both path lists have to be set before a
 * chase is planned; none of them is deleted here.
 */
#include "fielding/FeilderManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "fielding/Feilder.h"
#include "fielding/FeilderStates.h"
#include "fielding/FieldBall.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/FieldingHost.h"
#include "fielding/FieldingTypes.h"

namespace {
FeilderManager* instance = nullptr;
}  // namespace

FeilderManager* FeilderManager::getInstance()
{
    if (!instance)
        instance = new FeilderManager();
    return instance;
}

void FeilderManager::ReleaseMemory()
{
    // Pointers kept from getInstance dangle after this. The next getInstance builds a new manager
    // with no ball, path or fielders.
    delete instance;
    instance = nullptr;
}

FeilderManager::FeilderManager()
{
    for (int set = 0; set < fieldrules::PlacementTable::kSets; ++set)
        for (int e = 0; e < fieldrules::PlacementTable::kPoints; ++e)
            placementTable[set][e] = fieldrules::PlacementTable::point(set, e);
}

int FeilderManager::indexOf(const Feilder* fielder) const
{
    for (std::size_t k = 0; k < fielders.size(); ++k)
        if (fielders[k] == fielder)
            return static_cast<int>(k);
    return -1;
}

std::vector<engine::Vec2> FeilderManager::fielderPositions() const
{
    std::vector<engine::Vec2> out;
    out.reserve(fielders.size());
    // An empty slot gets a point far off the ground instead of being skipped, so an index the
    // planner returns is also an index into fielders.
    for (Feilder* f : fielders)
        out.push_back(f ? f->getFigurePosition() : engine::Vec2(1.0e7f, 1.0e7f));
    return out;
}

void FeilderManager::InitiateFeildSystem()
{
    // Set before the early returns: even when no chase can be planned, UpdateFeildSystem must keep
    // running so that watchStillBall can send somebody later.
    isActive = true;
    chasers.clear();
    if (!pathPoints || !pathTimes)
        return;
    fieldrules::ChasePlanner planner;
    planner.extraChasers = extraChasers;
    planner.timeMargin = timeMargin;
    const fieldrules::ChasePlan plan = planner.plan(fielderPositions(), *pathPoints, *pathTimes);
    if (plan.chasers.empty())
        return;
    startDelay = plan.startDelay;
    switch (plan.commentary)
    {
        case fieldrules::ChaseCommentary::CATCH:
            fieldBallHost().setCatchCommentary(plan.commentaryTime);
            break;
        case fieldrules::ChaseCommentary::FIELDING:
            fieldBallHost().setFieldingCommentary();
            break;
        case fieldrules::ChaseCommentary::FOUR:
            fieldBallHost().setFourCommentary(plan.landings);
            break;
        case fieldrules::ChaseCommentary::NONE:
            break;
    }
    startChase(plan);
}

// Appends to chasers without clearing it. The meeting point serves twice, as the end of the run
// and as the start of the throw towards the striker's wicket, so both facings are known before the
// run begins.
void FeilderManager::startChase(const fieldrules::ChasePlan& plan)
{
    const engine::Vec2 wicket = currentFieldGeometry().strikerWicket();
    bool first = true;
    for (int k : plan.chasers)
    {
        Feilder* f = fielders[static_cast<std::size_t>(k)];
        if (!f)
            continue;
        f->setRunDirection(Feilder::getDirection(f->getFigurePosition(), plan.point));
        f->setThrowDirection(Feilder::getDirection(plan.point, wicket));
        f->ChangeFeilderState(FEILDER_RUN);
        f->setFeilderTargetEvents(plan.point);
        f->setNextState(plan.catchIt ? FEILDER_CATCH : FEILDER_PICK);
        chasers.push_back(f);
        if (first)
        {
            // The first non-null fielder of the plan becomes the main one, the fielder that
            // FieldBall sets to idle on a boundary.
            firstChaserIndex = k;
            mainFielder = f;
            first = false;
        }
    }
}

void FeilderManager::UpdateFeildSystem()
{
    if (!isActive)
        return;
    // Comes before the delay test because it can start a chase itself, which is then stepped in
    // this same call.
    watchStillBall();
    if (chasers.empty() || !fieldBall || fieldBall->elapsedTime < startDelay)
        return;
    // A chaser's step may release the others or end the ball, which changes
    // the list: walk a copy and step only those still chasing.
    const std::vector<Feilder*> walk = chasers;
    for (Feilder* f : walk)
    {
        // With chasers A, B and C, a step of A that releases the others leaves only A in the list,
        // so B and C are skipped here although the copy still holds them.
        if (std::find(chasers.begin(), chasers.end(), f) == chasers.end())
            continue;
        f->update(fieldrules::kStep);
    }
}

void FeilderManager::watchStillBall()
{
    // The ball lies still in the field and nobody is on his way to it: the
    // nearest fielder goes to pick it up, so every ball ends.
    if (!fieldBall || !fieldBall->getIsResting() || !fieldBall->getIsFieldView())
        return;
    // Chasers that have gone idle don't count; one in another state is enough to leave the ball to
    // him.
    for (Feilder* f : chasers)
        if (f && f->getCurrentStateId() != FEILDER_IDLE)
            return;
    const engine::Vec2 ballPoint = fieldBall->getFieldPosition();
    // A ball beyond the rope is left to FieldBall's boundary judgement.
    if (currentFieldGeometry().isOutside(ballPoint))
        return;
    const int k = fieldrules::ChasePlanner::nearest(fielderPositions(), ballPoint);
    if (k < 0)
        return;
    engine::log("fielder %d sent to a still ball", k);
    fieldrules::ChasePlan plan;
    plan.point = ballPoint;
    plan.chasers = {k};
    plan.catchIt = false;
    for (Feilder* f : chasers)
        if (f && f != fielders[static_cast<std::size_t>(k)])
            f->ChangeFeilderState(FEILDER_IDLE);
    chasers.clear();
    // The clock of a resting ball stands still, so a later delay would never be reached. Setting
    // it to the present time lets the new chaser run at once.
    startDelay = fieldBall->elapsedTime;
    startChase(plan);
}

// Sends the fielders home but leaves chasers and isActive as they are, unlike DisbaleFeildSystem,
// which ends the chase.
void FeilderManager::resetFeildSystem()
{
    for (Feilder* f : fielders)
        if (f)
            f->ChangeFeilderState(FEILDER_HOME);
}

void FeilderManager::DisbaleFeildSystem()
{
    for (Feilder* f : fielders)
        if (f)
            f->ChangeFeilderState(FEILDER_IDLE);
    chasers.clear();
    isActive = false;
}

void FeilderManager::DisableNearestFeilders()
{
    if (chasers.size() < 2)
        return;
    // The others are copied out and the list is cut before their states change, so chasers already
    // holds just the first runner by then.
    const std::vector<Feilder*> others(chasers.begin() + 1, chasers.end());
    chasers.resize(1);
    for (Feilder* f : others)
        if (f)
            f->ChangeFeilderState(FEILDER_IDLE);
}

void FeilderManager::ClenaUp()
{
    // The match scene that owned the fielders is going: keep no pointer to them.
    chasers.clear();
    fielders.clear();
    mainFielder = nullptr;
    fieldBall = nullptr;
    pathPoints = nullptr;
    pathTimes = nullptr;
    isActive = false;
}

Feilder* FeilderManager::getNeareastFeilder(const engine::Vec2& p)
{
    const int k = fieldrules::ChasePlanner::nearest(fielderPositions(), p);
    return k < 0 ? nullptr : fielders[static_cast<std::size_t>(k)];
}

// Asks for extra + 1 fielders, so an extra of 2 means up to three. Index 0 makes them go for a
// catch, other values for a pick-up. startDelay keeps its earlier value.
void FeilderManager::getNeareastFeilders(const engine::Vec2& p, int extra, int index)
{
    fieldrules::ChasePlan plan;
    plan.point = p;
    plan.chasers = fieldrules::ChasePlanner::nearestSorted(fielderPositions(), p, extra + 1);
    plan.catchIt = index == 0;
    startChase(plan);
}

// Also sets startDelay when the answer is true. With a landing at 3.0 s, a margin of 0.2 and a run
// of 2.0 s, 2.8 >= 2.0 holds and the delay is 3.0 - 0.4 - 2.0 = 0.6 s. A run of 2.7 s still passes
// but gives -0.1, which means starting at once.
bool FeilderManager::canPlayerReachinTime(Feilder* fielder, int index)
{
    if (!fielder || !pathPoints || !pathTimes || index < 0 ||
        index >= static_cast<int>(std::min(pathPoints->size(), pathTimes->size())))
        return false;
    const float t = gettime(getDistance(fielder->getFigurePosition(), (*pathPoints)[index]));
    if ((*pathTimes)[index] - timeMargin >= t)
    {
        startDelay = (*pathTimes)[index] - 2.0f * timeMargin - t;
        return true;
    }
    return false;
}

float FeilderManager::timetoReachTarget(const engine::Vec2& from, int index)
{
    // A bad index gives 0, the same value as a fielder already standing on the point.
    if (!pathPoints || index < 0 || index >= static_cast<int>(pathPoints->size()))
        return 0.0f;
    return gettime(getDistance(from, (*pathPoints)[index]));
}

float FeilderManager::gettime(float distance)
{
    // The first fielder's run speed stands for the whole side; the constant is used only when he
    // or his run state is missing.
    float speed = fieldrules::RunMotion::kSpeed;
    if (!fielders.empty() && fielders[0] && fielders[0]->runState)
        speed = fielders[0]->runState->speed;
    return distance / speed;
}

// Uses the delay formula of canPlayerReachinTime for a known run time, without testing whether the
// point can be reached. A bad index leaves the old delay.
void FeilderManager::calculateDelayTime(float runTime, int index)
{
    if (!pathTimes || index < 0 || index >= static_cast<int>(pathTimes->size()))
        return;
    startDelay = (*pathTimes)[index] - 2.0f * timeMargin - runTime;
}

float FeilderManager::getDistance(const engine::Vec2& a, const engine::Vec2& b)
{
    return a.distance(b);
}

void FeilderManager::getFielderPositions(engine::Vec2 out[16][11])
{
    for (int set = 0; set < 16; ++set)
        for (int e = 0; e < 11; ++e) out[set][e] = placementTable[set][e];
}

float FeilderManager::converTImetoFrames(float seconds)
{
    // Rounds up so the steps cover the full time: 0.1 s at 0.016 s a step is 6.25, giving 7.
    return std::ceil(seconds / fieldrules::kStep);
}
