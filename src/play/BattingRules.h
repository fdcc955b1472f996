#pragma once
// The rules of batting, kept apart from the batsman's node so they can be
// tested without a director: the swipe's direction sector and the shot it
// plays, the contact tables, the wide and pad bands, the timing judgement at
// the swipe and at the ball's arrival, the computer's shot and field choices,
// and the crease (slots, strike, runs, milestones, dismissal bookings).
//
// Nothing here touches a node or a singleton; the random draws of the
// computer's choice go through one BattingRandom, in the order the rules fix.
#include <string>

#include "core/PlayerDataReader.h"
#include "engine/Types.h"
#include "play/BattingTypes.h"

namespace batting {

// ---- the swipe -------------------------------------------------------------------

// The angle of a drag (dx, dy) in degrees, 0 up to 360, anticlockwise from the
// screen's right, as the batting controls measure a swipe.
float swipeAngle(float dx, float dy);

// The angle seen by the shot tables: a left-hander's swipe is mirrored
// (180 - angle, plus 360 when negative).
float handedAngle(float angle, bool rightHanded);

// Direction sector 0..7 of a swipe.
int directionSector(float angle, bool rightHanded);

// The ball speeds of each sector for the two crease slots, strokes and lofts
// apart. Every judged stroke or loft slows its sector in the striker's row by
// a tenth; a batsman arriving in a slot gets the base speeds back. Slot 0
// starts at the base speeds, slot 1 empty until its batsman arrives.
struct SectorSpeeds
{
    SectorSpeeds();
    void cut(int strike, int kind, int sector);
    void reset(int slot);

    float stroke[2][kSectorCount] = {};
    float loft[2][kSectorCount] = {};
};

// The shot a swipe of a kind (defence, ground stroke or loft) plays in
// a sector, with its ball speed from the striker's row of `speeds` (the base
// table when the slot is not 0 or 1). A defence keeps the elevation the
// per-ball reset left (setsElevation false).
struct UserShot
{
    int shot = SHOT_DEFENCE;
    float velocity = 100.0f;
    float elevation = 10.0f;
    bool setsElevation = false;
};
UserShot userShotFor(int sector, int kind, int strike, const SectorSpeeds& speeds);

// ---- contact tables ----------------------------------------------------------------

// Per shot: the bat's sideways reach, the height the shot meets the ball at and
// how far it may miss, where the pads stand and how far from them a ball still
// strikes them. The idle stance's 999 entries miss every test.
struct ContactTables
{
    float perfectContactX[kContactTableSize] = {};
    float perfectContactHeight[kContactTableSize] = {};
    float contactHeightTolerance[kContactTableSize] = {};
    float padOffsetX[kContactTableSize] = {};
    float padReach[kContactTableSize] = {};

