// The current match (live values and the stored record), teams, game modes
// and the squads.
#include <cstdio>

#include "core/CompetitionLink.h"
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "core/MatchLink.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

namespace {

// Player-data squads shorter than this are padded, so the eleven and the
// opponent's first eleven always exist.
constexpr size_t kMinSquad = 11;
}  // namespace

// Competition progress is read when a cup mode is chosen.
static void loadTournamentProgress()
{
    // With no cup hook installed nothing is loaded, and choosing the mode still goes through.
    if (competitionlink::hooks().loadCupProgress)
        competitionlink::hooks().loadCupProgress();
}

TeamName MainstateManager::getTeamnameById(int id)
{
    return teamNameForId(id);
}

void MainstateManager::createTeams()
{
    // Assigning replaces the whole list, so a second call does not add the teams twice.
    squads.teamList.assign(quickPlayTeamIds, quickPlayTeamIds + kQuickPlayTeamCount);
}

bool MainstateManager::setGameMode(int mode)
{
    if (!gameModeDef(mode))
    {
        engine::log("setGameMode: unknown game mode %d refused", mode);
        return false;
    }
    // gameMode has to change before the record check below: resetCurrentMatchRms looks the mode up
    // again to decide which files it may write.
    const GameModeDef& def = *gameModeDef(mode);
    gameMode = def.mode;
    // Nothing of the new mode's match is in memory yet: until it is read or
    // played, the background must not write the reset figures over it.
    matchInProgress = false;
    // Runs before checkRmsAvailable because a record reset there copies the live innings figures,
    // which would otherwise be those of the previous mode's match.
    resetMainstateManager();
    if (def.matchRecord)
        currentMatchRmsName = def.matchRecord;
    const bool competition = def.kind == GameModeKind::Cup || def.kind == GameModeKind::Series;
    if (competition && def.competitionRecord)
        loadTournamentProgress();
    // Online play never looks for a stored match to resume.
    if (mode != MULTIPLAYER)
        checkRmsAvailable();
    return true;
}

void MainstateManager::padSquad(std::vector<PLayerDetails>& squad, const std::string& team)
{
    if (squad.size() >= kMinSquad)
        return;
    engine::log("player data: %s has %zu players; padded to %zu with placeholders", team.c_str(),
                squad.size(), kMinSquad);
    // Names continue from the current size: a squad of 9 gains "Player 10" and "Player 11". Each
    // pass adds one entry, which is what ends the loop.
    while (squad.size() < kMinSquad)
    {
        PLayerDetails p;
        p.name = "Player " + convertIntToString(static_cast<int>(squad.size()) + 1);
        p.battingAvg = 30;
        p.bowlingAvg = 30;
        p.battingHand = "R";
        p.bowlingHand = "R";
        p.playerRole = "AR";
        p.bowlType = "M";
        squad.push_back(p);
    }
}

// Reads one team's player file into the squad and pads it to eleven. It does not empty the squad
// itself; the loaders below clear it before calling.
void MainstateManager::readSquad(int team, std::vector<PLayerDetails>& squad)
{
    std::string path = "PlayerData/" + getTeamnameById(team).fileName;
    engine::log("teamname  =%s", path.c_str());
    PlayerDataReader::ReadXmlData(path, &squad);
    padSquad(squad, path);
}

// Searches the opponent's first eleven only and stores a position in that squad. With "WK" at
// positions 3 and 8 the later one, 8, is kept; with none, the previous id stays.
void MainstateManager::findOpponentKeeper()
{
    for (int i = 0; i < 11 && i < static_cast<int>(squads.aiSquad.size()); ++i)
        if (squads.aiSquad[i].playerRole == "WK")
            match.aiKeeperId = i;
}

// Lays the own team's figures over the squad just read, pairing slot i with squad position i for
// at most 30 players. Ratings are replaced in every paired slot, but an empty stored name keeps
// the name from the player file. Only the squad in memory changes.
void MainstateManager::applyOwnTeamRatings()
{
    for (int i = 0; i < 30 && i < static_cast<int>(squads.userSquad.size()); ++i)
    {
        squads.userSquad[i].battingAvg = owned.userOwnTeam.batting[i];
        squads.userSquad[i].bowlingAvg = owned.userOwnTeam.bowling[i];
        if (!owned.userOwnTeam.names[i].empty())
            squads.userSquad[i].name = owned.userOwnTeam.names[i];
    }
}

