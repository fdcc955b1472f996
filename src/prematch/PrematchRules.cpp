/*
 * Answers the questions of the screens before the match as plain functions: a screen passes in a
 * mode, a touch height, a squad or a random draw and gets a value back. The selection, rating and
 * toss rules and the choice of the next state keep nothing between calls. Only resumeProgress and
 * restartProgress change the game's progress, through the state, tournament and series managers.
 * They then return the state to open and leave the switch itself to the caller, so the progress is
 * in place before the next screen is asked for.
 */
#include "prematch/PrematchRules.h"

#include <cmath>
#include <iterator>

#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace prematch {

// Order is kept, so a row number is an index into the result. With a real team X and
// TEAM_QUALIFIER_A1 as qualifiers, and a real team Y and TEAM_TBD as participants, the result is
// X, Y. Quick play ignores both lists.
std::vector<int> teamSelectionList(int gameMode, const std::vector<TournamentTeamIds>& qualifiers,
                                   const std::vector<TournamentTeamIds>& participants)
{
    if (gameMode == QUICK_PLAY)
        return std::vector<int>(kQuickMatchTeams.begin(), kQuickMatchTeams.end());
    std::vector<int> teams;
    auto addReal = [&teams](TournamentTeamIds id) {
        if (id == TEAM_QUALIFIER_A1 || id == TEAM_QUALIFIER_B1 || id == TEAM_TBD)
            return;
        // TEAM_YOU itself passes; it is the highest id that can become a row.
        if (id < 0 || id > TEAM_YOU)
            return;
        teams.push_back(id);
    };
    for (TournamentTeamIds id : qualifiers) addReal(id);
    for (TournamentTeamIds id : participants) addReal(id);
    return teams;
}

bool isTap(float downY, float upY)
{
    // Only height counts, so a purely sideways move is still a tap. The limit is strict: 100 to
    // 119 is a tap, 100 to 120 a drag.
    return std::fabs(downY - upY) < kTapTolerance;
}

int teamRowAt(float yInArea, int rows)
{
    // Heights grow upwards while rows count downwards, hence the subtraction. Eight rows are 656
    // points high: y 600 gives 8 - 7.32 = 0.68, row 0; y 10 gives 7.88, row 7; y 0 gives exactly 8
    // and so -1.
    const float exact = static_cast<float>(rows) - yInArea / kTeamRowPitch;
    // Above the top row (pulled down past the start) or below the last one.
    if (exact < 0.0f || exact >= static_cast<float>(rows))
        return -1;
    // The cast rounds towards zero, so without the test above a value of -0.3, just over the top,
    // would count as row 0.
    return static_cast<int>(exact);
}

std::array<int, kElevenSlots> firstEleven()
{
    std::array<int, kElevenSlots> eleven{};
    for (int i = 0; i < kElevenSlots; ++i) eleven[i] = i;
    return eleven;
}

bool elevenHasKeeper(const std::vector<PLayerDetails>& squad, const int* eleven)
{
    for (int s = 0; s < kElevenSlots; ++s)
    {
        // `eleven` must point at kElevenSlots ints. The bounds are tested before the lookup
        // because firstEleven gives 0 to 10 whatever the squad's size: with nine players, indices
        // 9 and 10 are skipped.
        const int p = eleven[s];
        if (p >= 0 && p < static_cast<int>(squad.size()) && squad[p].playerRole == "WK")
            return true;
    }
    return false;
}

ShownRating ratingShownOnBuild(const PLayerDetails& p)
{
    const std::string& role = p.playerRole;
    if (role == "AR" || role == "BA" || role == "WK")
        return ShownRating::BATTING;
    if (role == "BO" && p.bowlType != "NA")
        return ShownRating::BOWLING;
    return ShownRating::NONE;
}

ShownRating ratingShownOnRefresh(const PLayerDetails& p, ShownRating previous)
{
    const std::string& role = p.playerRole;
    if (role == "AR" || role == "BA" || role == "WK")
        return ShownRating::BATTING;
    // Differs from the build for a BO whose bowlType is NA: his row starts with no rating and
    // gains his batting once it is refreshed.
    if (role == "BO")
        return p.bowlType != "NA" ? ShownRating::BOWLING : ShownRating::BATTING;
    return previous;
}

std::vector<std::string> rolePictures(const std::string& role)
{
    if (role == "AR")
        return {"art/batting.png", "art/bowling.png"};
    if (role == "BO")
        return {"art/bowling.png"};
    if (role == "BA")
        return {"art/batting.png"};
    if (role == "WK")
        return {"art/wicket_keeper.png"};
    return {};
}

TossOutcome decideToss(int coinDraw, bool calledHeads)
{
    TossOutcome out;
    out.fellHeads = coinDraw == kCoinDrawLowest;
    // Equality covers both ways to win: draw 0 with heads called, and draw 1 with calledHeads
    // false, where both sides are false.
    out.userWon = out.fellHeads == calledHeads;
    return out;
}

int drawCoin()
{
    return engine::random(kCoinDrawLowest, kCoinDrawHighest);
}

