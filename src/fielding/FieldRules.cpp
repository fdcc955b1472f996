/*
 * Works out what follows a struck ball in the field view: its path, the boundary call, the chase,
 * the throw, the batsmen's runs and the markers. BallPlan::plan fixes the whole path at the hit.
 * BoundaryJudge reads that plan step by step, and ChasePlanner takes its landing points and times
 * to pick a meeting point. RunMotion, ThrowFlight and MarkerGlide keep their own state, which
 * start() must set before step() is called. FieldGeometry supplies the rope and the stumps, and
 * kStep is the one clock, so positions computed from step counts do not build up timing error.
 */
#include "fielding/FieldRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fieldrules {

namespace {
// Replaces NaN and both infinities, because the std::max and std::clamp calls that follow would
// not reliably remove a NaN.
float finiteOr(float v, float fallback)
{
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

// ---- geometry --------------------------------------------------------------------

float FieldGeometry::ellipseValue(const engine::Vec2& p) const
{
    const engine::Vec2 c = centre();
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    // A sum of squared fractions of the half-axes: a point 410 across and 240 up from the centre
    // gives 0.25 + 0.25 = 0.5, well inside, and a point on the rope gives 1.
    return dx * dx / (kHalfAxisX * kHalfAxisX) + dy * dy / (kHalfAxisY * kHalfAxisY);
}

// ---- the struck ball ---------------------------------------------------------------

void BallPlan::plan(const FieldGeometry& geometry, float speed, float directionDeg,
                    float elevationDeg, float startHeight)
{
    // The same object can be planned again for the next ball, so all results of the previous plan
    // go first. The four vectors are filled together below and keep equal lengths.
    segments_.clear();
    points_.clear();
    times_.clear();
    bounceTimes_.clear();
    sixOnTheFull_ = false;
    endsOutside_ = false;

    speed = std::max(finiteOr(speed, 0.0f), 0.0f);
    direction_ = finiteOr(directionDeg, 0.0f) * kDegToRad;
    elevation_ = finiteOr(elevationDeg, 0.0f) * kDegToRad;
    startHeight = std::max(finiteOr(startHeight, 0.0f), 0.0f);
    unit_ = engine::Vec2(std::cos(direction_), std::sin(direction_));
    origin_ = geometry.strikerWicket();

    const float s = speed * 0.25f;
    float vx = s * std::cos(elevation_);
    float vy = s * std::sin(elevation_);
    // The friction lost at every landing never falls below the rolling minimum,
    // so a slow ball slows down to a stop and never speeds up.
    float friction = std::max(vx * 5.0f / 1000.0f, kMinFriction);
    // Only the first flight starts above the ground. Later flights start from zero, which is why
    // h0 is cleared at the end of the loop body.
    float h0 = std::max(startHeight * 0.25f - 2.5f, 0.0f);
    float distance = 0.0f;
    int step = 0;

    for (int i = 0; i < kMaxSegments; ++i)
    {
        // Solves h0 + vy * t - 60 * t * t = 0 for the later root, which is a downward pull of 120.
        // With vy = 50 and h0 = 0 the fall takes 100 / 120 = 0.833 s.
        const float disc = std::max(vy * vy + 240.0f * h0, 0.0f);
        const float fall = (vy + std::sqrt(disc)) / 120.0f;
        // A flight of at least one step; the first flight gets one more, so the
        // ball stands on its landing point at the step its time is reached.
        int n = static_cast<int>(std::ceil(std::clamp(fall / kStep, 0.0f, 1.0e6f)));
        // The 0.833 s flight is 52.08 steps, rounded up to 53, and as the first flight it lasts
        // 54. A ball with no upward speed left gives n = 0 and still gets one step, so endStep
        // strictly increases and the binary searches below stay valid.
        if (i == 0 || n == 0)
            n += 1;

        BallSegment seg;
        seg.steps = n;
        seg.groundSpeed = vx;
        seg.verticalSpeed = vy;
        seg.startHeight = i == 0 ? startHeight * 0.25f : 0.0f;
        seg.startDistance = distance;
        // The distance uses the whole step count, not the exact fall time, so the landing lies
        // where the stepped ball will be at endStep.
        distance = distance + vx * static_cast<float>(n) * kStep;
        step += n;
        seg.endStep = step;
        seg.endDistance = distance;
        seg.landing = origin_ + unit_ * distance;

        const float e = geometry.ellipseValue(seg.landing);
        if (i == 0 && e >= 1.0f)
            sixOnTheFull_ = true;

        segments_.push_back(seg);
        // This is the length of the one flight, while times_ holds the time since the hit.
        bounceTimes_.push_back(timeOfSteps(n));
        times_.push_back(timeOfSteps(step));
        points_.push_back(seg.landing);

        h0 = 0.0f;
        // Each bounce keeps 0.4 of the upward speed: 50 becomes 20, and the next flight lasts
        // 0.333 s, or 21 steps. The segment already stored keeps the speeds it was flown with.
        vy *= 0.4f;
        vx -= friction;
        friction = std::max(friction - 0.00005f, kMinFriction);
        // Goes on only while the ball still moves forward and has landed inside or on the rope. At
        // most one landing can therefore lie outside, and it is the last. The negated form also
        // ends the loop if a value is NaN.
        if (!(vx > 0.0f && e <= 1.0f))
        {
            endsOutside_ = e > 1.0f;
            break;
        }
    }
}

int BallPlan::segmentIndexAt(int step) const
{
    // Finds the first flight whose endStep is not below step, so a landing step belongs to the
    // flight that ends there. With landings at 54 and 75, step 54 gives index 0 and step 55 gives
    // index 1.
    auto it = std::lower_bound(segments_.begin(), segments_.end(), step,
                               [](const BallSegment& s, int v) { return s.endStep < v; });
    // Steps past the last landing map to the last flight. With no segments the result is -1, so
    // callers check for an empty plan before indexing.
    if (it == segments_.end())
        return static_cast<int>(segments_.size()) - 1;
    return static_cast<int>(it - segments_.begin());
}

int BallPlan::landingsBy(int step) const
{
    // The upper bound counts a landing on the very step it happens: with landings at 54 and 75,
    // step 53 gives 0, step 54 gives 1 and step 75 gives 2.
    auto it = std::upper_bound(segments_.begin(), segments_.end(), step,
                               [](int v, const BallSegment& s) { return v < s.endStep; });
    return static_cast<int>(it - segments_.begin());
}

float BallPlan::distanceAt(int step) const
{
    if (segments_.empty() || step <= 0)
        return 0.0f;
    if (step >= totalSteps())
        return segments_.back().endDistance;
    const BallSegment& seg = segments_[segmentIndexAt(step)];
    // Returns the stored value instead of recomputing it, so pointAt matches the planned landing
    // point without a rounding difference.
    if (step == seg.endStep)
        return seg.endDistance;
    // Steps flown within this flight: at step 60, in a flight of 21 steps ending at 75, k is 60 -
    // 54 = 6.
    const int k = step - (seg.endStep - seg.steps);
    return seg.startDistance + seg.groundSpeed * static_cast<float>(k) * kStep;
}

float BallPlan::heightAt(int step) const
{
    constexpr float kRest = 2.5f;
    if (segments_.empty() || step >= totalSteps())
        return kRest;
    const BallSegment& seg = segments_[segmentIndexAt(std::max(step, 0))];
    const int k = std::max(step, 0) - (seg.endStep - seg.steps);
    const float t = static_cast<float>(k) * kStep;
    // The factor 60 is half the pull of 120 used by plan(); the two must change together or the
    // ball will not come down at its planned landing.
    const float h = seg.startHeight + kRest + seg.verticalSpeed * t - 60.0f * t * t;
    // Flights are rounded up to whole steps, so the curve can dip below the resting height shortly
    // before the landing.
    return std::max(h, kRest);
}

BoundaryCall BoundaryJudge::step(const BallPlan& plan, const FieldGeometry& geometry, int step)
{
    // Once the rope is crossed, later steps report NONE, while call() keeps the decision. reset()
    // is needed before the next ball, or its crossing would go unreported.
    if (crossed_ || plan.segments().empty())
        return BoundaryCall::NONE;
    if (!geometry.isOutside(plan.pointAt(step)))
        return BoundaryCall::NONE;
    crossed_ = true;
    // Along its straight track a ball that is outside stays outside, so it
    // landed inside first exactly when its first landing point is inside.
    const bool landedInside = !geometry.isOutside(plan.pathPoints().front());
    call_ = landedInside ? BoundaryCall::FOUR : BoundaryCall::SIX;
    return call_;
}

// ---- fielders ---------------------------------------------------------------------

int fielderFacing(const engine::Vec2& from, const engine::Vec2& to)
{
    const engine::Vec2 d = to - from;
    const float len = d.length();
    // Written as a negated test so that a NaN length also takes the default facing instead of
    // reaching the divisions.
    if (!(len > 1.0e-4f))
        return 1;
    const float c = d.x / len;  // cosine of the move's angle
    const float s = d.y / len;  // sine
    // A cosine of 0.8 is about 37 degrees, so moves within that angle of the horizontal count as
    // sideways.
    if (c >= 0.8f)
        return 7;
    if (c <= -0.8f)
        return 0;
    // A cosine below 0.2 means within about 11.5 degrees of the vertical. What remains is
    // diagonal: a move of (3, 4) has cosine 0.6 and sine 0.8 and gives 6.
    if (std::fabs(c) < 0.2f)
        return s > 0.0f ? 2 : 1;
    if (c > 0.0f)
        return s >= 0.0f ? 6 : 5;
    return s >= 0.0f ? 3 : 4;
}

void RunMotion::start(const engine::Vec2& from, const engine::Vec2& target, float speed)
{
    start_ = from;
    position_ = from;
    target_ = target;
    // A zero, negative or NaN speed falls back to the default, which keeps the division for time_
    // valid.
    speed_ = speed > 0.0f ? speed : kSpeed;
    steps_ = 0;
    const engine::Vec2 d = target - from;
    const float len = d.length();
    if (len > 1.0e-3f)
    {
        unit_ = d / len;
        time_ = len / speed_;
    }
    else
    {
        unit_ = engine::Vec2();
        time_ = 0.0f;
    }
}

RunMotion::Result RunMotion::step(const FieldGeometry& geometry, bool* releaseOthers)
{
    if (releaseOthers)
        *releaseOthers = false;
    // The step never looks past the target, so a run to a point inside the
    // rope never stops at the edge.
    const float total = speed_ * time_;
    // Looks one step ahead of the position about to be set, so the fielder is halted before the
    // crossing and not after it.
    const engine::Vec2 next =
        start_ + unit_ * std::min(speed_ * (static_cast<float>(steps_ + 1) * kStep), total);
    // This test comes before the others and leaves steps_ alone, so a halted run gives the same
    // result on every further call and never releases the other chasers.
    if (geometry.isOutside(next))
        return Result::STOPPED_AT_EDGE;
    // Stays set on every later step, including the arrival. A run of 60 units at speed 60 takes 1
    // s and first sets it at 32 steps, 0.512 s. A run shorter than half a second sets it from the
    // first step.
    if (releaseOthers && elapsed() >= time_ - kReleaseOthersBefore)
        *releaseOthers = true;
    // On arrival the position is left at the last one set, less than a step from the target: in
    // the 1 s run that is 62 steps, or 59.52 of 60 units.
    if (elapsed() > time_)
        return Result::ARRIVED;
    position_ = start_ + unit_ * (speed_ * elapsed());
    ++steps_;
    return Result::MOVED;
}

std::pair<float, float> throwTimeAndApex(float x)
{
    // The line is not clamped at its two anchor points: a distance of 375 gives 1.525 s and 50,
    // while 0, also used for non-finite input, gives about 0.195 s and 15.9.
    x = finiteOr(x, 0.0f);
    const float time = (x - 100.0f) * (2.5f - 0.55f) / (650.0f - 100.0f) + 0.55f;
    const float apex = (x - 100.0f) * (75.0f - 25.0f) / (650.0f - 100.0f) + 25.0f;
    return {time, apex};
}

void ThrowFlight::start(const engine::Vec2& from, const FieldGeometry& geometry, float flightTime,
                        float apex)
{
    start_ = from;
    position_ = from;
    const engine::Vec2 w1 = geometry.strikerWicket();
    const engine::Vec2 w2 = geometry.bowlerWicket();
    strikerEnd_ = w1.distance(from) < w2.distance(from);
    target_ = strikerEnd_ ? w1 : w2;
    const engine::Vec2 d = target_ - from;
    const float len = d.length();
    direction_ = len > 0.0f ? std::atan2(d.y, d.x) : 0.0f;
    // atan2 returns negative angles for downward throws; adding a full turn keeps direction() from
    // 0 up to one turn.
    if (direction_ < 0.0f)
        direction_ += 2.0f * 3.14159265f;
    // A minimum of one step keeps the divisions below away from zero.
    const float t = flightTime > kStep ? flightTime : kStep;
    groundSpeed_ = len / t;
    // Chosen with verticalSpeed_ so that the rise is exactly apex at half the time and zero at the
    // end. For apex 50 and t = 2 both are 100: after 1 s the rise is 100 - 50 = 50, and after 2 s
    // it is 200 - 200 = 0.
    gravity_ = 8.0f * apex / (t * t);
    verticalSpeed_ = 4.0f * apex / t;
    distance_ = 0.0f;
    height_ = 5.0f;
    steps_ = 0;
}

bool ThrowFlight::step()
{
    distance_ += groundSpeed_ * kStep;
    position_ = start_ + engine::Vec2(std::cos(direction_), std::sin(direction_)) * distance_;
    const float t = static_cast<float>(steps_) * kStep;
    height_ = 5.0f + verticalSpeed_ * t - gravity_ * 0.5f * t * t;
    // The height starts at exactly 5, so the test has to be strict or the throw would end on its
    // first step. The apex must be positive: with zero the height never leaves 5 and the throw
    // never ends.
    if (height_ < 5.0f)
        return true;
    ++steps_;
    return false;
}

// ---- the chase ------------------------------------------------------------------------

int ChasePlanner::nearest(const std::vector<engine::Vec2>& fielders, const engine::Vec2& p)
{
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t k = 0; k < fielders.size(); ++k)
    {
        const float d = fielders[k].distance(p);
        // The "or equal" lets a later fielder replace an earlier one at the same distance;
        // nearestSorted must break ties the same way.
        if (d <= bestDistance)
        {
            bestDistance = d;
            best = static_cast<int>(k);
        }
    }
    return best;
}

std::vector<int> ChasePlanner::nearestSorted(const std::vector<engine::Vec2>& fielders,
                                             const engine::Vec2& p, int count)
{
    std::vector<std::pair<float, int>> order;
    order.reserve(fielders.size());
    for (std::size_t k = 0; k < fielders.size(); ++k)
        order.emplace_back(fielders[k].distance(p), static_cast<int>(k));
    // std::sort gives no order for equal elements, so the index decides, higher first. Distances
    // 50, 30, 30 with a count of 2 give indexes 2 and 1. This keeps the first chaser the same
    // fielder whose running time plan() tested.
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<int> out;
    for (const auto& entry : order)
    {
        // A count above the number of fielders returns them all, and zero or less returns none.
        if (static_cast<int>(out.size()) >= count)
            break;
        out.push_back(entry.second);
    }
    return out;
}

ChasePlan ChasePlanner::plan(const std::vector<engine::Vec2>& fielders,
                             const std::vector<engine::Vec2>& pathPoints,
                             const std::vector<float>& pathTimes) const
{
    ChasePlan out;
    // Uses only the landings that have both a point and a time. With none, or with no fielders,
    // the default plan is returned: no chasers and commentary NONE.
    const std::size_t n = std::min(pathPoints.size(), pathTimes.size());
    if (fielders.empty() || n == 0)
        return out;
    const int count = std::max(extraChasers, 0) + 1;
    for (std::size_t i = 0; i < n; ++i)
    {
        const int f = nearest(fielders, pathPoints[i]);
        const float t = fielders[f].distance(pathPoints[i]) / runSpeed;
        // Landings are tried in time order and the first one reachable wins. At speed 60 with no
        // margin, a fielder 90 away needs 1.5 s: a landing at 1 s is passed over, one at 2 s is
        // taken with a start delay of 0.5 s.
        if (pathTimes[i] - timeMargin >= t)
        {
            out.pathIndex = static_cast<int>(i);
            out.point = pathPoints[i];
            // The margin is taken off twice, so the nearest chaser is due two margins before the
            // ball. The test above took it off once, so the delay can go down to -timeMargin.
            out.startDelay = pathTimes[i] - 2.0f * timeMargin - t;
            out.chasers = nearestSorted(fielders, out.point, count);
            out.catchIt = i == 0;
            out.commentary = i == 0 ? ChaseCommentary::CATCH : ChaseCommentary::FIELDING;
            out.commentaryTime = pathTimes[0];
            return out;
        }
    }
    // No landing can be met in time, so the fielders run after the ball to its last one. That
    // point may lie beyond the rope, where RunMotion halts them at the edge.
    const std::size_t last = n - 1;
    const int f = nearest(fielders, pathPoints[last]);
    const float t = fielders[f].distance(pathPoints[last]) / runSpeed;
    out.pathIndex = -1;
    out.point = pathPoints[last];
    // The failed test means this is below -timeMargin; with a zero margin it is negative, and the
    // chase is already due at the hit.
    out.startDelay = pathTimes[last] - 2.0f * timeMargin - t;
    out.chasers = nearestSorted(fielders, out.point, count);
    out.catchIt = false;
    out.commentary = ChaseCommentary::FOUR;
    out.landings = static_cast<int>(n);
    return out;
}

// ---- running between the wickets --------------------------------------------------------

void RunningBetweenWickets::reset()
{
    // who_ is not touched, so the choice made with setWho lasts from ball to ball.
    safe_ = true;
    offset_ = 0.0f;
    direction_ = 1;
    runs_ = 0;
    target_ = 0;
    running_ = false;
    cancelled_ = false;
    fixed_ = false;
}

bool RunningBetweenWickets::run()
{
    if (fixed_)
        return false;
    // The direction is left alone: after a Cancel the runners keep going back, but the crease they
    // reach now counts.
    cancelled_ = false;
    safe_ = false;
    running_ = true;
    return true;
}

bool RunningBetweenWickets::cancel()
{
    if (fixed_)
        return false;
    bool turned = false;
    // Only the first Cancel turns the runners. A second one finds cancelled_ set and changes
    // nothing until run() or a crease clears it.
    if (running_ && !cancelled_)
    {
        direction_ = -direction_;
        turned = true;
    }
    if (running_)
        cancelled_ = true;
    return turned;
}

int RunningBetweenWickets::startComputer(float fieldTime, float r)
{
    const float total = finiteOr(fieldTime, 0.0f) + finiteOr(r, 0.0f);
    // One run takes 2 s, so half the available time is the number of runs, cut to a whole one: 4.3
    // + 0.5 = 4.8 s gives 2. The clamp comes before the cast because converting an out-of-range
    // float to int is undefined.
    target_ = static_cast<int>(std::clamp(total / 2.0f, -1000.0f, 1000.0f));
    if (target_ > 0 && !fixed_)
    {
        running_ = true;
        safe_ = false;
    }
    return target_;
}

void RunningBetweenWickets::fixRuns(int runs)
{
    // Replaces the runs counted so far instead of adding to them. Only reset() lifts the fixed
    // state.
    runs_ = runs;
    running_ = false;
    offset_ = 0.0f;
    direction_ = 1;
    cancelled_ = false;
    fixed_ = true;
}

RunningBetweenWickets::StepResult RunningBetweenWickets::step()
{
    StepResult out;
    if (!running_)
        return out;
    out.moved = true;
    // Moves 230 * 0.016 = 3.68 per step, so a full run takes about 125 steps.
    offset_ += kSpeed * kStep * static_cast<float>(direction_);
    const bool atFarCrease = offset_ > kCreaseDistance;
    const bool backHome = offset_ < 0.0f;
    if (atFarCrease || backHome)
    {
        // Both ends restart the strip from the left crease, so the next run goes forward again
        // even after a turned one.
        offset_ = 0.0f;
        direction_ = 1;
        out.reachedCrease = true;
        if (who_ != Who::COMPUTER)
        {
            running_ = false;
            safe_ = true;
            out.stopped = true;
        }
        // Either crease counts a run unless it was cancelled: after Run, Cancel,
        // Run the batsmen complete the run at the crease they came back to.
        if (!cancelled_)
        {
            ++runs_;
            out.runCounted = true;
        }
        cancelled_ = false;
    }
    // Checked after the count above, so the computer's runners stop on the crease that completes
    // the target. Runs rise by one at a time, so equality cannot be jumped over as long as they
    // start below the target.
    if (who_ == Who::COMPUTER && running_ && runs_ == target_)
    {
        safe_ = true;
        running_ = false;
        out.stopped = true;
    }
    return out;
}

// ---- placements -------------------------------------------------------------------------

const float PlacementTable::kTable[kSets][kPoints][2] = {
    {{202, 147},
     {205, 259},
     {170, 140},
     {94, 80},
     {111, 167},
     {89, 203},
     {99, 264},
     {148, 327},
     {319, 241},
     {316, 188},
     {314, 91}},  // set 0
    {{200, 149},
     {200, 300},
     {95, 85},
     {93, 145},
     {32, 229},
     {97, 260},
     {142, 317},
     {251, 313},
     {282, 255},
     {330, 153},
     {285, 63}},  // set 1
    {{200, 149},
     {200, 300},
     {136, 115},
     {23, 153},
     {68, 210},
     {85, 253},
     {120, 318},
     {271, 350},
     {270, 238},
     {327, 141},
     {293, 70}},  // set 2
    {{200, 149},
     {200, 300},
     {127, 113},
     {87, 145},
     {75, 204},
     {92, 262},
     {99, 351},
     {241, 366},
     {333, 301},
     {358, 157},
     {259, 111}},  // set 3
    {{200, 149},
     {200, 300},
     {127, 105},
     {87, 148},
     {75, 204},
     {92, 262},
     {152, 325},
     {264, 365},
     {345, 292},
     {363, 176},
     {285, 60}},  // set 4
    {{200, 149},
     {200, 300},
     {104, 80},
     {46, 114},
     {28, 184},
     {99, 254},
     {126, 307},
     {268, 297},
     {290, 244},
     {350, 155},
     {253, 111}},  // set 5
    {{200, 149},
     {200, 300},
     {78, 88},
     {83, 177},
     {37, 244},
     {123, 214},
     {123, 360},
     {290, 362},
     {290, 251},
     {284, 170},
     {280, 72}},  // set 6
    {{200, 149},
     {200, 300},
     {62, 105},
     {96, 205},
     {150, 296},
     {268, 291},
     {291, 133},
     {248, 143},
     {300, 76},
     {235, 134},
     {221, 124}},  // set 7
    {{200, 149},
     {200, 300},
     {120, 57},
     {106, 160},
     {145, 296},
     {270, 290},
     {376, 252},
     {257, 203},
     {298, 146},
     {243, 140},
     {225, 131}},  // set 8
    {{200, 149},
     {200, 300},
     {110, 70},
     {100, 163},
     {51, 301},
     {273, 285},
     {257, 210},
     {314, 212},
     {302, 146},
     {228, 132},
     {142, 290}},  // set 9
    {{200, 149},
     {200, 300},
     {141, 104},
     {96, 167},
     {99, 241},
     {92, 355},
     {300, 358},
     {307, 240},
     {314, 178},
     {284, 129},
     {219, 140}},  // set 10
    {{200, 149},
     {200, 300},
     {107, 70},
     {101, 162},
     {106, 243},
     {102, 356},
     {296, 358},
     {369, 285},
     {314, 216},
     {307, 159},
     {271, 57}},  // set 11
    {{200, 149},
     {200, 300},
     {120, 60},
     {35, 152},
     {105, 248},
     {123, 368},
     {280, 284},
     {370, 288},
     {315, 179},
     {350, 132},
     {258, 100}},  // set 12
    {{200, 149},
     {200, 300},
     {152, 109},
     {64, 108},
     {50, 306},
     {148, 303},
     {300, 364},
     {311, 234},
     {312, 179},
     {350, 128},
     {248, 140}},  // set 13
    {{200, 149},
     {200, 300},
     {155, 101},
     {25, 150},
     {104, 253},
     {105, 359},
     {300, 360},
     {304, 241},
     {386, 199},
     {295, 132},
     {235, 136}},  // set 14
    {{200, 149},
     {200, 300},
     {110, 72},
     {19, 174},
     {129, 207},
     {58, 313},
     {141, 381},
     {283, 280},
     {318, 219},
     {305, 158},
     {254, 103}},  // set 15
};

engine::Vec2 PlacementTable::toFieldView(const engine::Vec2& mapPoint, const engine::Size& mapSize,
                                         const engine::Size& window)
{
    // A picture without a valid size would divide by zero, so the window's centre is returned
    // instead.
    if (!(mapSize.width > 0.0f) || !(mapSize.height > 0.0f))
        return {window.width * 0.5f, window.height * 0.5f};
    // Stretches the picture over twice the rope's half-axes, 1640 by 960, and turns y over because
    // the map counts downwards. The picture's middle lands 50 above the window's centre: 530 -
    // 480.
    return {window.width * 0.5f - 820.0f + 1640.0f * mapPoint.x / mapSize.width,
            window.height * 0.5f + 530.0f - 960.0f * mapPoint.y / mapSize.height};
}

// ---- the manual placement page ------------------------------------------------------------

void MarkerGlide::start(const engine::Vec2& from, const engine::Vec2& to)
{
    start_ = from;
    target_ = to;
    current_ = from;
    marker_ = from;
    const engine::Vec2 d = to - from;
    distance_ = d.length();
    if (distance_ > 1.0e-3f)
    {
        unit_ = d / distance_;
        moving_ = true;
    }
    else
    {
        unit_ = engine::Vec2();
        marker_ = to;
        moving_ = false;
    }
}

bool MarkerGlide::step(const engine::Size& picture)
{
    if (!moving_)
        return false;
    // current_ follows the straight line even outside the circle, so the move still ends on time
    // while the marker waits at its last place inside.
    current_ += unit_ * (kSpeed * kStep);
    const engine::Vec2 centre(picture.width * 0.5f, picture.height * 0.5f);
    if (current_.distance(centre) < picture.width * 0.5f)
        marker_ = current_;
    // Measured by distance covered, at 3.2 per step, so a glide of 10 ends on its fourth step.
    // True is returned only there; later calls stop at the moving_ test.
    if (current_.distance(start_) >= distance_)
    {
        current_ = target_;
        start_ = target_;
        moving_ = false;
        return true;
    }
    return false;
}

}  // namespace fieldrules
