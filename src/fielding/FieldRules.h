#pragma once
// The rules of the field view as plain classes: no node, no singleton, no
// engine clock. The field ball, the fielders and the run strip are the scene
// side; they keep one of these each and show what it says.
//
// Every clock here advances by the match's fixed step of 0.016 s, counted in
// whole steps, so a planned time and a stepped time are the same number.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Types.h"

namespace fieldrules {

constexpr float kStep = 0.016f;
constexpr float kDegToRad = 0.0174532924f;

// ---- geometry --------------------------------------------------------------------

// The field view's window geometry: the boundary ellipse around the window
// centre (half-axes 820 and 480) and the two sets of stumps above the centre.
struct FieldGeometry
{
    static constexpr float kHalfAxisX = 820.0f;
    static constexpr float kHalfAxisY = 480.0f;

    engine::Size window{1280.0f, 720.0f};
    float wicketOffset = 220.0f;  // keeper-end stumps above the window centre
    float bowlerOffset = 30.0f;   // bowler-end stumps above the window centre

    engine::Vec2 centre() const { return {window.width * 0.5f, window.height * 0.5f}; }
    // O: the striker's (keeper-end) wicket, where every struck ball's ground track starts.
    engine::Vec2 strikerWicket() const { return centre() + engine::Vec2(0.0f, wicketOffset); }
    engine::Vec2 bowlerWicket() const { return centre() + engine::Vec2(0.0f, bowlerOffset); }
    // Above 1 means outside the boundary.
    float ellipseValue(const engine::Vec2& p) const;
    bool isOutside(const engine::Vec2& p) const { return ellipseValue(p) > 1.0f; }
};

// ---- the struck ball ---------------------------------------------------------------

// One flight of the struck ball between two landings, in field scale.
struct BallSegment
{
    int steps = 0;               // fixed steps this flight lasts
    int endStep = 0;             // steps from the hit to this landing
    float groundSpeed = 0.0f;    // horizontal speed along the shot's direction
    float verticalSpeed = 0.0f;  // at the start of the flight
    float startHeight = 0.0f;    // above the ground at the start (only the first flight)
    float startDistance = 0.0f;  // from O along the direction
    float endDistance = 0.0f;
    engine::Vec2 landing;  // O + endDistance along the direction
};

// The whole ground path of a struck ball, planned at the moment of the hit,
// and the ball's position at any step after it. The fielders plan on the path
// and the ball is stepped along the very same numbers, so the ball stands on
// every planned landing point at the planned step.
class BallPlan
{
public:
    static constexpr int kMaxSegments = 4096;
    static constexpr float kMinFriction = 0.005f;

    // speed: the shot's speed in the bowling view (a quarter of it in field
    // scale); angles in degrees; startHeight: the ball's bowling-view height at
    // the bat.
    void plan(const FieldGeometry& geometry, float speed, float directionDeg, float elevationDeg,
              float startHeight);

    const std::vector<BallSegment>& segments() const { return segments_; }
    const std::vector<engine::Vec2>& pathPoints() const { return points_; }
    const std::vector<float>& pathTimes() const { return times_; }
    const std::vector<float>& bounceTimes() const { return bounceTimes_; }
    bool isSixOnTheFull() const { return sixOnTheFull_; }
    bool endsOutside() const { return endsOutside_; }
    float direction() const { return direction_; }  // radians
    float elevation() const { return elevation_; }  // radians
    engine::Vec2 origin() const { return origin_; }
    engine::Vec2 unit() const { return unit_; }
    // Steps from the hit to the last landing.
    int totalSteps() const { return segments_.empty() ? 0 : segments_.back().endStep; }
    // Landings made once `step` steps have been flown.
    int landingsBy(int step) const;
    // Ground distance from O and height (field scale) after `step` steps. Past
    // the last landing the ball lies at its last point.
    float distanceAt(int step) const;
    float heightAt(int step) const;
    engine::Vec2 pointAt(int step) const { return origin_ + unit_ * distanceAt(step); }
    static float timeOfSteps(int steps) { return static_cast<float>(steps) * kStep; }

private:
    int segmentIndexAt(int step) const;

