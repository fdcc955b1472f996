// A cup's saved progress ("tournament_<cup>_rms.bin"): read when the cup is
// chosen, checked against the freshly built cup, resumed from the resume
// screen, shown on the hub and played on to the final.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "competitions/TournamentManager.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"

namespace {
struct Cup
{
    void (TournamentManager::*build)();
    int id;
};
const Cup kCups[] = {
    {&TournamentManager::createT20Schedule, 1},
    {&TournamentManager::createIPL2015Schedule, 2},
    {&TournamentManager::createWorldCup2015Schedule, 3},
    {&TournamentManager::createChampionsTrophySchedule, 4},
    {&TournamentManager::createAsiaCupSchedule, 5},
    {&TournamentManager::createT20WorldCup2016Schedule, 6},
    {&TournamentManager::createIPL2016Schedule, 7},
};

void playCup(TournamentManager* cup, const Cup& c, const uint8_t* data, size_t size)
{
    (cup->*c.build)();
    fuzz::writeFile(SaveUtility::pathForKey(TournamentManager::recordNameForTournament(c.id)), data,
                    size);
    cup->loadTournamentRms();
    if (!cup->isTournamentRmsAvailable())
        return;
    cup->resumeTournament();
    // What the hub shows.
    cup->getTournamentRankings();
    cup->getQualifierRankings();
    cup->getTournamentMatchWinners();
    cup->getTournamentWinner();
    for (TournamentTeamIds team : cup->getParticipants()) cup->getTeamIndex(team);
    // The rest of the cup, the user winning every other match.
    bool win = true;
    for (int played = 0; played < 2 * TournamentRMS::kMaxMatches; ++played)
    {
        if (cup->getIsTournamentCompleted() ||
            cup->getCurrentMatchIndex() >= cup->getTotalMatches())
            break;
        cup->setUserMatchWinner(win, 150, 120, 140, 120);
        win = !win;
        if (cup->getIsTournamentCompleted())
            break;
    }
    cup->getTournamentWinner();
}
}  // namespace

CRICKET_FUZZ_TARGET(tournament)
{
    fuzz::beginInput(false);
    MainstateManager::getInstance();
    TournamentManager* cup = TournamentManager::getInstance();
    for (const Cup& c : kCups) playCup(cup, c, data, size);
    return 0;
}
