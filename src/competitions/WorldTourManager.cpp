/*
 * Steps the player through a fixed ladder of opponents, each beaten by winning a short series of
 * matches. The table is copied into levels, and the pair currentLevel and currentMatch points at
 * the next match to play. Starting a match hands its overs and opponent to the competitions code;
 * its result moves the pair on and saves it. Loading puts a saved pair back only if it fits the
 * table.
 */
#include "competitions/WorldTourManager.h"

#include "competitions/CoreLink.h"
#include "core/GameModeTable.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

namespace {
const char* const kRecordName = gameModeDef(WORLD_TOUR)->competitionRecord;

struct LevelRow
{
    int opponent;
    std::vector<int> overs;
    float x, y;
};

// Row order is the order of play, and saved progress stores the row index, so moving or inserting
// rows changes what an existing save points to.
const LevelRow kLevels[] = {
    {TEAM_OMAN, {2}, 835, 480},
    {TEAM_SCOTLAND, {2}, 609, 312},
    {TEAM_NETHERLANDS, {2}, 651, 593},
    {TEAM_NEPAL, {5}, 927, 506},
    {TEAM_KENYA, {5}, 762, 343},
    {TEAM_HONGKONG, {5}, 1037, 488},
    {TEAM_CANADA, {5}, 202, 626},
    {TEAM_IRELAND, {10}, 595, 596},
    {TEAM_ZIMBABWE, {2, 2, 2}, 729, 312},
    {TEAM_AFGHANISTAN, {2, 2, 5}, 861, 527},
    {TEAM_WESTINDIES, {2, 5, 5}, 413, 419},
    {TEAM_PAKISTAN, {5, 10, 15}, 875, 516},
    {TEAM_BANGLADESH, {20}, 947, 487},
    {TEAM_SRILANKA, {5, 10, 15}, 919, 428},
    {TEAM_ENGLAND, {10, 10, 10}, 617, 596},
    {TEAM_INDIA, {10, 10, 20}, 908, 478},
    {TEAM_NEWZEALAND, {10, 15, 20}, 1181, 214},
    {TEAM_SOUTHAFRICA, {20, 20, 20}, 721, 291},
    {TEAM_AUSTRALIA, {5, 10, 15, 20, 50}, 1111, 314},
};
}  // namespace

WorldTourManager* WorldTourManager::getInstance()
{
    static WorldTourManager* instance = new WorldTourManager();
    return instance;
}

WorldTourManager::WorldTourManager()
{
    intializeWorldTour();
}

// Resets progress in memory only; the saved record is left untouched until assignRms runs.
void WorldTourManager::intializeWorldTour()
{
    currentLevel = 0;
    currentMatch = 0;
    canIncrementLevel = false;
    levelCompleted = false;
    matchLost = false;
    levels.clear();
    for (const LevelRow& row : kLevels)
        levels.push_back(WorldTourLevel{row.opponent, row.overs, engine::Vec2(row.x, row.y)});
}

bool WorldTourManager::isPlayable(int level, int match) const
{
    // The level is tested first because levels[level] is read afterwards. A finished tour, at
    // level 19, therefore gives false instead of reading past the end.
    return level >= 0 && level < static_cast<int>(levels.size()) && match >= 0 &&
           match < static_cast<int>(levels[level].overs.size());
}

void WorldTourManager::startWorldTourGame()
{
    if (!isPlayable(currentLevel, currentMatch))
    {
        engine::log("WorldTourManager: no match at level %d, match %d", currentLevel, currentMatch);
        return;
    }
    canIncrementLevel = false;
    levelCompleted = false;
    matchLost = false;
    const WorldTourLevel& level = levels[currentLevel];
    competitions::prepareMatch(level.overs[currentMatch],
                               static_cast<TournamentTeamIds>(level.opponent));
}

void WorldTourManager::onMatchCompleted(bool userWon)
{
    if (!isPlayable(currentLevel, currentMatch))
    {
        engine::log("WorldTourManager: result at level %d, match %d ignored", currentLevel,
                    currentMatch);
        return;
    }
    if (userWon)
    {
        ++currentMatch;
        // Winning match 2 of level 8, whose overs are {2, 2, 2}, makes currentMatch 3, so play
        // moves to level 9, match 0.
        if (currentMatch >= static_cast<int>(levels[currentLevel].overs.size()))
        {
            ++currentLevel;
            currentMatch = 0;
            canIncrementLevel = true;
            levelCompleted = true;
        }
    }
    else
    {
        // Level and match stay put, so a defeat means replaying the same match, with earlier wins
        // in the series kept.
        matchLost = true;
    }
    assignRms();
}

void WorldTourManager::assignRms()
{
    record.canIncrementLevel = canIncrementLevel;
    record.currentLevel = currentLevel;
    record.currentMatch = currentMatch;
    SaveUtility::saveWorldTourRms(kRecordName, record, 1);
}

// Fields are assigned only after the checks pass, so a failed read or a rejected record leaves the
// current progress unchanged.
void WorldTourManager::loadWorldTourRms()
{
    WorldTourRms loaded;
    if (!SaveUtility::ReadWorldTourRms(kRecordName, loaded, 1))
        return;
    // Level 19 with match 0 is the finished tour; anything else must name a
    // match of the table.
    bool finished =
        loaded.currentLevel == static_cast<int>(levels.size()) && loaded.currentMatch == 0;
    if (!finished && !isPlayable(loaded.currentLevel, loaded.currentMatch))
    {
        std::string path = SaveUtility::pathForKey(kRecordName);
        engine::log(
            "WorldTourManager: saved level %d, match %d does not exist; tour kept as it is, the "
            "record kept aside as %s.bad",
            loaded.currentLevel, loaded.currentMatch, path.c_str());
        recordio::keepAside(path);
        return;
    }
    record = loaded;
    canIncrementLevel = loaded.canIncrementLevel;
    currentLevel = loaded.currentLevel;
    currentMatch = loaded.currentMatch;
}

void WorldTourManager::setCanIncrementLevel(bool b)
{
    // Clearing also drops the last result's flags; setting leaves them alone. Either way the new
    // value is saved at once.
    if (!b)
    {
        levelCompleted = false;
        matchLost = false;
    }
    canIncrementLevel = b;
    assignRms();
}