    std::vector<BallSegment> segments_;
    std::vector<engine::Vec2> points_;
    std::vector<float> times_;
    std::vector<float> bounceTimes_;
    engine::Vec2 origin_;
    engine::Vec2 unit_{1.0f, 0.0f};
    float direction_ = 0.0f;
    float elevation_ = 0.0f;
    bool sixOnTheFull_ = false;
    bool endsOutside_ = false;
};

// What the stepped ball reports on one step in the field view.
enum class BoundaryCall {
    NONE,
    FOUR,  // crossed the rope after landing inside: the ball ends now
    SIX,   // crossed on the full: the ball flies on to its first landing beyond
};

// Decides, step by step, when a ball in the field view crosses the rope and
// whether that is a four or a six (a ball whose first landing is beyond the
// rope is a six even when the crossing and the landing fall on one step).
class BoundaryJudge
{
public:
    void reset()
    {
        crossed_ = false;
        call_ = BoundaryCall::NONE;
    }
    // The call made on this step (NONE on every step but the crossing one).
    BoundaryCall step(const BallPlan& plan, const FieldGeometry& geometry, int step);
    bool hasCrossed() const { return crossed_; }
    BoundaryCall call() const { return call_; }

private:
    bool crossed_ = false;
    BoundaryCall call_ = BoundaryCall::NONE;
};

// ---- fielders ---------------------------------------------------------------------

// Facing of a move from a to b, the movement index of every fielder armature:
// 0 left, 1 down, 2 up, 3 up-left, 4 down-left, 5 down-right, 6 up-right,
// 7 right. The eight sectors are symmetric about both axes; a zero move faces down.
int fielderFacing(const engine::Vec2& from, const engine::Vec2& to);

// A fielder's run to a point at a constant speed, stepped in fixed steps.
class RunMotion
{
public:
    static constexpr float kSpeed = 60.0f;
    static constexpr float kReleaseOthersBefore = 0.5f;

    enum class Result {
        MOVED,            // position() is the new position
        ARRIVED,          // the run is over; position() is where the fielder stands
        STOPPED_AT_EDGE,  // the next step would cross the boundary: stands where it is
    };

    // A fielder already on its point runs for no time and arrives at once
    // (no direction to normalise).
    void start(const engine::Vec2& from, const engine::Vec2& target, float speed = kSpeed);
    // One step. `releaseOthers` is set on a step (not stopped at the edge) at
    // which the run is within half a second of its end: the other chasers stop.
    Result step(const FieldGeometry& geometry, bool* releaseOthers = nullptr);

    engine::Vec2 position() const { return position_; }
    engine::Vec2 target() const { return target_; }
    engine::Vec2 unitDirection() const { return unit_; }
    float time() const { return time_; }
    float elapsed() const { return static_cast<float>(steps_) * kStep; }
    float speed() const { return speed_; }

private:
    engine::Vec2 start_;
    engine::Vec2 target_;
    engine::Vec2 unit_;
    engine::Vec2 position_;
    float time_ = 0.0f;
    float speed_ = kSpeed;
    int steps_ = 0;
};

// The flight time and apex of a fielder's throw, linear in the distance from
// the chase point to the striker's wicket (0.55 s and 25 at 100, 2.5 s and 75 at 650).
std::pair<float, float> throwTimeAndApex(float distanceToStrikerWicket);

// The thrown ball: a parabola from the fielder to the nearer stumps (a tie
// goes to the bowler's end), starting and landing 5 above the ground.
class ThrowFlight
{
public:
    void start(const engine::Vec2& from, const FieldGeometry& geometry, float flightTime,
               float apex);
    // One step; true when the ball has come down at the stumps.
    bool step();

    engine::Vec2 target() const { return target_; }
    bool targetIsStrikerEnd() const { return strikerEnd_; }
    engine::Vec2 position() const { return position_; }
    float height() const { return height_; }
    float direction() const { return direction_; }
    float groundSpeed() const { return groundSpeed_; }
    float gravity() const { return gravity_; }
    float verticalSpeed() const { return verticalSpeed_; }

private:
    engine::Vec2 start_;
    engine::Vec2 target_;
    engine::Vec2 position_;
    bool strikerEnd_ = false;
    float direction_ = 0.0f;
    float groundSpeed_ = 0.0f;
    float gravity_ = 0.0f;
    float verticalSpeed_ = 0.0f;
    float distance_ = 0.0f;
    float height_ = 5.0f;
    int steps_ = 0;
};

// ---- the chase ------------------------------------------------------------------------

enum class ChaseCommentary {
    NONE,
    CATCH,     // the first landing can be reached: a catch is on (argument: hang time)
    FIELDING,  // a later landing can be reached
    FOUR,      // nothing can be reached (argument: the number of landings)
};

struct ChasePlan
{
    int pathIndex = -1;        // the landing chased, -1: the last one, out of reach
    engine::Vec2 point;        // where every chaser runs
    std::vector<int> chasers;  // fielder indexes, nearest first
    float startDelay = 0.0f;   // the chasers start when the ball's time reaches it
    bool catchIt = false;      // the nearest chaser catches (else picks up)
    ChaseCommentary commentary = ChaseCommentary::NONE;
    float commentaryTime = 0.0f;  // hang time for CATCH
    int landings = 0;             // number of landings for FOUR
};

// Chooses who chases a struck ball: for each landing in order, the nearest
// fielder who can be there no later than the ball; the nearest 1 + extra
// fielders to that point run. With no landing in reach, the nearest to the last
// landing run there. Equal distances keep both fielders (the later one first,
// as the nearest-fielder search does).
class ChasePlanner
{
public:
    int extraChasers = 2;
    float timeMargin = 0.0f;
    float runSpeed = RunMotion::kSpeed;

