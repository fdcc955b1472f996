#pragma once
// The world tour: 19 levels, each against one national team over one or more
// matches with set overs, each with a point on the world map. The user climbs a
// level by winning all its matches; progress is kept in the world-tour record.
#include <vector>

#include "competitions/CompetitionRecords.h"
#include "core/GameTypes.h"
#include "engine/Types.h"

struct WorldTourLevel
{
    int opponent = 0;        // TournamentTeamIds
    std::vector<int> overs;  // overs per innings of each match, in playing order
    engine::Vec2 mapPoint;   // design-resolution points
};

class WorldTourManager
{
public:
    static WorldTourManager* getInstance();

    void intializeWorldTour();
    void startWorldTourGame();
    void onMatchCompleted(bool userWon);
    void loadWorldTourRms();
    void assignRms();

    std::vector<WorldTourLevel> getWolrdTourLevels() const { return levels; }
    int getWorldTourLevel() const { return currentLevel; }
    void setWorldTourLevel(int level) { currentLevel = level; }
    int getCurrentMatch() const { return currentMatch; }
    bool getCanIncrementLevel() const { return canIncrementLevel; }
    void setCanIncrementLevel(bool b);
    bool getLevelCompletedStatus() const { return levelCompleted || matchLost; }
    bool getIsMatchLost() const { return matchLost; }

private:
    WorldTourManager();
    WorldTourManager(const WorldTourManager&) = delete;
    WorldTourManager& operator=(const WorldTourManager&) = delete;

    bool isPlayable(int level, int match) const;

    int currentLevel = 0;
    int currentMatch = 0;
    bool canIncrementLevel = false;
    bool levelCompleted = false;
    bool matchLost = false;
    std::vector<WorldTourLevel> levels;
    WorldTourRms record;
};
