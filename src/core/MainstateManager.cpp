// Construction of the state manager and the profile records it loads.
#include "core/MainstateManager.h"

#include <cstdint>

#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

MainstateManager* MainstateManager::instance = nullptr;

MainstateManager* MainstateManager::getInstance()
{
    if (!instance)
        new MainstateManager();  // the constructor registers itself first
    return instance;
}

void MainstateManager::resetInstanceForTests()
{
    delete instance;
    instance = nullptr;
}

MainstateManager::~MainstateManager()
{
    delete playerStatistics;
    if (instance == this)
        instance = nullptr;
}

MainstateManager::MainstateManager()
{
    engine::log("created MainstateManager..");
    // Registered before anything is read, so code reached from the rest of the
    // construction that asks for the instance gets this object.
    instance = this;

    // A step whose records were being saved together when the last run stopped
    // (a match's booking, a purchase) is finished first, so every record read
    // below holds all of it or none of it.
    recordio::completePendingSaves(engine::FileUtils::getInstance()->getWritablePath());

    playerStatistics = new PlayerStatistics();
    // The match settings, squads, own teams, wallet and session start from
    // their own defaults (a quick match of India against Australia, 1 over,
    // no coins until the profile is read, nobody signed in).
    currentState = 0;
    gameSceneState = false;
    currentMatchRmsName = "quick_match_rms";

    createTeams();

    // The current-match record starts from its construction defaults; the
    // stored one is read when a game mode is chosen.
    currentMatchRms = SingleMatchRms();
    currentMatchRms.isAvailable = false;
    currentMatchRms.selectedPlayerTeam = TEAM_INDIA;
    currentMatchRms.selectedOpponentTeam = TEAM_AUSTRALIA;
    currentMatchRms.isUserBatting = true;
    currentMatchRms.currentInningsIndex = 0;
    currentMatchRms.inningStats[0] = match.inningStats[0];
    currentMatchRms.inningStats[1] = match.inningStats[1];
    currentMatchRms.isSelectionPending = true;
    currentMatchRms.creasePlayerIds[0] = -1;
    currentMatchRms.creasePlayerIds[1] = -1;
    currentMatchRms.strikeIndex = 0;
    currentMatchRms.currentBowlerId = -1;
    currentMatchRms.openersDone = false;
    currentMatchRms.nextBattingOrderIndex = 0;
    currentMatchRms.newBowlerPending = true;
    for (int i = 0; i < 11; ++i)
    {
        currentMatchRms.selectedPlayers[i] = i;
        currentMatchRms.battingOrder[i] = i;
        match.selectedPlayers[i] = i;
    }

    loadProfileRecords();

    readSquad(TEAM_INDIA, squads.userSquad);
    readSquad(TEAM_PAKISTAN, squads.aiSquad);
    squads.selectedPlayersData.clear();
    for (int i = 0; i < 11; ++i)
        if (match.selectedPlayers[i] < static_cast<int>(squads.userSquad.size()))
            squads.selectedPlayersData.push_back(squads.userSquad[match.selectedPlayers[i]]);
    facebookScoreboard = nullptr;
}

void MainstateManager::loadProfileRecords()
{
    // Tutorial flags first.
    Tutorial tutorial;
    if (SaveUtility::ReadGameTutorialRMS(tutorial, 1))
    {
        if (tutorial.squadTutorialStep < 0 || tutorial.squadTutorialStep > 100)
            tutorial.squadTutorialStep = -1;
    }
    else
    {
        tutorial = Tutorial();
        tutorial.squadTutorialStep = -1;
        SaveUtility::saveGameTutorialRMS(tutorial, 1);
    }
    gameTutorialRms = tutorial;

    // Then the user stats. A file that is missing or of the wrong size (a torn
    // or damaged one is kept aside as .bad by the reader) gives a new profile
    // with its marker set, so it never earns the one-time bonus as well.
    UserStats stats;
    if (!SaveUtility::ReadUserStatsRMS(stats, 1))
    {
        stats = UserStats();
        stats.coins = 5000;
        for (int& s : stats.shotStrength) s = 100;
        stats.bonusCoinsMarker = 1;
        SaveUtility::saveUserStatsRMS(stats, 1);
    }
    // A negative balance is no balance: the main menu would show it and the
    // bonus below could not lift it into range.
    if (stats.coins < 0)
    {
        engine::log("record: stored coins %d out of range; 0 taken", stats.coins);
        stats.coins = 0;
    }
    wallet.coinBalance = stats.coins;

    // Load-time checks, in memory only; they reach the file with the next save.
    for (int i = 0; i < 2; ++i)
        if (stats.itemPurchaseStatus[i] < 0 || stats.itemPurchaseStatus[i] > 5)
            stats.itemPurchaseStatus[i] = 0;
    if (stats.reserved380 < 0 || stats.reserved380 > 5)
        stats.reserved380 = 0;
    if (stats.bonusCoinsMarker != 1 && stats.bonusCoinsMarker != 4)
    {
        stats.coins = stats.coins > INT32_MAX - 5000 ? INT32_MAX : stats.coins + 5000;
        stats.bonusCoinsMarker = 4;
        wallet.coinBalance = stats.coins;
    }
    if (stats.reserved384 < 0 || stats.reserved384 > 100)
        stats.reserved384 = 0;
    if (stats.reserved388 < 0 || stats.reserved388 > 2)
        stats.reserved388 = 0;
    if (stats.hatTrickCount < 0 || stats.hatTrickCount > 20000)
        stats.hatTrickCount = 0;
    if (stats.isSoundDisabled < 0 || stats.isSoundDisabled > 1)
        stats.isSoundDisabled = 0;
    if (stats.isMusicDisabled < 0 || stats.isMusicDisabled > 1)
        stats.isMusicDisabled = 0;
    for (int& s : stats.shotStrength)
        if (s < 0 || s > 100)
            s = 100;
    userStats = stats;
}