    void load();
    // A shot id from outside (the peer, a tutorial script) outside 0..14 reads
    // the idle stance's row.
    static int checked(int shot) { return isValidShotId(shot) ? shot : SHOT_IDLE; }
    float contactX(int shot) const { return perfectContactX[checked(shot)]; }
    float padOffset(int shot) const { return padOffsetX[checked(shot)]; }
    float padReachOf(int shot) const { return padReach[checked(shot)]; }
    // |perfect height - h| < tolerance - heightAdjust.
    bool heightMet(int shot, float height, float heightAdjust) const;
};

// ---- wides and pads ----------------------------------------------------------------

// At the ball's arrival: a right-hander's ball is wide more than 90 points off
// side or 50 points leg side of the centre line; mirrored for a left-hander.
bool isWideAtArrival(float x, float centre, bool rightHanded);

// At the swipe the leg-side line follows the batsman when he has stepped
// across: returns the wide verdict and the leg line used.
struct SwipeWide
{
    bool wide = false;
    float legLine = 0.0f;
};
SwipeWide wideAtSwipe(float x, float centre, float batsmanX, bool rightHanded);

// Pad contact: the ball within padReach of the pads and below 75, or the
// computer's forced miss. Appeal when the pads are -15..30 from the centre
// line, leg before when also -10..20, the ball below 45 and the delivery
// neither a no-ball nor a free hit. The bands are not mirrored.
struct PadVerdict
{
    bool contact = false;
    bool appeal = false;
    bool lbw = false;
};
PadVerdict padTest(float padX, float ballX, float height, float padReach, bool forced, float centre,
                   bool noBallOrFreeHit);

// ---- timing --------------------------------------------------------------------------

constexpr float kPerfectFrameTime = 0.21666667f;
constexpr float kDefaultMaxTiming = 0.25f;

// How far the bat reaches and how the height window is widened, by game mode.
struct ReachRule
{
    float reach = 50.0f;
    float heightAdjust = 0.0f;
};
// At the swipe (mode 14 has its own rule in the batsman: reach = skill / 2 and
// a timing window from the skill). defences = how many of the last three shots
// were defences.
ReachRule swipeReachRule(int mode, int strength, float skill, int defences);
ReachRule arrivalReachRule(int mode, int strength, float skill);
// The online timing window of a batsman of that skill.
float onlineMaxTiming(float skill);
// A connected shot loses speed in proportion to its timing error.
float timedVelocity(float velocity, float err, float maxTiming);

// The judgement at the swipe, against the delivery's predicted point.
struct SwipeInput
{
    int mode = 0;
    int shot = SHOT_IDLE;
    float velocity = 0.0f;
    float signedError = 0.0f;  // shot start + perfect frame time - arrival time
    float maxTiming = kDefaultMaxTiming;
    int strength = 100;  // the stored strength of the shot (quick play)
    float skill = 0.0f;
    int defences = 0;
    bool canHitWicket = false;
    bool played = true;
    float batsmanX = 0.0f;
    bool rightHanded = true;
    float centre = 0.0f;
    engine::Vec2 predicted;  // x at the batsman's line, y its HEIGHT there
    bool forcedPadHit = false;
    bool noBallOrFreeHit = false;
};
struct SwipeVerdict
{
    enum Outcome { TIMING_MISS, CONNECTED, MISSED_WIDE, MISSED_PAD_TEST, OUT_OF_REACH };
    Outcome outcome = OUT_OF_REACH;
    float err = 0.0f;
    bool late = false;
    float maxTiming = kDefaultMaxTiming;
    bool wide = false;
    PadVerdict pad;
    float velocity = 0.0f;
    // Whether the swipe steps the batsman into line and slows its sector.
    bool inReach = false;
};
SwipeVerdict judgeSwipe(const SwipeInput& in, const ContactTables& tables);

// The judgement when the ball reaches the batsman, against its real position
// and height.
struct ArrivalInput
{
    int mode = 0;
    int shot = SHOT_IDLE;
    float velocity = 0.0f;
    float shotStartTime = 0.0f;
    float now = 0.0f;
    float maxTiming = kDefaultMaxTiming;
    int strength = 100;
    float skill = 0.0f;
    float batsmanX = 0.0f;
    bool rightHanded = true;
    engine::Vec2 ball;  // ground position
    float height = 0.0f;
    bool tutorialDone = true;
};
struct ArrivalVerdict
{
    // The bat met the ball (reach, timing and height all held). While the
    // batting tutorial runs every ball is struck (hit) even when it did not.
    bool connected = false;
    bool hit = false;
    bool late = false;
    float err = 0.0f;
    float velocity = 0.0f;
};
ArrivalVerdict judgeArrival(const ArrivalInput& in, const ContactTables& tables);

// ---- the computer's batting -------------------------------------------------------

// The draws of the computer's choice: the C library's generator, the engine's
// uniform integer and uniform real. Tests pass a scripted one.
class BattingRandom
{
public:
    virtual ~BattingRandom() = default;
    virtual int crand();
    virtual int engineInt(int lo, int hi);
    virtual float engineReal(float lo, float hi);
};

struct AiBattingSituation
{
    engine::Vec2 predicted;  // x at the batsman's line, y its height there
    float centre = 0.0f;
    bool rightHanded = true;
    int mode = 0;
    int ballsBowled = 0;
    int overs = 1;
    bool tossBall = false;
    float guessFactor = 0.0f;
    float skill = 0.0f;
    int recentShots[3] = {SHOT_DEFENCE, SHOT_DEFENCE, SHOT_DEFENCE};
    int wickets = 0;
    // The competition's progress: N levels (matches) and the current level L
    // (1-based). N <= 0 means no competition cap.
    int competitionLevels = 0;
    int competitionLevel = 0;
    // The tournament's match index and match count for the first-innings target.
    int tournamentMatchIndex = 0;
    int tournamentMatches = 0;
    int lastWicketBall = 0;
    int inningsIndex = 0;
    int firstInningsRuns = 0;
    int currentRuns = 0;
    int currentOverRuns = 0;
    bool freeHit = false;
    // Game mode 7 only.
    int strikerBallsFaced = 0;
    int strikerRuns = 0;
    float bowlerRating = 0.0f;
};

struct AiShotDecision
{
    int shot = SHOT_IDLE;
    float velocity = 50.0f;
    float elevation = 10.0f;
    float direction = 270.0f;
    bool leftAlone = false;     // outside both windows: "No Shot Detected..."
    bool defended = false;      // settling batsman defends a fast over
    bool forcedPadHit = false;  // misses onto the body
    bool lateShot = false;      // plays too early, the ball cannot be hit
    float guess = 0.0f;
    float maxFactor = 0.0f;
    bool factorsModel = false;  // game mode 7 decided it
};

// The shot the computer's batsman plays at a delivery.
AiShotDecision decideAiShot(const AiBattingSituation& s, BattingRandom& rng);

// The over rate of the current over: runs / legal balls × 6. At an over's start
// (no legal ball yet) it is infinite when the over already has runs and absent
// otherwise; hasRate tells which.
struct OverRate
{
    bool hasRate = false;
    float rate = 0.0f;  // infinity when the over has runs but no legal ball
};
OverRate overRate(int currentOverRuns, int ballsBowled);

// The computer's field against the user's last three shots (most recent
// first): the most repeated shot, the earliest on a tie, picks the preset.
int aiFieldPreset(const int recentShots[3]);

// ---- the crease ---------------------------------------------------------------------

float guessFactorForRating(float rating);

// The next celebrated score of a batsman resumed on `runs`: the next multiple of 50.
float milestoneAfterResume(int runs);

// The two batsmen at the crease, the strike and the milestones.
class Crease
{
public:
    Crease();
    BatsmanAtts slots[2];
    int strike = 0;
    float milestone[2] = {50.0f, 50.0f};
    // The slots' working shot speeds (kept by clear(): each arrival resets its slot).
    SectorSpeeds speeds;

    static bool isValidSlot(int slot) { return slot == 0 || slot == 1; }
    // The first empty slot (0 when slot 0 is empty, else 1).
    int firstFreeSlot() const { return slots[0].playerId == -1 ? 0 : 1; }
    // A batsman takes the slot: runs 0, milestone 50.
    void fill(int slot, int playerId, const PLayerDetails& player);
    void empty(int slot);
    void clear();
    // Runs to the striker: returns the player id that celebrates a milestone on
    // this ball, or -1; an odd number changes the strike.
    int incrementRuns(int runs);
    void changeStrike() { strike = 1 - strike; }
    const BatsmanAtts& onStrike() const { return slots[isValidSlot(strike) ? strike : 0]; }
};

// What a dismissal books into the match statistics.
struct DismissalBooking
{
    bool known = false;         // 6, 7, 9 or 21
    bool bowledBy = false;      // the bowler is named on the batsman's line
    bool bowlerWicket = false;  // the bowler's wickets go up
    bool catcher = false;       // the catcher is named
};
DismissalBooking dismissalFor(int outType);

// The achievement a user's batsman unlocks when he is out on `runs`, or empty.
std::string achievementForRuns(int runs);

}  // namespace batting
