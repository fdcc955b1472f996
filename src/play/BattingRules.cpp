/*
 * Decides by arithmetic which shot is played, where and how fast it goes, and whether it meets the
 * ball. For the user, swipeAngle, directionSector and userShotFor lead from a swipe to a shot, and
 * judgeSwipe and judgeArrival test its timing, reach and height against ContactTables. For the
 * computer, decideAiShot takes a shot from a table, aims it and then alters it by random draws.
 * Angles are in degrees with 270 as the straight drive, and left-handers are handled by mirroring.
 * Crease holds the two batsmen's runs and whose strike it is.
 */
#include "play/BattingRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/GameTypes.h"
#include "engine/Random.h"
#include "play/GameplayStates.h"

// Listed in the same shot order as the rows in ContactTables::load, so a new shot needs its entry
// at the same place in both.
const char* const kBatsmanShotFiles[kBattingShotCount] = {
    "offdrive",     "sweep",      "squaredrive",  "pull",          "defense",
    "latecut",      "ondrive",    "legglance",    "straightdrive", "offsideloft",
    "straightloft", "slog_sweep", "idle_batsman", "uppercut_low",  "offsidelofftsix",
};

// Indexed by the sector from directionSector, like the five tables below. Sectors 0 and 7 both
// sweep but differ in speed and elevation.
const int strokeShots[kSectorCount] = {
    SHOT_SWEEP,     SHOT_LEG_GLANCE,     SHOT_LATE_CUT, SHOT_SQUARE_DRIVE,
    SHOT_OFF_DRIVE, SHOT_STRAIGHT_DRIVE, SHOT_ON_DRIVE, SHOT_SWEEP,
};
const float strikeVelocities[kSectorCount] = {1300, 780, 1040, 1300, 1300, 1170, 1300, 1235};
const float strikeElivations[kSectorCount] = {5, 15, 10, 15, 10, 15, 15, 10};
const int lofterShots[kSectorCount] = {
    SHOT_PULL,         SHOT_PULL,          SHOT_UPPERCUT_LOW, SHOT_OFFSIDE_LOFTED_SIX,
    SHOT_OFFSIDE_LOFT, SHOT_STRAIGHT_LOFT, SHOT_SLOG_SWEEP,   SHOT_SLOG_SWEEP,
};
const float loftVelocities[kSectorCount] = {1430, 1170, 1170, 1430, 1430, 1430, 1560, 1560};
const float loftElivations[kSectorCount] = {40, 35, 35, 40, 40, 25, 50, 45};