void MainstateManager::fetchPlayerDetails(int userTeam, int opponentTeam)
{
    squads.userSquad.clear();
    squads.aiSquad.clear();
    engine::log("indexes  =%d, %d", userTeam, opponentTeam);
    readSquad(userTeam, squads.userSquad);
    readSquad(opponentTeam, squads.aiSquad);
    // Needs the opponent squad read above. The own keeper is not searched for here;
    // setSelectedPlayers does that, since it depends on the chosen eleven.
    findOpponentKeeper();
    if (gameMode == TOURNMENT_IPL2016)
        applyOwnTeamRatings();
}

void MainstateManager::loadOpponentTeamData(int team)
{
    squads.aiSquad.clear();
    readSquad(team, squads.aiSquad);
}

void MainstateManager::loadPlayerTeamData(int team)
{
    squads.userSquad.clear();
    squads.selectedPlayersData.clear();
    readSquad(team, squads.userSquad);
    // The ratings go in before the eleven is rebuilt, because updateWithSelectedPlayers copies the
    // player entries. Swapped round, selectedPlayersData would keep the figures from the file.
    applyOwnTeamRatings();
    updateWithSelectedPlayers();
}

// ---- live values mirrored into the record ----------------------------------

void MainstateManager::setSelectedPlayerTeam(int team)
{
    // The setters in this group change the live value and the record in memory together. Nothing
    // reaches the disk until the record is saved, and a value set on one side alone would be lost
    // or stale after a resume.
    match.userTeamId = team;
    currentMatchRms.selectedPlayerTeam = team;
}

void MainstateManager::setSelectedOpponentTeam(int team)
{
    match.opponentTeamId = team;
    currentMatchRms.selectedOpponentTeam = team;
}

void MainstateManager::setUserSelectedOvers(int overs)
{
    match.userSelectedOvers = overs;
    currentMatchRms.userSelectedOvers = overs;
}

void MainstateManager::setIsUserBatting(bool batting)
{
    match.isUserBatting = batting;
    currentMatchRms.isUserBatting = batting;
    // Marks the record as available in memory only; the flag is stored with the next save.
    saveCurrentMatchRmsAvailable();
}

void MainstateManager::incrementInningIndex()
{
    // Sets the index to 1 instead of adding, so a repeated call cannot run past the two innings
    // the arrays hold.
    match.currentInningsIndex = 1;
    currentMatchRms.currentInningsIndex = 1;
}

void MainstateManager::incrementFours()
{
    ++match.totalFours;
    currentMatchRms.totalFours = match.totalFours;
}

void MainstateManager::incrementSixes()
{
    ++match.totalSixes;
    currentMatchRms.totalSixes = match.totalSixes;
}

// Takes eleven squad indices, so the array must hold at least 11 values. The keeper id is the
// position within the eleven, not the squad index: if players[4] is 13 and squad entry 13 is the
// first "WK", the id becomes 4. The user squad must be loaded by then; if no keeper is found, the
// previous id stays.
void MainstateManager::setSelectedPlayers(const int* players)
{
    if (!players)
        return;
    bool keeperFound = false;
    for (int i = 0; i < 11; ++i)
    {
        match.selectedPlayers[i] = players[i];
        currentMatchRms.selectedPlayers[i] = players[i];
        int idx = players[i];
        if (!keeperFound && idx >= 0 && idx < static_cast<int>(squads.userSquad.size()) &&
            squads.userSquad[idx].playerRole == "WK")
        {
            match.userKeeperId = i;
            keeperFound = true;
        }
    }
}

// The caller's buffer must have room for 11 values.
void MainstateManager::getSelectedPlayers(int* players) const
{
    if (!players)
        return;
    for (int i = 0; i < 11; ++i) players[i] = match.selectedPlayers[i];
}

void MainstateManager::setUserTeamKeeperId(int position)
{
    if (position >= 0 && position < 11)
        match.userKeeperId = position;
}

// Rebuilds the eleven's player data from the squad, so it must run again whenever the squad or the
// selection changes. An index outside the squad is skipped, which shortens the list and moves
// later players up a place.
void MainstateManager::updateWithSelectedPlayers()
{
    squads.selectedPlayersData.clear();
    for (int i = 0; i < 11; ++i)
    {
        int idx = match.selectedPlayers[i];
        if (idx >= 0 && idx < static_cast<int>(squads.userSquad.size()))
            squads.selectedPlayersData.push_back(squads.userSquad[idx]);
    }
}

InningStats MainstateManager::getInningStats(int innings) const
{
    // An innings other than 0 or 1 gives default figures instead of reading past the array.
    if (innings < 0 || innings > 1)
        return InningStats();
    return match.inningStats[innings];
}

int MainstateManager::getAutoplayRuns(int innings) const
{
    return innings == 0 || innings == 1 ? match.autoplayRuns[innings] : 0;
}