    ChasePlan plan(const std::vector<engine::Vec2>& fielders,
                   const std::vector<engine::Vec2>& pathPoints,
                   const std::vector<float>& pathTimes) const;
    // Index of the nearest fielder (ties: the later one), -1 when there is none.
    static int nearest(const std::vector<engine::Vec2>& fielders, const engine::Vec2& p);
    // The nearest `count` fielders, nearest first (ties: the later one first).
    static std::vector<int> nearestSorted(const std::vector<engine::Vec2>& fielders,
                                          const engine::Vec2& p, int count);
};

// ---- running between the wickets --------------------------------------------------------

// The run strip's counting: two runners 460 apart at 230 points per second, so
// one run takes 2 s. Positions are along the strip, the left runner's x.
class RunningBetweenWickets
{
public:
    static constexpr float kCreaseDistance = 460.0f;
    static constexpr float kSpeed = kCreaseDistance / 2.0f;

    enum class Who {
        USER,      // the user bats: one run per Run press
        COMPUTER,  // the computer bats offline: runs to its target
        ONLINE,    // online play, either device: one run per Run (pressed or received)
    };

    // What one step did, for the scene side to show.
    struct StepResult
    {
        bool moved = false;
        bool reachedCrease = false;  // runners back on their creases (reset)
        bool stopped = false;        // running switched off
        bool runCounted = false;
    };

    void setWho(Who who) { who_ = who; }
    Who who() const { return who_; }

    // Before every ball: safe, no runs, not running, runs not fixed.
    void reset();
    // Run: returns false when ignored (the runs are already fixed).
    bool run();
    // Cancel: turns a run in progress back. Returns true when it turned the
    // runners; false when ignored or nothing was running.
    bool cancel();
    // The computer's decision: fieldTime (chase + throw) plus the margin r.
    // Returns the target; running starts when it is positive.
    int startComputer(float fieldTime, float r);
    // A boundary, a catch or bowled fixes the runs: running stops, Run and
    // Cancel are ignored from now on.
    void fixRuns(int runs);
    StepResult step();

    bool isRunning() const { return running_; }
    bool isCancelled() const { return cancelled_; }
    bool isSafe() const { return safe_; }
    bool areRunsFixed() const { return fixed_; }
    int runsTaken() const { return runs_; }
    int targetRuns() const { return target_; }
    int direction() const { return direction_; }
    // The left runner's offset from the left crease (0 .. 460).
    float leftOffset() const { return offset_; }
    // Run and Cancel are shown while the user bats and the runs are not fixed.
    bool buttonsShown(bool userBats) const { return userBats && !fixed_; }

private:
    Who who_ = Who::USER;
    int direction_ = 1;
    bool running_ = false;
    bool cancelled_ = false;
    bool safe_ = true;
    bool fixed_ = false;
    int runs_ = 0;
    int target_ = 0;
    float offset_ = 0.0f;
};

// ---- placements -------------------------------------------------------------------------

// The sixteen preset field placements: 11 points each in pixels of the
// fielding mini-map picture (x from its left, y from its top); entry 0 the
// wicket-keeper, 1 the bowler, 2 to 10 the nine fielders.
struct PlacementTable
{
    static constexpr int kSets = 16;
    static constexpr int kPoints = 11;
    static const float kTable[kSets][kPoints][2];

    static bool isValidSet(int set) { return set >= 0 && set < kSets; }
    static engine::Vec2 point(int set, int entry)
    {
        return {kTable[set][entry][0], kTable[set][entry][1]};
    }
    // A mini-map point to the field view (window points, y up).
    static engine::Vec2 toFieldView(const engine::Vec2& mapPoint, const engine::Size& mapSize,
                                    const engine::Size& window);
};

// ---- the manual placement page ------------------------------------------------------------

// A marker's glide to a tapped point at 200 points per second, kept inside the
// circle of radius W/2 about the picture's centre.
class MarkerGlide
{
public:
    static constexpr float kSpeed = 200.0f;

    // A zero-length move is over at once.
    void start(const engine::Vec2& from, const engine::Vec2& to);
    // One step; returns true on the step the move ends.
    bool step(const engine::Size& picture);
    bool isMoving() const { return moving_; }
    // Where the marker stands (its last position inside the circle).
    engine::Vec2 markerPosition() const { return marker_; }

private:
    engine::Vec2 start_;
    engine::Vec2 target_;
    engine::Vec2 current_;
    engine::Vec2 marker_;
    engine::Vec2 unit_;
    float distance_ = 0.0f;
    bool moving_ = false;
};

}  // namespace fieldrules