namespace batting {

// ---- the swipe -------------------------------------------------------------------

float swipeAngle(float dx, float dy)
{
    // atan alone covers only -90 to 90, so the signs settle the rest: (-1, 1) gives -45 and then
    // 135, while (1, -1) gives -45, 135 and then 315. A vertical swipe divides by zero, which
    // becomes an infinity and ends as 90 or 270.
    float a = std::atan(dy / dx) * 180.0f / 3.14159265f;
    if (std::isnan(a))
        return 0.0f;  // a touch that did not move; the caller plays a defence
    // A flat swipe to the left also yields zero, so only the sign of dx tells it from one to the
    // right.
    if (a < 0.0f)
        a += 180.0f;
    else if (a == 0.0f && dx < 0.0f)
        a = 180.0f;
    if (dy < 0.0f)
        a += 180.0f;
    return a;
}

float handedAngle(float angle, bool rightHanded)
{
    if (rightHanded)
        return angle;
    // Swaps left and right but keeps up and down: 0 becomes 180 and 270 stays 270. Applying it
    // twice gives the first angle back.
    float a = 180.0f - angle;
    if (a < 0.0f)
        a += 360.0f;
    return a;
}

int directionSector(float angle, bool rightHanded)
{
    const float a = handedAngle(angle, rightHanded);
    // Each test relies on the earlier ones having failed. The sectors are uneven, the straight one
    // spanning only 260 to 280, and sector 0 wraps round: it takes 355 and above as well as
    // everything below 25.
    if (a < 25.0f)
        return 0;
    if (a < 80.0f)
        return 1;
    if (a < 125.0f)
        return 2;
    if (a < 190.0f)
        return 3;
    if (a < 260.0f)
        return 4;
    if (a < 280.0f)
        return 5;
    if (a < 315.0f)
        return 6;
    if (a < 355.0f)
        return 7;
    return 0;
}

UserShot userShotFor(int sector, int kind, int strike, const SectorSpeeds& speeds)
{
    UserShot shot;
    sector = std::clamp(sector, 0, kSectorCount - 1);
    // Slots 0 and 1 use their own speeds, which cut may have lowered. Any other strike value falls
    // back to the base table, which also keeps the index inside the array.
    const bool row = strike == 0 || strike == 1;
    if (kind == SWIPE_STROKE)
    {
        shot.shot = strokeShots[sector];
        shot.velocity = row ? speeds.stroke[strike][sector] : strikeVelocities[sector];
        shot.elevation = strikeElivations[sector];
        shot.setsElevation = true;
    }
    else if (kind == SWIPE_LOFT)
    {
        shot.shot = lofterShots[sector];
        shot.velocity = row ? speeds.loft[strike][sector] : loftVelocities[sector];
        shot.elevation = loftElivations[sector];
        shot.setsElevation = true;
    }
    else
    {
        shot.shot = SHOT_DEFENCE;
        shot.velocity = 100.0f;
        shot.setsElevation = false;
    }
    return shot;
}

SectorSpeeds::SectorSpeeds()
{
    reset(0);
}

void SectorSpeeds::cut(int strike, int kind, int sector)
{
    if ((strike != 0 && strike != 1) || sector < 0 || sector >= kSectorCount)
        return;
    // Cuts accumulate until reset: 1300 falls to 1170 and then to 1053. A defence has no sector
    // speed to lower.
    if (kind == SWIPE_STROKE)
        stroke[strike][sector] *= 0.9f;
    else if (kind == SWIPE_LOFT)
        loft[strike][sector] *= 0.9f;
}

void SectorSpeeds::reset(int slot)
{
    if (slot != 0 && slot != 1)
        return;
    for (int i = 0; i < kSectorCount; ++i)
    {
        stroke[slot][i] = strikeVelocities[i];
        loft[slot][i] = loftVelocities[i];
    }
}

// ---- contact tables ----------------------------------------------------------------

void ContactTables::load()
{
    struct Row
    {
        float x, height, tolerance, padX, padReach;
    };
    // A negative pad reach can never exceed a distance, so padTest finds contact for such shots
    // only when it is forced. The idle stance has its contact point 999 away, far outside a reach
    // of 50 or 100.
    static const Row rows[kBattingShotCount] = {
        {35, 50, 65, 15, 10},     // off drive
        {0, 30, 30, -15, -26},    // sweep
        {20, 75, 50, 32, 16},     // square drive
        {0, 140, 60, 8, -10},     // pull
        {-8, 35, 40, 20, 6},      // defence
        {20, 80, 40, 32, 14},     // late cut
        {10, 45, 40, 6, -2},      // on drive
        {-5, 80, 40, 0, -14},     // leg glance
        {10, 45, 50, 10, -6},     // straight drive
        {50, 65, 55, 25, 2},      // off-side loft
        {10, 55, 45, 10, -8},     // straight loft
        {50, 50, 50, 5, -20},     // slog sweep
        {999, 999, 999, 25, 14},  // idle stance
        {50, 110, 60, 0, 15},     // low upper cut
        {20, 90, 50, 6, -20},     // off-side lofted six
    };
    for (int i = 0; i < kBattingShotCount; ++i)
    {
        perfectContactX[i] = rows[i].x;
        perfectContactHeight[i] = rows[i].height;
        contactHeightTolerance[i] = rows[i].tolerance;
        padOffsetX[i] = rows[i].padX;
        padReach[i] = rows[i].padReach;
    }
}

bool ContactTables::heightMet(int shot, float height, float heightAdjust) const
{
    const int s = checked(shot);
    // A positive adjustment narrows the window and a negative one widens it. The off drive meets
    // heights between -15 and 115 unadjusted, but only between 5 and 95 with an adjustment of 20.
    return std::fabs(perfectContactHeight[s] - height) < contactHeightTolerance[s] - heightAdjust;
}

// ---- wides and pads ----------------------------------------------------------------

bool isWideAtArrival(float x, float centre, bool rightHanded)
{
    // The off side is allowed 90 and the leg side 50. With the centre at 400, a right-hander's
    // ball is wide below 310 or above 450.
    if (rightHanded)
        return x < centre - 90.0f || x > centre + 50.0f;
    return x > centre + 90.0f || x < centre - 50.0f;
}

SwipeWide wideAtSwipe(float x, float centre, float batsmanX, bool rightHanded)
{
    SwipeWide w;
    if (rightHanded)
    {
        // The leg-side line follows a batsman who steps to leg but never moves inside the centre.
        // With the centre at 400, standing at 430 makes balls beyond 450 wide, while standing at
        // 380 leaves the limit at 420.
        w.legLine = std::max(centre, batsmanX);
        w.wide = x < centre - 90.0f || x > w.legLine + 20.0f;
    }
    else
    {
        w.legLine = std::min(centre, batsmanX);
        w.wide = x > centre + 90.0f || x < w.legLine - 20.0f;
    }
    return w;
}

PadVerdict padTest(float padX, float ballX, float height, float padReach, bool forced, float centre,
                   bool noBallOrFreeHit)
{
    PadVerdict v;
    // Forcing skips both the distance and the height test for contact, but the ball must still be
    // under 45 for lbw below.
    v.contact = (std::fabs(padX - ballX) < padReach && height < 75.0f) || forced;
    if (!v.contact)
        return v;
    const float off = padX - centre;
    v.appeal = off > -15.0f && off < 30.0f;
    // The lbw window lies inside the appeal window, so some appeals are turned down: an offset of
    // 25 is appealed but not out, while 10 with a height of 40 is out unless it is a no-ball or
    // free hit.
    v.lbw = v.appeal && off > -10.0f && off < 20.0f && height < 45.0f && !noBallOrFreeHit;
    return v;
}

// ---- timing --------------------------------------------------------------------------

ReachRule swipeReachRule(int mode, int strength, float skill, int defences)
{
    ReachRule r;
    switch (mode)
    {
        case QUICK_PLAY:
            r.reach = static_cast<float>(std::max(strength, 50));
            // The raw strength widens the height window even where the reach is held at its floor:
            // strength 30 gives a reach of 50 and an adjustment of -30.
            r.heightAdjust = -static_cast<float>(strength);
            break;
        case TOURNMENT_IPL2016:
            r.reach = skill;
            r.heightAdjust = 50.0f - skill * 0.5f;
            break;
        case MULTIPLAYER:
            r.reach = skill * 0.5f;
            break;
        case WORLD_TOUR:
            r.reach = skill * 0.5f;
            // Two or more defences double the reach, so a skill of 60 gives 60 instead of 30.
            if (defences >= 2)
                r.reach *= 2.0f;
            break;
        default:
            break;
    }
    return r;
}

ReachRule arrivalReachRule(int mode, int strength, float skill)
{
    ReachRule r;
    if (mode == QUICK_PLAY)
    {
        r.reach = static_cast<float>(std::max(strength, 50));
        r.heightAdjust = -static_cast<float>(strength);
    }
    else if (mode == TOURNMENT_IPL2016)
    {
        // Differs from the swipe rule, which halves the skill: at 80 this gives -30 and widens the
        // height window, where the swipe rule gives 10 and narrows it.
        r.heightAdjust = 50.0f - skill;
    }
    return r;
}

float onlineMaxTiming(float skill)
{
    // The window runs from 0.1 seconds at skill 0 to 0.25 at skill 100.
    return skill / 100.0f * 0.15f + 0.1f;
}

float timedVelocity(float velocity, float err, float maxTiming)
{
    // Guards the division below. Inside the window the loss grows to a quarter at its edge: 1300
    // with an error of half the window becomes 1137.5.
    if (!(maxTiming > 0.0f))
        return velocity;
    return velocity - velocity * err * 0.25f / maxTiming;
}

SwipeVerdict judgeSwipe(const SwipeInput& in, const ContactTables& tables)
{
    SwipeVerdict v;
    v.err = std::fabs(in.signedError);
    v.late = in.signedError >= 0.0f;
    v.maxTiming = in.maxTiming;
    v.velocity = in.velocity;

    const ReachRule rule = swipeReachRule(in.mode, in.strength, in.skill, in.defences);
    bool lenient = false;
    float err = v.err;
    if (in.mode == MULTIPLAYER)
    {
        v.maxTiming = onlineMaxTiming(in.skill);
        if (in.canHitWicket)
        {
            // Only the local error is halved; v.err still reports the real one.
            err *= 0.5f;
            lenient = true;
        }
    }
    const SwipeWide wide = wideAtSwipe(in.predicted.x, in.centre, in.batsmanX, in.rightHanded);
    v.wide = wide.wide;

    const float s = in.rightHanded ? 1.0f : -1.0f;
    // The bat meets the ball on the off side of the batsman for a positive contact x: a
    // right-hander at 430 playing the off drive has his contact point at 395. The sign s mirrors
    // this for a left-hander.
    const float xError = std::fabs(in.batsmanX - s * tables.contactX(in.shot) - in.predicted.x);

    // Timing is judged before reach and height. This return and the out-of-reach one keep the wide
    // verdict, which a connecting shot clears.
    if (v.maxTiming < err)
    {
        v.outcome = SwipeVerdict::TIMING_MISS;
        return v;
    }
    if (xError < rule.reach || (lenient && in.played))
    {
        v.inReach = true;
        if (tables.heightMet(in.shot, in.predicted.y, rule.heightAdjust))
        {
            v.outcome = SwipeVerdict::CONNECTED;
            const float u = in.velocity;
            v.velocity = u - u * err * 0.25f / v.maxTiming;
            // A second loss, added to the timing loss and taken from the full speed: skill 60
            // costs 20 percent, so 1300 loses another 260.
            if (in.mode == WORLD_TOUR)
                v.velocity -= u * 0.5f * (1.0f - in.skill / 100.0f);
            v.wide = false;
        }
        else if (v.wide)
        {
            v.outcome = SwipeVerdict::MISSED_WIDE;
        }
        else
        {
            v.outcome = SwipeVerdict::MISSED_PAD_TEST;
            // The pads are judged at the predicted point: its x at the batsman's
            // line and the ball's height there.
            const float padX = in.batsmanX + s * tables.padOffset(in.shot);
            // Reached only when the bat was near enough but the height was wrong and the ball was
            // not wide.
            v.pad = padTest(padX, in.predicted.x, in.predicted.y, tables.padReachOf(in.shot),
                            in.forcedPadHit, in.centre, in.noBallOrFreeHit);
        }
        return v;
    }
    v.outcome = SwipeVerdict::OUT_OF_REACH;
    return v;
}

ArrivalVerdict judgeArrival(const ArrivalInput& in, const ContactTables& tables)
{
    ArrivalVerdict v;
    const float end = in.shotStartTime + kPerfectFrameTime;
    // Late means that the shot's perfect frame falls at or after the present moment.
    v.late = end >= in.now;
    v.err = std::fabs(end - in.now);
    v.velocity = in.velocity;
    // Until the tutorial is done the ball counts as hit even without a connection, and then keeps
    // its incoming velocity.
    v.hit = !in.tutorialDone;

    const ReachRule rule = arrivalReachRule(in.mode, in.strength, in.skill);
    const float s = in.rightHanded ? 1.0f : -1.0f;
    const bool reached =
        std::fabs(in.batsmanX - s * tables.contactX(in.shot) - in.ball.x) < rule.reach;
    // The strict comparison means a window of zero never connects.
    v.connected =
        reached && in.maxTiming > v.err && tables.heightMet(in.shot, in.height, rule.heightAdjust);
    if (v.connected)
    {
        v.hit = true;
        v.velocity = timedVelocity(in.velocity, v.err, in.maxTiming);
    }
    return v;
}

// ---- the computer's batting -------------------------------------------------------

int BattingRandom::crand()
{
    return std::rand();
}

int BattingRandom::engineInt(int lo, int hi)
{
    return engine::random(lo, hi);
}

float BattingRandom::engineReal(float lo, float hi)
{
    return engine::random(lo, hi);
}

OverRate overRate(int currentOverRuns, int ballsBowled)
{
    OverRate r;
    // Eight runs from four balls make a rate of 12. With no legal ball in the current group of
    // six, runs already scored count as an infinite rate, which beats any finite target; without
    // runs there is no rate at all.
    const int legal = ballsBowled % 6;
    if (legal > 0)
    {
        r.hasRate = true;
        r.rate = static_cast<float>(currentOverRuns) / static_cast<float>(legal) * 6.0f;
    }
    else if (currentOverRuns > 0)
    {
        r.hasRate = true;
        r.rate = std::numeric_limits<float>::infinity();
    }
    return r;
}

namespace {

struct TableShot
{
    // The two angles belong to the edges of the 85-point window, from at its lower x and to at its
    // higher x in the right-hander's frame. On the leg side from is therefore at the centre line;
    // on the off side it is the farthest out.
    int shot;
    float velocity;
    float elevation;
    float from;
    float to;
};

TableShot pick(bool loft, const TableShot& plain, const TableShot& lofted)
{
    return loft ? lofted : plain;
}

const TableShot kOnDrive{SHOT_ON_DRIVE, 1300, 10, 280, 310};
const TableShot kSweep{SHOT_SWEEP, 1430, 5, 45, 0};
const TableShot kSlogSweep30{SHOT_SLOG_SWEEP, 1430, 30, 360, 315};
const TableShot kSquareDriveLeg{SHOT_SQUARE_DRIVE, 1300, 25, 190, 145};
const TableShot kOffLoft35{SHOT_OFFSIDE_LOFT, 1300, 35, 190, 255};
const TableShot kLateCut145{SHOT_LATE_CUT, 1000, 10, 145, 110};

// Leg side of the striker.
TableShot legTable(float h, int a, bool loft, BattingRandom& rng)
{
    if (h > 50.0f)
        return pick(loft, kOnDrive, {SHOT_PULL, 1300, 25, 15, 0});
    if (h > 20.0f)
    {
        // The draw a runs from 0 to 9, so half the balls of this height go to the square drive or
        // its lofted partner below.
        if (a >= 5 && a <= 7)
            return pick(loft, {SHOT_LEG_GLANCE, 900, 5, 45, 15}, {SHOT_PULL, 1300, 25, 45, 15});
        if (a >= 8)
            return kOnDrive;
        return pick(loft, kSquareDriveLeg, kOffLoft35);
    }
    if (loft)
        return {SHOT_SLOG_SWEEP, 1430, 40, 360, 315};
    // Drawn only for a low ball that is not lofted, so the number of draws depends on the branch.
    // Reordering draws changes the shot that a given random sequence produces.
    const int c = rng.crand() % 3;
    if (c == 1)
        return kOnDrive;
    if (c == 0)
        return kSlogSweep30;
    return kSweep;
}

// Off side of the striker, by the ball's distance d from the centre line.
TableShot offTable(float h, float d, int a, int b, bool loft, bool tossBall)
{
    if (d >= 50.0f)
    {
        if (h > 50.0f)
            return {SHOT_SQUARE_DRIVE, 1300, 30, 180, 90};
        if (b < 5)
            return kLateCut145;
        if (b < 10)
            return pick(loft, kSquareDriveLeg, kOffLoft35);
        return pick(loft, {SHOT_OFF_DRIVE, 1300, 10, 180, 270},
                    {SHOT_OFF_DRIVE, 1400, 35, 180, 270});
    }
    // Only half the balls close to the line come in here; those with a below 5 are chosen by
    // height further down, like balls between 25 and 50 away.
    if (d <= 25.0f && a >= 5)
    {
        if (h <= 30.0f)
        {
            if (b <= 6)
                return {SHOT_DEFENCE, 100, 10, 270, 275};
            if (b <= 9)
                return kOnDrive;
            return pick(loft, kSweep, kSlogSweep30);
        }
        if (tossBall)
            return pick(loft, {SHOT_ON_DRIVE, 1300, 5, 280, 310}, kSlogSweep30);
        return pick(loft, {SHOT_LATE_CUT, 1000, 10, 180, 90},
                    {SHOT_UPPERCUT_LOW, 1000, 25, 180, 90});
    }
    if (h > 35.0f)
    {
        if (b <= 6)
            return kLateCut145;
        return {SHOT_SQUARE_DRIVE, 1300, 20, 200, 160};
    }
    if (h > 15.0f)
    {
        if (b <= 9)
            return pick(loft, {SHOT_OFF_DRIVE, 1300, 10, 190, 255},
                        {SHOT_OFFSIDE_LOFT, 1365, 45, 190, 255});
        return pick(loft, kSweep, kSlogSweep30);
    }
    if (b < 3)
        return kLateCut145;
    if (b < 7)
        return pick(loft, {SHOT_OFF_DRIVE, 1300, 10, 190, 230},
                    {SHOT_OFFSIDE_LOFT, 1360, 45, 190, 255});
    if (b < 11)
        return pick(loft, {SHOT_STRAIGHT_DRIVE, 1360, 10, 260, 280},
                    {SHOT_STRAIGHT_LOFT, 1360, 40, 260, 280});
    return pick(loft, kSweep, kSlogSweep30);
}

void defend(AiShotDecision& d)
{
    d.shot = SHOT_DEFENCE;
    d.velocity = 100.0f;
    d.elevation = 10.0f;
    // 270 mirrors onto itself, so this direction suits both hands and needs no turning after
    // aimAiShot.
    d.direction = 270.0f;
    d.defended = true;
}

// The required rate of a chase: runs still needed per six balls left, 0 when
// no ball is left.
float chaseRate(const AiBattingSituation& s)
{
    const int ballsLeft = s.overs * 6 - s.ballsBowled;
    if (ballsLeft <= 0)
        return 0.0f;
    // One run more than the first innings is needed to win: 150 against 100 with 30 balls left
    // asks for 51 runs, a rate of 10.2.
    return static_cast<float>(s.firstInningsRuns - s.currentRuns + 1) /
           static_cast<float>(ballsLeft) * 6.0f;
}

// Game mode 7: the batsman's balls, runs and a duel with the bowler decide.
void decideFactors(const AiBattingSituation& s, BattingRandom& rng, AiShotDecision& d)
{
    d.factorsModel = true;
    int par = 130;
    switch (s.overs)
    {
        case 5:
            par = 80;
            break;
        case 10:
            par = 140;
            break;
        case 20:
            par = 240;
            break;
        case 50:
            par = 400;
            break;
        default:
            break;
    }
    if (s.inningsIndex == 1)
        par = s.firstInningsRuns + 1;
    const float k = 50.0f / 3.0f;
    // Integer division makes this 0 for a single over, hence the zero tests below.
    const int ballsDivisor = (s.overs * 6) / 9;
    const int runsDivisor = par / 9;
    const float ballTerm = ballsDivisor > 0 ? s.strikerBallsFaced * k / ballsDivisor : 0.0f;
    const float runTerm = runsDivisor > 0 ? s.strikerRuns * k / runsDivisor : 0.0f;
    // Positive when the bowler comes out ahead. Each point adds about 1.67 to the total.
    const float duel = rng.engineReal(0.0f, s.bowlerRating) - rng.engineReal(0.0f, s.skill);
    const float duelTerm = duel * k / 10.0f;
    float required = 0.0f;
    const int ballsLeft = s.overs * 6 - s.ballsBowled;
    if (ballsLeft > 0)
    {
        const int runs = s.inningsIndex == 1 ? s.firstInningsRuns - s.currentRuns + 1 : par;
        required = static_cast<float>(runs) / ballsLeft * 6.0f;
    }
    // In 20 overs with a par of 240 the divisors are 13 and 26, so 26 balls faced and 26 runs give
    // 33.3 + 16.7, about 50. A long stay thus brings the batsman near the limits, and the duel
    // decides.
    const float total = ballTerm + runTerm + duelTerm;
    if (total > 50.0f)
    {
        d.forcedPadHit = false;
        d.lateShot = true;
    }
    else if (total > 40.0f)
    {
        d.forcedPadHit = true;
    }
    else
    {
        // The factors cancel to 2 percent per point of the duel: a bowler ahead by 10 slows 1300
        // to 1040, and a batsman ahead speeds the shot up, within 600 to 1500.
        d.velocity = std::clamp(d.velocity - d.velocity * duelTerm * 0.2f / k, 600.0f, 1500.0f);
        const OverRate rate = overRate(s.currentOverRuns, s.ballsBowled);
        // With the over already going well, a batsman who lost the duel defends, and a clear loss
        // still exposes him to the pad hit or late shot. A free hit is never defended here.
        if (rate.hasRate && rate.rate > 6.0f && rate.rate > required && !s.freeHit && duel > 0.0f)
        {
            defend(d);
            if (duel > 15.0f)
            {
                d.forcedPadHit = false;
                d.lateShot = true;
            }
            else if (duel > 10.0f)
            {
                d.forcedPadHit = true;
            }
        }
    }
}

// The AI shot's direction across the 85-point window of the ball's side,
// computed in a right-hander's frame (a left-hander's ball is mirrored first);
// a ball outside the window is left alone.
void aimAiShot(const AiBattingSituation& s, const TableShot& t, bool legSide, AiShotDecision& d)
{
    const float x = s.predicted.x;
    const float c = s.centre;
    // With the centre at 400, a left-hander's ball at 380 becomes 420, on the leg side as for a
    // right-hander.
    const float xr = s.rightHanded ? x : 2.0f * c - x;
    const bool inLeg = xr > c && xr < c + 85.0f;
    const bool inOff = xr > c - 85.0f && xr < c;
    if (!(legSide ? inLeg : inOff))
    {
        d.leftAlone = true;
        d.direction = 270.0f;
        d.velocity = 50.0f;
        d.elevation = 10.0f;
        d.shot = SHOT_IDLE;
    }
    else
    {
        const float left = legSide ? c : c - 85.0f;
        // Interpolates between the table's angles: an on drive halfway across the leg window goes
        // to 295.
        d.direction = t.from + (t.to - t.from) * (xr - left) / 85.0f;
        if (d.direction > -30.0f && d.direction < 0.0f)
            d.direction += 360.0f;
    }
    d.direction = std::clamp(d.direction, 0.0f, 360.0f);
    if (!s.rightHanded)
    {
        // Turns the result back for the left-hander, so 295 becomes -115 and then 245.
        d.direction = 180.0f - d.direction;
        if (d.direction < 0.0f)
            d.direction += 360.0f;
    }
}
}  // namespace

AiShotDecision decideAiShot(const AiBattingSituation& s, BattingRandom& rng)
{
    AiShotDecision d;
    const int a = rng.crand() % 10;
    const int r = rng.engineInt(0, 100);
    const int totalBalls = s.overs * 6;
    // Grows from 0 to 50 over the innings, making lofted shots likelier: after 60 of 120 balls it
    // is 25.
    const int progress = totalBalls > 0 ? (s.ballsBowled * 50) / totalBalls : 0;
    const bool loft = r < progress;

    const float x = s.predicted.x;
    const float h = s.predicted.y;
    const float c = s.centre;
    const bool legSide = s.rightHanded ? x > c : x < c;
    const float dist = std::fabs(x - c);

    TableShot t;
    if (legSide)
    {
        t = legTable(h, a, loft, rng);
    }
    else
    {
        const int b = rng.crand() % 15;
        t = offTable(h, dist, a, b, loft, s.tossBall);
    }
    d.shot = t.shot;
    d.velocity = t.velocity;
    d.elevation = t.elevation;

    aimAiShot(s, t, legSide, d);

    // This mode has its own model and returns before the guess and the settling period are worked
    // out.
    if (s.mode == TOURNMENT_IPL2016)
    {
        decideFactors(s, rng, d);
        return d;
    }

    // Better batsmen have a smaller guess factor and so a higher ceiling: a rating of 40 gives a
    // factor of 0.2 and a ceiling of 0.8.
    const float maxFactor = 1.0f - s.guessFactor;
    d.maxFactor = maxFactor;
    float g = rng.engineReal(0.0f, maxFactor);
    int defences = 0;
    for (int shot : s.recentShots) defences += shot == SHOT_DEFENCE ? 1 : 0;

    int wicketsLeft = 10 - s.wickets;
    if (s.mode != QUICK_PLAY && s.competitionLevels > 0)
    {
        // A higher level counts fewer wickets in hand: level 3 of 4 gives 10 - 6 = 4. Fewer
        // wickets mean a longer settling period.
        const int cap = 10 + (-8 * s.competitionLevel) / s.competitionLevels;
        wicketsLeft = std::min(wicketsLeft, cap);
    }
    wicketsLeft = std::max(wicketsLeft, 1);
    // Spreads the balls since the last wicket over the wickets left: a wicket at ball 60 of 120
    // with five left gives 12 balls, so the batsman settles until ball 72. The floor of 1 above
    // prevents a division by zero.
    const int settleBalls = (totalBalls - s.lastWicketBall) / wicketsLeft;
    const bool settling = s.ballsBowled < s.lastWicketBall + settleBalls;
    if (settling)
    {
        float target;
        if (s.inningsIndex == 1)
        {
            target = chaseRate(s);
        }
        else
        {
            // The target climbs from 0 to 30 over the innings, 15 at halfway. In a tournament the
            // later matches set a floor under it, 12.5 for index 7 of 14.
            target = totalBalls > 0 ? static_cast<float>(s.ballsBowled) * 30.0f / totalBalls : 0.0f;
            if (s.mode != QUICK_PLAY && s.tournamentMatches > 0)
            {
                const float progressRate =
                    static_cast<float>(s.tournamentMatchIndex) * 25.0f / s.tournamentMatches;
                target = std::max(target, progressRate);
            }
        }
        const OverRate rate = overRate(s.currentOverRuns, s.ballsBowled);
        // Defending keeps the first guess. Otherwise the new draw starts at a quarter of the
        // ceiling, which keeps a settling batsman out of the weak range tested below.
        if (rate.hasRate && rate.rate > 6.0f && rate.rate > target && !s.freeHit)
            defend(d);
        else
            g = rng.engineReal(maxFactor * 0.25f, 1.0f);
    }
    else if (g > maxFactor * 0.25f)
    {
        // Past the settling period every guess ends at or below a quarter of the ceiling, so the
        // batsman stays exposed until another wicket restarts the count.
        g = rng.engineReal(0.0f, maxFactor * 0.2f);
    }
    d.guess = g;

    // One defence among the recent shots is enough to spare him the forced pad hit; he gets the
    // weaker shot instead.
    if (g <= maxFactor * 0.25f && defences == 0)
    {
        d.forcedPadHit = true;
    }
    else
    {
        // A guess of 0.5 takes 10 percent off the speed and adds half to the elevation, so 1300 at
        // 10 becomes 1170 at 15. A guess of 1 changes nothing.
        d.velocity -= (1.0f - g) * d.velocity * 0.2f;
        d.elevation = std::clamp(d.elevation + d.elevation * (1.0f - g), 0.0f, 60.0f);
    }
    // The lowest guesses replace the pad hit with a late shot, so both are never set together
    // here.
    if (g < 0.05f)
    {
        d.forcedPadHit = false;
        d.lateShot = true;
    }
    return d;
}

int aiFieldPreset(const int recentShots[3])
{
    int count[3];
    // Each entry counts itself and its later repeats, and the strict comparison below favours the
    // earliest on a tie. A pull followed by two defences gives 1, 2, 1 and picks the defence;
    // three different shots pick the first.
    count[0] = 1 + (recentShots[0] == recentShots[1]) + (recentShots[0] == recentShots[2]);
    count[1] = 1 + (recentShots[1] == recentShots[2]);
    count[2] = 1;
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (count[i] > count[best])
            best = i;
    switch (recentShots[best])
    {
        case SHOT_DEFENCE:
        case SHOT_OFFSIDE_LOFT:
        case SHOT_IDLE:
            return 0;
        case SHOT_STRAIGHT_LOFT:
            return 4;
        case SHOT_UPPERCUT_LOW:
        case SHOT_OFFSIDE_LOFTED_SIX:
            return 5;
        default:
            return 1;
    }
}

// ---- the crease ---------------------------------------------------------------------

float guessFactorForRating(float rating)
{
    // Falls from 1 at a rating of 0 to 0 at 50, and the clamp keeps higher ratings from going
    // negative.
    return (50.0f - std::clamp(rating, 0.0f, 50.0f)) / 50.0f;
}

float milestoneAfterResume(int runs)
{
    // Gives the next multiple of 50 strictly above the score, so a fifty already reached is not
    // celebrated again: 49 gives 50, while 50 and 73 give 100.
    return static_cast<float>((std::max(runs, 0) / 50 + 1) * 50);
}

Crease::Crease()
{
    clear();
}

void Crease::fill(int slot, int playerId, const PLayerDetails& player)
{
    if (!isValidSlot(slot))
        return;
    BatsmanAtts& b = slots[slot];
    b.playerId = playerId;
    b.name = player.name;
    b.runs = 0;
    b.guessFactor = guessFactorForRating(player.battingAvg);
    b.skill = player.battingAvg;
    milestone[slot] = 50.0f;
}

void Crease::empty(int slot)
{
    // Only the id marks the slot as free; the name and runs stay until fill or clear.
    if (isValidSlot(slot))
        slots[slot].playerId = -1;
}

void Crease::clear()
{
    for (int i = 0; i < 2; ++i)
    {
        slots[i] = BatsmanAtts{};
        milestone[i] = 50.0f;
    }
}

int Crease::incrementRuns(int runs)
{
    if (!isValidSlot(strike))
        strike = 0;
    // Remembered before the strike can change, so the runs and the milestone go to the batsman who
    // faced the ball.
    const int slot = strike;
    slots[slot].runs += runs;
    int celebrating = -1;
    // Going from 48 to 52 returns his id and moves the mark to 100. Without the raise, every later
    // ball would celebrate again.
    if (static_cast<float>(slots[slot].runs) >= milestone[slot])
    {
        celebrating = slots[slot].playerId;
        milestone[slot] += 50.0f;
    }
    if (runs % 2 != 0)
        changeStrike();
    return celebrating;
}

DismissalBooking dismissalFor(int outType)
{
    DismissalBooking b;
    switch (outType)
    {
        case OUT_BOWLED:
        case OUT_LBW:
            b.known = b.bowledBy = b.bowlerWicket = true;
            break;
        case OUT_CAUGHT:
            b.known = b.bowledBy = b.bowlerWicket = b.catcher = true;
            break;
        case OUT_RUN_OUT:
            // A run-out is recognised but credits neither bowler nor catcher.
            b.known = true;
            break;
        default:
            break;
    }
    return b;
}

std::string achievementForRuns(int runs)
{
    // The higher mark is tested first because a hundred would also pass the test for fifty.
    if (runs >= 100)
        return "ach592d1a22a0e33";
    if (runs >= 50)
        return "ach592d19ec48585";
    return std::string();
}

}  // namespace batting