int MainstateManager::getAutoplayWickets(int innings) const
{
    return innings == 0 || innings == 1 ? match.autoplayWickets[innings] : 0;
}

void MainstateManager::incrementAutoplayRuns(int runs)
{
    // Any index but 1 counts as the first innings, which keeps the array access in range.
    int i = match.currentInningsIndex == 1 ? 1 : 0;
    match.autoplayRuns[i] += runs;
    currentMatchRms.autoplayRuns[i] = match.autoplayRuns[i];
}

void MainstateManager::incrementAutoplayWickets()
{
    int i = match.currentInningsIndex == 1 ? 1 : 0;
    match.autoplayWickets[i] += 1;
    currentMatchRms.autoplayWickets[i] = match.autoplayWickets[i];
}

void MainstateManager::setInningStatistics()
{
    engine::log("set inning stats");
    if (!matchInProgress)
        return;
    // The totals come from the pitch view, which exists only from the match
    // root's first frame on: before that (or with no match) nothing is copied.
    if (currentState == STATE_INGAME && matchlink::pitchViewExists() &&
        matchlink::hooks().copyPitchTotals)
    {
        int i = match.currentInningsIndex == 1 ? 1 : 0;
        matchlink::hooks().copyPitchTotals(match.inningStats[i]);
        // Both innings are mirrored, so the record matches the live match even though only the
        // running innings was refreshed.
        currentMatchRms.inningStats[0] = match.inningStats[0];
        currentMatchRms.inningStats[1] = match.inningStats[1];
    }
    // Also reached when no totals were copied; the record is then saved with the figures it
    // already holds.
    saveCurrentMatchRms();
}

void MainstateManager::resetMainstateManager()
{
    // Clears the live side only. currentMatchRms and its file are untouched, so a stored match
    // survives until checkRmsAvailable decides about it.
    match.resetLive();
    playerStatistics->resetPlayerStatistics();
}

void MainstateManager::checkRmsAvailable()
{
    SingleMatchRms stored;
    if (!SaveUtility::ReadCurrentMatchRms(currentMatchRmsName, stored, 1))
    {
        // Without a readable record the mode starts from defaults, and the reset also writes them
        // to disk if the mode keeps a match record.
        resetCurrentMatchRms();
        return;
    }
    std::string fault = records::checkSingleMatchRms(stored);
    if (!fault.empty())
    {
        // A record whose indices cannot be used is not offered for resuming;
        // the damaged file is kept aside before the reset one replaces it.
        std::string path = SaveUtility::pathForKey(currentMatchRmsName);
        engine::log("match record %s has a bad %s; kept aside as %s.bad and reset",
                    currentMatchRmsName.c_str(), fault.c_str(), path.c_str());
        std::rename(path.c_str(), (path + ".bad").c_str());
        resetCurrentMatchRms();
        return;
    }
    // Only the record is filled here. The live values stay reset, and matchInProgress stays false,
    // until loadCurrentMatchRms takes the record over.
    currentMatchRms = stored;
}

// Resumes the match held in currentMatchRms, which must already be filled; no match record is read
// from disk here. Live values are copied first, then the squads are read for the stored teams, and
// the eleven is built last from both.
void MainstateManager::loadCurrentMatchRms()
{
    matchInProgress = true;
    const SingleMatchRms& r = currentMatchRms;
    match.currentInningsIndex = r.currentInningsIndex;
    match.inningStats[0] = r.inningStats[0];
    match.inningStats[1] = r.inningStats[1];
    match.isUserBatting = r.isUserBatting;
    match.opponentTeamId = r.selectedOpponentTeam;
    match.userSelectedOvers = r.userSelectedOvers;
    for (int i = 0; i < 11; ++i) match.selectedPlayers[i] = r.selectedPlayers[i];
    match.userTeamId = r.selectedPlayerTeam;

    playerStatistics->loadPlayerStatistics();

    fetchPlayerDetails(match.userTeamId, match.opponentTeamId);
    // The stored eleven indexes the squad just read. An index past its end
    // (a damaged record) would leave the eleven short, so the first eleven of
    // the squad plays instead.
    bool elevenFits = true;
    // This can only be judged after fetchPlayerDetails, since the squad's size is not known
    // before. With a 15-player squad, index 14 fits and 15 does not.
    for (int i = 0; i < 11; ++i)
        if (match.selectedPlayers[i] >= static_cast<int>(squads.userSquad.size()))
            elevenFits = false;
    if (!elevenFits)
    {
        engine::log(
            "match record %s: selected eleven outside the %zu-player squad; the first "
            "eleven plays",
            currentMatchRmsName.c_str(), squads.userSquad.size());
        // One bad index replaces the whole eleven, and the record is corrected along with the live
        // selection so that the next save does not bring the bad index back.
        for (int i = 0; i < 11; ++i)
            match.selectedPlayers[i] = currentMatchRms.selectedPlayers[i] = i;
    }
    updateWithSelectedPlayers();

    // Uses the overs copied above. For a 2-over match the limit is 12: 12 stored fours are kept,
    // while 13 or a negative count becomes 0. Fours and sixes are checked separately.
    int maxBoundaries = match.userSelectedOvers * 6;
    match.totalFours = (r.totalFours < 0 || r.totalFours > maxBoundaries) ? 0 : r.totalFours;
    match.totalSixes = (r.totalSixes < 0 || r.totalSixes > maxBoundaries) ? 0 : r.totalSixes;

    for (int i = 0; i < 2; ++i)
    {
        match.autoplayRuns[i] = r.autoplayRuns[i];
        match.autoplayWickets[i] = r.autoplayWickets[i];
    }
    if (match.autoplayRuns[0] < 0 || match.autoplayRuns[0] > 400)
        for (int i = 0; i < 2; ++i) match.autoplayRuns[i] = match.autoplayWickets[i] = 0;
}

