/*
 * Keeps the figures of both elevens and routes each update to the side it concerns. Batting and
 * bowling updates ask the state manager at the moment of the call who is batting, so that flag
 * must be switched before the first update of a new innings. Saving and loading choose their keys
 * from the current game mode, so the mode must be set before either.
 */
#include "core/PlayerStatistics.h"

#include "core/GameModeTable.h"
#include "core/GameTypes.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

namespace {
// Updates with an index outside 0 to 10 are dropped without a log line. That covers -1, the value
// that stands for no player in bowledBy and caughtBy.
bool validIndex(int i)
{
    return i >= 0 && i < 11;
}
}  // namespace

PlayerStatistics::PlayerStatistics()
{
    initSide(user);
    initSide(ai);
}

void PlayerStatistics::initSide(PlayerStats* side)
{
    for (int i = 0; i < 11; ++i)
    {
        // Assigning a fresh record first also clears the fields not named below. The -1 values are
        // needed because 0 is a real player index.
        side[i] = PlayerStats();
        side[i].playerIndex = i;
        side[i].battingPosition = i;
        side[i].bowledBy = -1;
        side[i].caughtBy = -1;
        side[i].battingStatus = BATSMAN_DID_NOT_BAT;
    }
}

// A number that is no game mode uses the quick-play keys.
const char* PlayerStatistics::userKeyForMode(int mode)
{
    const GameModeDef* def = gameModeDef(mode);
    return (def ? def : gameModeDef(QUICK_PLAY))->userStatsKey;
}

const char* PlayerStatistics::aiKeyForMode(int mode)
{
    const GameModeDef* def = gameModeDef(mode);
    return (def ? def : gameModeDef(QUICK_PLAY))->aiStatsKey;
}

// If the user bats, batting updates go to user and bowling updates to ai; in the other innings
// both swap.
PlayerStats* PlayerStatistics::battingSide()
{
    return MainstateManager::getInstance()->getIsUserBatting() ? user : ai;
}

PlayerStats* PlayerStatistics::bowlingSide()
{
    return MainstateManager::getInstance()->getIsUserBatting() ? ai : user;
}

// Runs and balls are added to the total, so 4 and then 2 gives 6. Status, out type, bowled-by and
// caught-by replace the earlier value.
void PlayerStatistics::updateBatsmanRuns(int i, int runs)
{
    if (validIndex(i))
        battingSide()[i].runs += runs;
}

void PlayerStatistics::updateBatsmanBallsPlayed(int i, int balls)
{
    if (validIndex(i))
        battingSide()[i].ballsFaced += balls;
}

void PlayerStatistics::updateBatsmanStatus(int i, int status)
{
    if (validIndex(i))
        battingSide()[i].battingStatus = status;
}

void PlayerStatistics::updateBatsmanOutType(int i, int outType)
{
    if (validIndex(i))
        battingSide()[i].outType = outType;
}

void PlayerStatistics::updateBatsmanBowledBy(int i, int bowler)
{
    if (validIndex(i))
        battingSide()[i].bowledBy = bowler;
}

void PlayerStatistics::updateBatsmanCaughtBy(int i, int fielder)
{
    if (validIndex(i))
        battingSide()[i].caughtBy = fielder;
}

void PlayerStatistics::updateBowlerBalls(int i, int balls)
{
    if (validIndex(i))
        bowlingSide()[i].ballsBowled += balls;
}

void PlayerStatistics::updateBowlerRunsGiven(int i, int runs)
{
    if (validIndex(i))
        bowlingSide()[i].runsGiven += runs;
}

void PlayerStatistics::updateBowlerWicketsTaken(int i)
{
    if (validIndex(i))
        bowlingSide()[i].wicketsTaken += 1;
}

// The caller's array must have room for eleven records; a null pointer is ignored.
void PlayerStatistics::getUserTeamStats(PlayerStats* out) const
{
    if (!out)
        return;
    for (int i = 0; i < 11; ++i) out[i] = user[i];
}

void PlayerStatistics::getAiTeamStats(PlayerStats* out) const
{
    if (!out)
        return;
    for (int i = 0; i < 11; ++i) out[i] = ai[i];
}

void PlayerStatistics::savePlayerStatistics()
{
    const int mode = MainstateManager::getInstance()->getGamemode();
    SaveUtility::savePlayerDataStats(userKeyForMode(mode), user[0], 11);
    SaveUtility::savePlayerDataStats(aiKeyForMode(mode), ai[0], 11);
}

void PlayerStatistics::loadPlayerStatistics()
{
    const int mode = MainstateManager::getInstance()->getGamemode();
    // Each side is read into a scratch copy and taken only when its indices
    // are sound, so a damaged file can never put a bad index into the match.
    PlayerStats scratch[11];
    const char* sideKeys[2] = {userKeyForMode(mode), aiKeyForMode(mode)};
    PlayerStats* sides[2] = {user, ai};
    for (int s = 0; s < 2; ++s)
    {
        // Starting from the current figures means that anything the load leaves unfilled keeps its
        // present value.
        for (int i = 0; i < 11; ++i) scratch[i] = sides[s][i];
        // A failed load keeps this side's current figures and still goes on to the other side.
        // Only a record that loads but fails the check resets its side.
        if (!SaveUtility::loadPlayerDataStats(sideKeys[s], scratch[0], 11))
            continue;
        std::string fault = records::checkPlayerStats(scratch, 11);
        if (!fault.empty())
        {
            engine::log("statistics: %s.bin has a bad %s; figures reset", sideKeys[s],
                        fault.c_str());
            initSide(sides[s]);
            continue;
        }
        for (int i = 0; i < 11; ++i) sides[s][i] = scratch[i];
    }
}

// Changes memory only; the saved figures stay until savePlayerStatistics is called.
void PlayerStatistics::resetPlayerStatistics()
{
    // Counts, positions, status and bowled-by go back to their starting
    // values; the out type, caught-by and the spare words keep theirs (the
    // scorecard reads caught-by only for a batsman out caught, and every
    // dismissal writes its out type afresh).
    PlayerStats* sides[2] = {user, ai};
    for (PlayerStats* side : sides)
    {
        for (int i = 0; i < 11; ++i)
        {
            PlayerStats& p = side[i];
            p.playerIndex = i;
            p.runs = 0;
            p.ballsFaced = 0;
            p.battingPosition = i;
            p.bowledBy = -1;
            p.battingStatus = BATSMAN_DID_NOT_BAT;
            p.ballsBowled = 0;
            p.runsGiven = 0;
            p.wicketsTaken = 0;
        }
    }
}