bool computerChoosesToBowl(int choiceDraw)
{
    // Of the eleven draws from 0 to 10, six (5 to 10) bowl and five (0 to 4) bat.
    return choiceDraw > 4;
}

int playingElevenBackState(int gameMode)
{
    if (gameMode == QUICK_PLAY)
        return STATE_NO_SCREEN_4;
    if (isSeriesWithProgress(gameMode))
        return STATE_NO_SCREEN_15;
    // Reached by any mode that the two tests above do not pick out, so a new mode lands here until
    // it gets a branch.
    return STATE_TOURNAMENT_MENU;
}

int resumeNextState(int gameMode)
{
    if (gameMode == QUICK_PLAY)
        return STATE_INGAME;
    if (isSeriesWithProgress(gameMode))
        return STATE_NO_SCREEN_15;
    return STATE_TOURNAMENT_MENU;
}

int restartNextState(int gameMode)
{
    return isSeriesWithProgress(gameMode) ? STATE_NO_SCREEN_13 : STATE_TEAM_SELECTION;
}

int resumeBackState(int gameMode)
{
    return isSeriesWithProgress(gameMode) ? STATE_NO_SCREEN_12 : STATE_MAIN_MENU;
}

bool resumeBackShowsBanner(int gameMode)
{
    return gameMode != QUICK_PLAY;
}

std::string ownTeamRecordName(int team)
{
    return "ipl_" + MainstateManager::getTeamnameById(team).fileName;
}

int resumeProgress(int gameMode)
{
    MainstateManager* state = MainstateManager::getInstance();
    if (gameMode == QUICK_PLAY)
    {
        state->loadCurrentMatchRms();
    }
    else if (isCupMode(gameMode))
    {
        TournamentManager* cup = TournamentManager::getInstance();
        // Resumed first, so that the team asked for below is the one of the resumed cup.
        cup->resumeTournament();
        // The franchise cup plays with the user's own ratings, which the hub
        // reads as it is built: load them before the switch.
        if (gameMode == TOURNMENT_IPL2016)
            state->loadUserTeam(ownTeamRecordName(cup->getSelectedUserTeam()));
    }
    else if (isSeriesWithProgress(gameMode))
    {
        SeriesManager::getInstance()->resumeSeries();
    }
    return resumeNextState(gameMode);
}

int restartProgress(int gameMode)
{
    MainstateManager* state = MainstateManager::getInstance();
    state->resetMainstateManager();
    state->resetCurrentMatchRms();

    using Builder = void (TournamentManager::*)();
    // Indexed by gameMode - TOURNAMENT_WC_T20, so the entries must follow the order of the mode
    // values: the mode one above TOURNAMENT_WC_T20 takes index 1, createIPL2015Schedule.
    static const Builder cupBuilders[] = {
        &TournamentManager::createT20Schedule,
        &TournamentManager::createIPL2015Schedule,
        &TournamentManager::createWorldCup2015Schedule,
        &TournamentManager::createChampionsTrophySchedule,
        &TournamentManager::createAsiaCupSchedule,
        &TournamentManager::createT20WorldCup2016Schedule,
        &TournamentManager::createIPL2016Schedule,
    };
    using SeriesBuilder = void (SeriesManager::*)();
    static const SeriesBuilder seriesBuilders[] = {
        &SeriesManager::create_IndiaSouthAfrica_Series,
        &SeriesManager::create_WestIndiesSrilanka_Series,
        &SeriesManager::create_PakistanEngland_Series,
        &SeriesManager::create_IrelandZimbabwe_Series,
        &SeriesManager::create_AfghanistanZimbabwe_Series,
    };

    // These stop the build when an entry is missing or extra, but not when two are swapped. The
    // lookups also rely on isCupMode and isSeriesWithProgress accepting no mode outside these
    // spans.
    static_assert(std::size(cupBuilders) == TOURNMENT_IPL2016 - TOURNAMENT_WC_T20 + 1);
    static_assert(std::size(seriesBuilders) ==
                  SERIES_AFGHANISTAN_ZIMBABWE - SERIES_INDIA_SOUTHAFRICA + 1);

    // Quick play enters neither branch: the resets above are all it needs.
    if (isCupMode(gameMode))
    {
        TournamentManager* cup = TournamentManager::getInstance();
        // The old cup is cleared before the builder runs, so the new schedule is not laid over old
        // progress.
        cup->resetTournament();
        cup->saveTournamentRms(false);
        (cup->*cupBuilders[gameMode - TOURNAMENT_WC_T20])();
        cup->loadTeamUnlockStatus(static_cast<GameModes>(gameMode));
    }
    else if (isSeriesWithProgress(gameMode))
    {
        SeriesManager* series = SeriesManager::getInstance();
        series->resetSeries();
        series->saveSeriesRMS(false);
        (series->*seriesBuilders[gameMode - SERIES_INDIA_SOUTHAFRICA])();
    }
    return restartNextState(gameMode);
}

}  // namespace prematch