// Writes currentMatchRms as it stands, so live values must have been mirrored into it beforehand.
// The match record and the player figures are decided separately, as a mode may own one and not
// the other.
void MainstateManager::saveCurrentMatchRms()
{
    // Online play keeps no match record and no figures on disk; the modes that
    // share another mode's files write only what is their own.
    const GameModeDef& def = *gameModeDef(gameMode);
    if (modeWritesMatchRecord(def))
        SaveUtility::saveCurrentMatchRms(currentMatchRmsName, currentMatchRms, 1);
    if (modeWritesStatistics(def))
        playerStatistics->savePlayerStatistics();
}

// Puts the record back to a new match, then brings the live values into line with it and saves.
// The selected overs are left as they are.
void MainstateManager::resetCurrentMatchRms()
{
    SingleMatchRms& r = currentMatchRms;
    r.isAvailable = false;
    r.currentInningsIndex = 0;
    r.isUserBatting = false;
    r.selectedOpponentTeam = TEAM_AUSTRALIA;
    r.selectedPlayerTeam = TEAM_INDIA;
    // The innings figures come from the live match instead of being cleared here, so the caller
    // must have reset that first, as setGameMode does.
    r.inningStats[0] = match.inningStats[0];
    r.inningStats[1] = match.inningStats[1];
    r.isSelectionPending = true;
    // Player ids start at 0, so -1 stands for nobody chosen yet, here and for the bowler.
    r.creasePlayerIds[0] = -1;
    r.creasePlayerIds[1] = -1;
    r.strikeIndex = 0;
    r.currentBowlerId = -1;
    r.openersDone = false;
    for (int i = 0; i < 2; ++i) r.autoplayRuns[i] = r.autoplayWickets[i] = 0;
    for (int i = 0; i < 11; ++i)
    {
        match.selectedPlayers[i] = i;
        r.selectedPlayers[i] = i;
        r.battingOrder[i] = i;
    }
    r.newBowlerPending = true;
    r.nextBattingOrderIndex = 0;

    // The figures are cleared in memory for every mode, but only a mode that writes its own
    // statistics replaces the stored ones.
    playerStatistics->resetPlayerStatistics();
    // A mode that shares the quick-play figures' files must never replace the
    // figures of a saved quick match.
    const GameModeDef& def = *gameModeDef(gameMode);
    if (modeWritesStatistics(def))
        playerStatistics->savePlayerStatistics();

    // From here the record is the source, so the live match and a later save start from the same
    // teams, innings and batting side.
    match.currentInningsIndex = r.currentInningsIndex;
    match.inningStats[0] = r.inningStats[0];
    match.inningStats[1] = r.inningStats[1];
    match.isUserBatting = r.isUserBatting;
    match.opponentTeamId = r.selectedOpponentTeam;
    for (int i = 0; i < 2; ++i)
    {
        match.autoplayRuns[i] = r.autoplayRuns[i];
        match.autoplayWickets[i] = r.autoplayWickets[i];
    }
    match.userTeamId = r.selectedPlayerTeam;

    // Zeroed before the save below, so that the stored record does not carry boundaries over from
    // an earlier match.
    r.totalFours = 0;
    r.totalSixes = 0;

    // Online play's record name is "No Rms", a file of its own, so a saved
    // quick match is never touched; the sixth series has no record of its own.
    if (def.kind == GameModeKind::Online || modeWritesMatchRecord(def))
        SaveUtility::saveCurrentMatchRms(currentMatchRmsName, r, 1);
}
