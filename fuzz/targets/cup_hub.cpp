// A cup's saved progress as the player meets it: chosen from the main menu,
// resumed from the resume screen, then the tournament hub and the fixtures
// screen built from it through the real screen switch (headless), a few frames
// each.
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "app/GameHooks.h"
#include "app/SceneFactory.h"
#include "competitions/TournamentManager.h"
#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/Director.h"
#include "prematch/PrematchRules.h"

namespace {
struct Cup
{
    void (TournamentManager::*build)();
    int id;
    int mode;
};
// One cup of each knock-out format, the first byte of the input choosing.
const Cup kCups[] = {
    {&TournamentManager::createWorldCup2015Schedule, 3, TOURNAMENT_WORLDCUP},
    {&TournamentManager::createAsiaCupSchedule, 5, TOURNAMENT_ASIACUP},
    {&TournamentManager::createT20WorldCup2016Schedule, 6, TOURNAMENT_T20WORLDCUP_2016},
    {&TournamentManager::createIPL2016Schedule, 7, TOURNMENT_IPL2016},
};

void frames(int n)
{
    for (int i = 0; i < n; ++i) engine::Director::getInstance()->mainLoop();
}
}  // namespace

CRICKET_FUZZ_TARGET(cup_hub)
{
    if (size == 0)
        return 0;
    static bool screens = [] {
        registerGameScreens();
        registerGameHooks();
        return true;
    }();
    (void)screens;
    fuzz::beginInput();
    engine::Director::getInstance()->reset();
    const Cup& cup = kCups[data[0] % 4];
    ++data, --size;

    TournamentManager* tm = TournamentManager::getInstance();
    MainstateManager* state = MainstateManager::getInstance();
    fuzz::writeFile(SaveUtility::pathForKey(TournamentManager::recordNameForTournament(cup.id)),
                    data, size);
    // As the main menu's cup button does.
    (tm->*cup.build)();
    state->setGameMode(cup.mode);
    tm->loadTournamentRms();
    if (!tm->isTournamentRmsAvailable())
        return 0;
    // The resume screen's Resume.
    state->switchState(prematch::resumeProgress(cup.mode), 0, -1);
    frames(3);
    state->switchState(STATE_TOURNAMENT_MENU, 0, -1);
    frames(3);
    state->switchState(STATE_FIXTURES, 0, -1);
    frames(3);
    engine::Director::getInstance()->reset();
    return 0;
}
