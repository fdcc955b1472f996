#pragma once
// The few services of the game core that the competition models use, in one
// place: team ranks, the stored team-unlock pairs of the user stats, and the
// match settings of a world-tour match.
#include "core/GameTypes.h"
#include "core/Records.h"

namespace competitions {
// The team's rank (1 the strongest) from the team table.
int teamRank(TournamentTeamIds team);

// The profile's user stats, which hold the stored team-unlock pairs, and their save.
UserStats& storedUserStats();
void saveStoredUserStats();

// Sets the overs and the opponent of the next match and loads the opponent's squad.
void prepareMatch(int overs, TournamentTeamIds opponent);

// Installs what the core asks of the competitions: choosing a cup mode reads
// that cup's saved progress.
void installCoreHooks();
}  // namespace competitions
