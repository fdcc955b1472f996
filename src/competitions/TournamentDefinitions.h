#pragma once
// The fixed definitions of the seven cups: teams in group order, the fixtures of
// the qualifier and league stages in play order, and the stage counts.
#include <utility>
#include <vector>

#include "core/GameTypes.h"

namespace competitions {
struct TournamentDefinition
{
    int id = 0;                   // GameModes value 1..7
    int groupCount = 0;           // main groups
    int qualifierGroupCount = 0;  // qualifier groups (T20 World Cup 2016 only)
    int qualifierMatches = 0;
    int leagueMatches = 0;
    int totalMatches = 0;  // qualifier + league + knock-out
    int eliminatorCount = 0;
    int quarterFinalCount = 0;
    int knockoutFormat = 0;
    int qualifierUnlockStatus = 1;              // status of the qualifier teams in the unlock list
    int mainUnlockStatus = 1;                   // status of the main teams in the unlock list
    std::vector<int> qualifierTeams;            // group after group
    std::vector<int> mainTeams;                 // group after group (32, 33: qualifier winners)
    std::vector<std::pair<int, int>> fixtures;  // qualifier then league fixtures
};

// Definition of cup `id` (1..7); null for any other id.
const TournamentDefinition* tournamentDefinition(int id);
}  // namespace competitions
