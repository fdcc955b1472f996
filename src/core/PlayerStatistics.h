#pragma once
// Every player's figures in the match being played: eleven PlayerStats for
// each side, the user's side first. Batting updates go to the batting side and
// bowling updates to the other, decided at each call by whether the user bats.
#include "core/Records.h"

class PlayerStatistics
{
public:
    PlayerStatistics();

    void updateBatsmanRuns(int index, int runs);
    void updateBatsmanBallsPlayed(int index, int balls);
    void updateBatsmanStatus(int index, int status);
    void updateBatsmanOutType(int index, int outType);
    void updateBatsmanBowledBy(int index, int bowler);
    void updateBatsmanCaughtBy(int index, int fielder);
    void updateBowlerBalls(int index, int balls);
    void updateBowlerRunsGiven(int index, int runs);
    void updateBowlerWicketsTaken(int index);

    void getUserTeamStats(PlayerStats* out) const;
    void getAiTeamStats(PlayerStats* out) const;

    // Save and load under the current game mode's two keys.
    void savePlayerStatistics();
    void loadPlayerStatistics();
    void resetPlayerStatistics();

    // The (user, AI) keys of a game mode.
    static const char* userKeyForMode(int mode);
    static const char* aiKeyForMode(int mode);

    PlayerStats user[11];
    PlayerStats ai[11];

private:
    PlayerStats* battingSide();
    PlayerStats* bowlingSide();
    static void initSide(PlayerStats* side);
};
