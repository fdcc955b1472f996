/*
 * Converts the saved records to and from byte images with fixed field offsets, and vets what comes
 * back. Each encode has a decode that walks the same offsets from a base, so one record can sit
 * inside another, as the two innings do in a match. Decoding stores the numbers as found; the
 * range checks and the squad repair are separate calls, to be made before those numbers serve as
 * indices or enter sums. The name helpers keep squad names within 29 bytes of their 30-byte
 * arrays, which leaves room for a terminator.
 */
#include "core/Records.h"

#include <cmath>
#include <cstring>

namespace records {
namespace {
// Byte offsets of the stored images. The static_asserts tie the last field's
// end to the record size, so a layout slip fails the build.
namespace us {
// Fields start on multiples of four even where the value is narrower: reserved384 is written as 16
// bits and dailyTaken as a single flag, yet their successors start at 388 and 404. Stored images
// are read with these numbers, so moving an offset makes existing files decode into the wrong
// fields.
constexpr size_t coins = 0, items = 4, t20Teams = 24, iplTeams = 184, matchWon = 248,
                 shotStrength = 252, bonusMarker = 372, powerShot = 376, reserved380 = 380,
                 reserved384 = 384, reserved388 = 388, dailyDay = 392, dailyStreak = 396,
                 dailyTaken = 400, noBallLimit = 404, hatTricks = 408, music = 412, sound = 416;
// The arrays are chained by their lengths: 4 + 5 * 4 = 24, 24 + 20 * 8 = 184, 184 + 8 * 8 = 248
// and 252 + 30 * 4 = 372. The single fields from powerShot to music stand as plain numbers, so add
// them up by hand when one moves.
static_assert(items == coins + 4 && t20Teams == items + 5 * 4 && iplTeams == t20Teams + 20 * 8 &&
              matchWon == iplTeams + 8 * 8 && shotStrength == matchWon + 4 &&
              bonusMarker == shotStrength + 30 * 4 && sound + 4 == UserStats::kSize);
}  // namespace us

namespace tu {
// The three flags take one byte each; byte 3 belongs to no field, and the step number starts at 4.
constexpr size_t hint = 0, bowling = 1, batting = 2, squadStep = 4;
static_assert(squadStep + 4 == Tutorial::kSize);
}  // namespace tu

namespace is {
// Four totals take 16 bytes and the ten fallOfWickets entries 40 more. The resulting 56 is also
// the distance between the two innings inside a match image.
constexpr size_t runs = 0, balls = 4, wickets = 8, extras = 12, fow = 16;
static_assert(fow + 10 * 4 == InningStats::kSize);
}  // namespace is

namespace sm {
// Flags here take a four-byte step, unlike the packed ones in the tutorial record. The two innings
// fill 64 to 175, since 64 + 2 * 56 = 176 is where selectionPending starts.
constexpr size_t available = 0, playerTeam = 4, opponentTeam = 8, players = 12, userBatting = 56,
                 inningsIndex = 60, innings = 64, selectionPending = 176, crease = 180,
                 strike = 188, bowler = 192, battingOrder = 196, openersDone = 240, nextOrder = 244,
                 newBowler = 248, overs = 252, fours = 256, sixes = 260, autoRuns = 264,
                 autoWickets = 272;
// The middle link depends on InningStats::kSize, so enlarging an innings fails the build here
// until the later match offsets are moved as well.
static_assert(userBatting == players + 11 * 4 &&
              selectionPending == innings + 2 * InningStats::kSize &&
              openersDone == battingOrder + 11 * 4 && autoWickets + 2 * 4 == SingleMatchRms::kSize);
}  // namespace sm

// This record has no named offsets: eleven head figures fill bytes 0 to 43 and eighteen spare
// numbers bytes 44 to 115. The codecs below rely on that split through the literal 44.
static_assert(11 * 4 + 18 * 4 == PlayerStats::kSize);

namespace ot {
// Two runs of 30 four-byte floats come first, followed by 120 bytes kept for names, which the
// codecs neither fill nor read.
constexpr size_t batting = 0, bowling = 120, names = 240;
static_assert(names + 120 == UserOwnTeam::kSize);
}  // namespace ot

namespace mt {
// Values are grouped by field rather than by slot, so one squad member is spread over the whole
// image. For slot 2 the name starts at 60, the batting figure at 908 and the rightHand flag at
// 1426.
constexpr size_t names = 0, batting = 900, bowling = 1020, teamId = 1140, extraIndex = 1260,
                 selected = 1380, rightHand = 1424, rightArm = 1454, bowlerType = 1484;
static_assert(batting == names + 30 * 30 && selected == extraIndex + 30 * 4 &&
              rightHand == selected + 11 * 4 && bowlerType == rightArm + 30 &&
              bowlerType + 30 * 4 == MultiplayerUserOwnedTeam::kSize);
}  // namespace mt

// Bounds of a stored innings' totals: well beyond any innings of 50 overs
// (wides and no-balls included), and far from overflowing a sum.
constexpr int kMaxStoredBalls = 10000;
// Even the runs and extras of both innings together stay at 400000 or less, far below the limit of
// a 32-bit int.
constexpr int kMaxStoredRuns = 100000;

// Both ends belong to the range, so index checks pass the last valid index and not the count.
bool inRange(int v, int lo, int hi)
{
    return v >= lo && v <= hi;
}
}  // namespace

// --- UserStats -------------------------------------------------------------

void encode(const UserStats& r, recordio::Writer& w, size_t b)
{
    w.i32(b + us::coins, r.coins);
    for (int i = 0; i < 5; ++i) w.i32(b + us::items + 4 * i, r.itemPurchaseStatus[i]);
    for (int i = 0; i < 20; ++i)
    {
        // Each team entry takes eight bytes, the id and then the status. Entry 3 therefore has its
        // id at 24 + 24 = 48 and its status at 52.
        w.i32(b + us::t20Teams + 8 * i, r.t20WorldCup2016Teams[i].teamId);
        w.i32(b + us::t20Teams + 8 * i + 4, r.t20WorldCup2016Teams[i].status);
    }
    for (int i = 0; i < 8; ++i)
    {
        w.i32(b + us::iplTeams + 8 * i, r.ipl2016Teams[i].teamId);
        w.i32(b + us::iplTeams + 8 * i + 4, r.ipl2016Teams[i].status);
    }
    w.i32(b + us::matchWon, r.matchWonMarker);
    for (int i = 0; i < 30; ++i) w.i32(b + us::shotStrength + 4 * i, r.shotStrength[i]);
    w.i32(b + us::bonusMarker, r.bonusCoinsMarker);
    w.i32(b + us::powerShot, r.powerShotStatus);
    w.i32(b + us::reserved380, r.reserved380);
    // This is the one 16-bit field; reading or writing it with i32 would take in two bytes that
    // belong to no field.
    w.i16(b + us::reserved384, r.reserved384);
    w.i32(b + us::reserved388, r.reserved388);
    w.i32(b + us::dailyDay, r.dailyRewardDay);
    w.i32(b + us::dailyStreak, r.dailyRewardStreak);
    w.boolean(b + us::dailyTaken, r.dailyRewardTaken);
    w.i32(b + us::noBallLimit, r.noBallLimitStatus);
    w.i32(b + us::hatTricks, r.hatTrickCount);
    w.i32(b + us::music, r.isMusicDisabled);
    w.i32(b + us::sound, r.isSoundDisabled);
}

void decode(UserStats& r, const recordio::Reader& in, size_t b)
{
    // Fields are filled with whatever the image holds and no range is tested, so a caller that
    // indexes with a decoded number has to test it first. Keep each line paired with its
    // counterpart in encode.
    r.coins = in.i32(b + us::coins);
    for (int i = 0; i < 5; ++i) r.itemPurchaseStatus[i] = in.i32(b + us::items + 4 * i);
    for (int i = 0; i < 20; ++i)
    {
        r.t20WorldCup2016Teams[i].teamId = in.i32(b + us::t20Teams + 8 * i);
        r.t20WorldCup2016Teams[i].status = in.i32(b + us::t20Teams + 8 * i + 4);
    }
    for (int i = 0; i < 8; ++i)
    {
        r.ipl2016Teams[i].teamId = in.i32(b + us::iplTeams + 8 * i);
        r.ipl2016Teams[i].status = in.i32(b + us::iplTeams + 8 * i + 4);
    }
    r.matchWonMarker = in.i32(b + us::matchWon);
    for (int i = 0; i < 30; ++i) r.shotStrength[i] = in.i32(b + us::shotStrength + 4 * i);
    r.bonusCoinsMarker = in.i32(b + us::bonusMarker);
    r.powerShotStatus = in.i32(b + us::powerShot);
    r.reserved380 = in.i32(b + us::reserved380);
    r.reserved384 = in.i16(b + us::reserved384);
    r.reserved388 = in.i32(b + us::reserved388);
    r.dailyRewardDay = in.i32(b + us::dailyDay);
    r.dailyRewardStreak = in.i32(b + us::dailyStreak);
    r.dailyRewardTaken = in.boolean(b + us::dailyTaken);
    r.noBallLimitStatus = in.i32(b + us::noBallLimit);
    r.hatTrickCount = in.i32(b + us::hatTricks);
    r.isMusicDisabled = in.i32(b + us::music);
    r.isSoundDisabled = in.i32(b + us::sound);
}

// --- Tutorial ---------------------------------------------------------------

void encode(const Tutorial& r, recordio::Writer& w, size_t b)
{
    w.boolean(b + tu::hint, r.bowlingHintIdle);
    w.boolean(b + tu::bowling, r.bowlingTutorialDone);
    w.boolean(b + tu::batting, r.battingTutorialDone);
    w.i32(b + tu::squadStep, r.squadTutorialStep);
}

void decode(Tutorial& r, const recordio::Reader& in, size_t b)
{
    // The flags must be read as single bytes: a wider read at offset 0 would take in the other two
    // flags.
    r.bowlingHintIdle = in.boolean(b + tu::hint);
    r.bowlingTutorialDone = in.boolean(b + tu::bowling);
    r.battingTutorialDone = in.boolean(b + tu::batting);
    r.squadTutorialStep = in.i32(b + tu::squadStep);
}

// --- InningStats / SingleMatchRms -------------------------------------------

void encode(const InningStats& r, recordio::Writer& w, size_t b)
{
    w.i32(b + is::runs, r.runs);
    w.i32(b + is::balls, r.balls);
    w.i32(b + is::wickets, r.wickets);
    w.i32(b + is::extras, r.extras);
    for (int i = 0; i < 10; ++i) w.i32(b + is::fow + 4 * i, r.fallOfWickets[i]);
}

void decode(InningStats& r, const recordio::Reader& in, size_t b)
{
    r.runs = in.i32(b + is::runs);
    r.balls = in.i32(b + is::balls);
    r.wickets = in.i32(b + is::wickets);
    r.extras = in.i32(b + is::extras);
    for (int i = 0; i < 10; ++i) r.fallOfWickets[i] = in.i32(b + is::fow + 4 * i);
}

void encode(const SingleMatchRms& r, recordio::Writer& w, size_t b)
{
    w.boolean(b + sm::available, r.isAvailable);
    w.i32(b + sm::playerTeam, r.selectedPlayerTeam);
    w.i32(b + sm::opponentTeam, r.selectedOpponentTeam);
    for (int i = 0; i < 11; ++i) w.i32(b + sm::players + 4 * i, r.selectedPlayers[i]);
    w.boolean(b + sm::userBatting, r.isUserBatting);
    w.i32(b + sm::inningsIndex, r.currentInningsIndex);
    // The nested encode adds its own offsets to the base it is given. The second innings starts at
    // 64 + 56 = 120, so its wickets land at 128, counted from the match's base.
    for (int i = 0; i < 2; ++i)
        encode(r.inningStats[i], w, b + sm::innings + i * InningStats::kSize);
    w.boolean(b + sm::selectionPending, r.isSelectionPending);
    w.i32(b + sm::crease, r.creasePlayerIds[0]);
    w.i32(b + sm::crease + 4, r.creasePlayerIds[1]);
    w.i32(b + sm::strike, r.strikeIndex);
    w.i32(b + sm::bowler, r.currentBowlerId);
    for (int i = 0; i < 11; ++i) w.i32(b + sm::battingOrder + 4 * i, r.battingOrder[i]);
    w.boolean(b + sm::openersDone, r.openersDone);
    w.i32(b + sm::nextOrder, r.nextBattingOrderIndex);
    w.boolean(b + sm::newBowler, r.newBowlerPending);
    w.i32(b + sm::overs, r.userSelectedOvers);
    w.i32(b + sm::fours, r.totalFours);
    w.i32(b + sm::sixes, r.totalSixes);
    for (int i = 0; i < 2; ++i)
    {
        // One loop fills two separate arrays: the runs go to 264 and 268, the wickets to 272 and
        // 276. They are not stored as runs and wickets pairs.
        w.i32(b + sm::autoRuns + 4 * i, r.autoplayRuns[i]);
        w.i32(b + sm::autoWickets + 4 * i, r.autoplayWickets[i]);
    }
}

void decode(SingleMatchRms& r, const recordio::Reader& in, size_t b)
{
    // Nothing is rejected here, whatever isAvailable says. checkSingleMatchRms has to pass the
    // result before its indices are used.
    r.isAvailable = in.boolean(b + sm::available);
    r.selectedPlayerTeam = in.i32(b + sm::playerTeam);
    r.selectedOpponentTeam = in.i32(b + sm::opponentTeam);
    for (int i = 0; i < 11; ++i) r.selectedPlayers[i] = in.i32(b + sm::players + 4 * i);
    r.isUserBatting = in.boolean(b + sm::userBatting);
    r.currentInningsIndex = in.i32(b + sm::inningsIndex);
    for (int i = 0; i < 2; ++i)
        decode(r.inningStats[i], in, b + sm::innings + i * InningStats::kSize);
    r.isSelectionPending = in.boolean(b + sm::selectionPending);
    r.creasePlayerIds[0] = in.i32(b + sm::crease);
    r.creasePlayerIds[1] = in.i32(b + sm::crease + 4);
    r.strikeIndex = in.i32(b + sm::strike);
    r.currentBowlerId = in.i32(b + sm::bowler);
    for (int i = 0; i < 11; ++i) r.battingOrder[i] = in.i32(b + sm::battingOrder + 4 * i);
    r.openersDone = in.boolean(b + sm::openersDone);
    r.nextBattingOrderIndex = in.i32(b + sm::nextOrder);
    r.newBowlerPending = in.boolean(b + sm::newBowler);
    r.userSelectedOvers = in.i32(b + sm::overs);
    r.totalFours = in.i32(b + sm::fours);
    r.totalSixes = in.i32(b + sm::sixes);
    for (int i = 0; i < 2; ++i)
    {
        r.autoplayRuns[i] = in.i32(b + sm::autoRuns + 4 * i);
        r.autoplayWickets[i] = in.i32(b + sm::autoWickets + 4 * i);
    }
}

// --- PlayerStats ----------------------------------------------------------------

void encode(const PlayerStats& r, recordio::Writer& w, size_t b)
{
    // The order in this list is the stored order, since entry i goes to byte 4 * i; runsGiven,
    // entry 8, goes to byte 32. It must match the pointer list in decode, and swapping two entries
    // in only one of them exchanges those figures on load.
    const int head[11] = {r.playerIndex, r.runs,          r.ballsFaced, r.battingPosition,
                          r.bowledBy,    r.battingStatus, r.outType,    r.ballsBowled,
                          r.runsGiven,   r.wicketsTaken,  r.caughtBy};
    for (int i = 0; i < 11; ++i) w.i32(b + 4 * i, head[i]);
    for (int i = 0; i < 18; ++i) w.i32(b + 44 + 4 * i, r.spare[i]);
}

void decode(PlayerStats& r, const recordio::Reader& in, size_t b)
{
    // Pointers let the loop assign to named members without treating the struct as an array. The
    // order repeats the list in encode.
    int* head[11] = {&r.playerIndex, &r.runs,          &r.ballsFaced, &r.battingPosition,
                     &r.bowledBy,    &r.battingStatus, &r.outType,    &r.ballsBowled,
                     &r.runsGiven,   &r.wicketsTaken,  &r.caughtBy};
    for (int i = 0; i < 11; ++i) *head[i] = in.i32(b + 4 * i);
    for (int i = 0; i < 18; ++i) r.spare[i] = in.i32(b + 44 + 4 * i);
}

// --- Own squads -------------------------------------------------------------------

void encode(const UserOwnTeam& r, recordio::Writer& w, size_t b)
{
    for (int i = 0; i < 30; ++i)
    {
        // The bit width and order of the slots are the whole format here: slot i has its batting
        // figure at 4 * i and its bowling figure at 120 + 4 * i.
        w.f32(b + ot::batting + 4 * i, r.batting[i]);
        w.f32(b + ot::bowling + 4 * i, r.bowling[i]);
    }
    // The 120 name bytes stay zero: names are not stored.
}

void decode(UserOwnTeam& r, const recordio::Reader& in, size_t b)
{
    for (int i = 0; i < 30; ++i)
    {
        // Only the ratings are filled; r.names keeps what it held before the call, so names have
        // to be supplied separately.
        r.batting[i] = in.f32(b + ot::batting + 4 * i);
        r.bowling[i] = in.f32(b + ot::bowling + 4 * i);
    }
}

void encode(const MultiplayerUserOwnedTeam& r, recordio::Writer& w, size_t b)
{
    for (int i = 0; i < 30; ++i)
    {
        // slotName returns at most 29 bytes, so a name never fills its 30-byte field, even if the
        // array in memory has no terminator.
        w.text(b + mt::names + 30 * i, 30, slotName(r, i));
        w.f32(b + mt::batting + 4 * i, r.batting[i]);
        w.f32(b + mt::bowling + 4 * i, r.bowling[i]);
        w.i32(b + mt::teamId + 4 * i, r.teamId[i]);
        w.i32(b + mt::extraIndex + 4 * i, r.extraIndex[i]);
        w.boolean(b + mt::rightHand + i, r.rightHandBat[i]);
        w.boolean(b + mt::rightArm + i, r.rightArmBowl[i]);
        w.i32(b + mt::bowlerType + 4 * i, r.bowlerType[i]);
    }
    // The chosen eleven has its own loop because it has 11 entries; within the 30-slot loop it
    // would run past the array and into the hand flags.
    for (int i = 0; i < 11; ++i) w.i32(b + mt::selected + 4 * i, r.selectedIds[i]);
}

void decode(MultiplayerUserOwnedTeam& r, const recordio::Reader& in, size_t b)
{
    for (int i = 0; i < 30; ++i)
    {
        // At most 29 bytes are taken, so every name keeps its terminator.
        std::memset(r.name[i], 0, sizeof r.name[i]);
        std::string n = in.text(b + mt::names + 30 * i, 29);
        // Copies no terminator. The zeros set above supply it and also remove the tail of a longer
        // name that r held before.
        std::memcpy(r.name[i], n.data(), n.size());
        r.batting[i] = in.f32(b + mt::batting + 4 * i);
        r.bowling[i] = in.f32(b + mt::bowling + 4 * i);
        r.teamId[i] = in.i32(b + mt::teamId + 4 * i);
        r.extraIndex[i] = in.i32(b + mt::extraIndex + 4 * i);
        r.rightHandBat[i] = in.boolean(b + mt::rightHand + i);
        r.rightArmBowl[i] = in.boolean(b + mt::rightArm + i);
        r.bowlerType[i] = in.i32(b + mt::bowlerType + 4 * i);
    }
    for (int i = 0; i < 11; ++i) r.selectedIds[i] = in.i32(b + mt::selected + 4 * i);
}

// --- Load checks ------------------------------------------------------------------

std::string checkSingleMatchRms(const SingleMatchRms& r)
{
    // Team ids index the team table; squad indices stay below the largest squad
    // a player-data file holds; the eleven-entry fields index an eleven.
    if (!inRange(r.selectedPlayerTeam, 0, 30) || !inRange(r.selectedOpponentTeam, 0, 30))
        return "team id";
    // Squad positions go up to 29, whereas the fields checked against 10 below are positions
    // within the chosen eleven.
    for (int v : r.selectedPlayers)
        if (!inRange(v, 0, 29))
            return "selected eleven";
    if (!inRange(r.currentInningsIndex, 0, 1))
        return "innings index";
    // Here and for the bowler -1 passes as well, so code using these ids must test for it before
    // indexing an eleven.
    for (int v : r.creasePlayerIds)
        if (!inRange(v, -1, 10))
            return "crease id";
    if (!inRange(r.strikeIndex, 0, 1))
        return "strike index";
    if (!inRange(r.currentBowlerId, -1, 10))
        return "bowler id";
    // Eleven entries, each from 0 to 10 and none repeated, can only be a full permutation. An
    // order ending in 9, 9 fails at its second 9, which also means that 10 is absent.
    bool seen[11] = {};
    for (int v : r.battingOrder)
    {
        // The range test has to come first: it stops the evaluation before seen is indexed with a
        // value outside 0 to 10.
        if (!inRange(v, 0, 10) || seen[v])
            return "batting order";
        seen[v] = true;
    }
    // The upper bound is 11, one past the last entry of battingOrder, so a reader must compare the
    // index with 11 before using it.
    if (!inRange(r.nextBattingOrderIndex, 0, 11))
        return "batting order index";
    if (!inRange(r.userSelectedOvers, 0, 50))
        return "overs";
    // Both innings are tested for wickets before either is tested for balls. With bad balls in the
    // first and 11 wickets in the second, the text returned is "wickets".
    for (const InningStats& s : r.inningStats)
        if (!inRange(s.wickets, 0, 10))
            return "wickets";
    // The totals go into the score bar's, the chase's and the summary's sums:
    // negative or impossibly large ones are no match and would overflow them.
    for (const InningStats& s : r.inningStats)
    {
        if (!inRange(s.balls, 0, kMaxStoredBalls))
            return "innings balls";
        if (!inRange(s.runs, 0, kMaxStoredRuns) || !inRange(s.extras, 0, kMaxStoredRuns))
            return "innings runs";
    }
    // Autoplay's share of each innings is taken off the user's figures when the
    // match's coins are counted.
    for (int i = 0; i < 2; ++i)
        if (!inRange(r.autoplayRuns[i], 0, kMaxStoredRuns) || !inRange(r.autoplayWickets[i], 0, 10))
            return "autoplay totals";
    // An empty string means that every test passed, so callers test for emptiness and not for a
    // particular text.
    return {};
}

std::string checkPlayerStats(const PlayerStats* side, int count)
{
    // The caller guarantees that side points to at least count entries. With a count of zero the
    // loop does not run, side is not read and the result is empty.
    for (int i = 0; i < count; ++i)
    {
        const PlayerStats& p = side[i];
        if (!inRange(p.playerIndex, 0, 10) || !inRange(p.battingPosition, 0, 10))
            return "player index";
        // -1 is allowed for both and has to be told apart from a real index before a lookup;
        // playerIndex and battingPosition above may not be negative.
        if (!inRange(p.bowledBy, -1, 10) || !inRange(p.caughtBy, -1, 10))
            return "bowler or fielder index";
        if (!inRange(p.battingStatus, 0, 2))
            return "batting status";
    }
    return {};
}

int repairMultiplayerUserOwnedTeam(MultiplayerUserOwnedTeam& r)
{
    // Counts fields, not slots: one slot with two bad ratings and a bad team id adds 3. Each
    // replacement lies inside its own accepted range, so a second run over the same squad returns
    // 0.
    int fixed = 0;
    for (int i = 0; i < 30; ++i)
    {
        // Only NaN and the infinities are replaced, by 25; a finite rating stays as it is, however
        // large or negative. The comma joins the assignment and the count into one statement under
        // the if, so both happen or neither.
        if (!std::isfinite(r.batting[i]))
            r.batting[i] = 25, ++fixed;
        if (!std::isfinite(r.bowling[i]))
            r.bowling[i] = 25, ++fixed;
        if (!inRange(r.teamId[i], 0, 34))
            r.teamId[i] = 34, ++fixed;
        if (!inRange(r.bowlerType[i], 0, 4))
            r.bowlerType[i] = 0, ++fixed;
        // Only the lower side is bounded: -5 becomes -1, while any value from -1 upwards is kept.
        if (r.extraIndex[i] < -1)
            r.extraIndex[i] = -1, ++fixed;
    }
    // An entry that is no slot number becomes -1, and the other entries keep their places. 30 is
    // already outside, as the slots end at 29.
    for (int& s : r.selectedIds)
        if (!inRange(s, -1, 29))
            s = -1, ++fixed;
    return fixed;
}

std::string slotName(const MultiplayerUserOwnedTeam& r, int slot)
{
    // A slot outside 0 to 29 gives the same empty text as a free slot, so the result alone does
    // not tell the two apart.
    if (slot < 0 || slot >= 30)
        return {};
    // The length search stops after 29 bytes, so an array without a terminator cannot lead the
    // read beyond the slot.
    return std::string(r.name[slot], strnlen(r.name[slot], 29));
}

std::string cutUtf8(const std::string& s, size_t maxBytes)
{
    if (s.size() <= maxBytes)
        return s;
    // s is longer than maxBytes here, so s[n] exists and is the first byte to be dropped. For "ab"
    // followed by a two-byte character and a limit of 3, s[3] is a continuation byte; n steps back
    // to 2, the lead byte, and "ab" is returned.
    size_t n = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the cut falls before the
    // lead byte of a character that would not fit whole.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

void setSlotName(MultiplayerUserOwnedTeam& r, int slot, const std::string& name)
{
    if (slot < 0 || slot >= 30)
        return;
    // Cutting before copying keeps the last of the 30 bytes free for the terminator.
    std::string n = cutUtf8(name, 29);
    // Without clearing, a short name written over a longer one would keep the old tail. An empty
    // name leaves the slot all zero, which marks it free, but its ratings and other fields are
    // untouched.
    std::memset(r.name[slot], 0, sizeof r.name[slot]);
    std::memcpy(r.name[slot], n.data(), n.size());
}
}  // namespace records
