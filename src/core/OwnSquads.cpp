// The player's own squads: the own tournament team (30 rating pairs) and the
// two own squads of named players (online and world tour).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/MainstateManager.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

namespace {
// The names under which the two squads are stored. Loading and saving a squad must use the same
// one, or its changes land in another record.
const char* const kMultiplayerTeamKey = "multiplayer_user_team_data";
const char* const kWorldTourTeamKey = "worldtour_players_rms";

// Holds a rating between 10 and 50. A value that is not finite gives 10, so positive infinity
// falls to the floor instead of being cut to 50.
float clampRating(float v)
{
    if (!std::isfinite(v))
        return 10;
    return std::min(50.0f, std::max(10.0f, v));
}

bool validSlot(int slot)
{
    return slot >= 0 && slot < MultiplayerUserOwnedTeam::kSlots;
}

// Gives null for a number it does not know, which setUserOwnedTeamData takes as a sign to keep the
// bowling type already in the squad.
const char* bowlTypeCode(int type)
{
    switch (type)
    {
        case BOWLER_TYPE_NONE:
            return "NA";
        case BOWLER_TYPE_FAST:
            return "F";
        case BOWLER_TYPE_LEG_SPIN:
            return "LB";
        case BOWLER_TYPE_OFF_SPIN:
            return "OB";
        case BOWLER_TYPE_MEDIUM_FAST:
            return "MF";
        default:
            return nullptr;
    }
}

// Fills one slot in memory only. The slot is used as an index without a check, so callers must
// have validated it, and saving is left to them.
void writeSlot(MultiplayerUserOwnedTeam& squad, int slot, const std::string& name, float batting,
               float bowling, bool rightHandBat, bool rightArmBowl, int bowlerType, int teamId,
               int extraIndex)
{
    records::setSlotName(squad, slot, name);
    squad.batting[slot] = batting;
    squad.bowling[slot] = bowling;
    squad.rightHandBat[slot] = rightHandBat;
    squad.rightArmBowl[slot] = rightArmBowl;
    squad.bowlerType[slot] = bowlerType;
    squad.teamId[slot] = teamId;
    squad.extraIndex[slot] = extraIndex;
}
}  // namespace

// ---- own tournament team ------------------------------------------------------

void MainstateManager::loadUserTeam(std::string name)
{
    UserOwnTeam stored;
    if (!SaveUtility::ReadUserOwnedTeamRMS(name, stored, 1))
    {
        // With no readable record the team starts at the lowest ratings, and createUserTeam also
        // writes it out under the same name.
        createUserTeam(name);
        return;
    }
    for (int i = 0; i < 30; ++i)
    {
        float b = stored.batting[i], w = stored.bowling[i];
        // A stored rating outside 10 to 50 becomes 10, not the nearest bound: 60 loads as 10,
        // whereas an update that reaches 60 is kept as 50. NaN is caught by the isfinite test.
        owned.userOwnTeam.batting[i] = (std::isfinite(b) && b >= 10 && b <= 50) ? b : 10;
        owned.userOwnTeam.bowling[i] = (std::isfinite(w) && w >= 10 && w <= 50) ? w : 10;
    }
}

void MainstateManager::createUserTeam(std::string name)
{
    for (int i = 0; i < 30; ++i)
    {
        owned.userOwnTeam.batting[i] = 10;
        owned.userOwnTeam.bowling[i] = 10;
    }
    saveUserOwnedTeam(name);
}

void MainstateManager::saveUserOwnedTeam(std::string name)
{
    SaveUtility::saveUserOwnedTeamRMS(name, owned.userOwnTeam, 1);
}

// Takes changes, not new values: a batting rating of 48 with a delta of 5 makes 53 and is stored
// as 50, and a negative delta stops at 10. Each accepted call writes the whole team to storage.
void MainstateManager::updateUserOwnedTeam(std::string name, int slot, float battingDelta,
                                           float bowlingDelta)
{
    if (!validSlot(slot))
    {
        engine::log("updateUserOwnedTeam: slot %d refused", slot);
        return;
    }
    owned.userOwnTeam.batting[slot] = clampRating(owned.userOwnTeam.batting[slot] + battingDelta);
    owned.userOwnTeam.bowling[slot] = clampRating(owned.userOwnTeam.bowling[slot] + bowlingDelta);
    // The squad in play can hold fewer players than the team has slots, so the new ratings are
    // mirrored only where that player exists. Without the mirror the match would go on using the
    // old ones.
    if (slot < static_cast<int>(squads.userSquad.size()))
    {
        squads.userSquad[slot].battingAvg = owned.userOwnTeam.batting[slot];
        squads.userSquad[slot].bowlingAvg = owned.userOwnTeam.bowling[slot];
    }
    saveUserOwnedTeam(name);
}

float MainstateManager::getUserOwnedPlayerBatting(int slot) const
{
    // A slot out of range reads as 10, the lowest rating, so callers get a usable number instead
    // of an error.
    return validSlot(slot) ? owned.userOwnTeam.batting[slot] : 10;
}

float MainstateManager::getUserOwnedPlayerBowling(int slot) const
{
    return validSlot(slot) ? owned.userOwnTeam.bowling[slot] : 10;
}

// ---- own squads of named players -------------------------------------------------------

MultiplayerUserOwnedTeam MainstateManager::defaultOwnedTeam()
{
    // Builds the starter squad, a line-up that runs from batsmen to bowlers. Right and left
    // handers alternate, with even slots right-handed for both batting and bowling.
    MultiplayerUserOwnedTeam t;
    for (int i = 0; i < 30; ++i)
    {
        // Only the first eleven slots are named here. An empty name is what
        // createNewMultiplayerPlayer looks for as a free slot.
        if (i < 11)
            records::setSlotName(t, i, "Player " + convertIntToString(i + 1));
        // Batting falls by 5 a slot to a floor of 25 while bowling climbs to a cap of 50: slot 0
        // gets 50 and 25, slot 2 gets 40 and 35, and from slot 5 on it is 25 and 50.
        t.batting[i] = static_cast<float>(std::min(50, std::max(25, 50 - 5 * i)));
        t.bowling[i] = static_cast<float>(std::min(50, std::max(25, 25 + 5 * i)));
        t.teamId[i] = TEAM_TBD;
        t.extraIndex[i] = -1;
        t.rightHandBat[i] = (i % 2) == 0;
        t.rightArmBowl[i] = (i % 2) == 0;
        // Slots 0 to 5 do not bowl, so the first eleven has five bowlers: one medium fast, one off
        // spin, one leg spin and two fast in slots 9 and 10.
        if (i <= 5)
            t.bowlerType[i] = BOWLER_TYPE_NONE;
        else if (i == 6)
            t.bowlerType[i] = BOWLER_TYPE_MEDIUM_FAST;
        else if (i == 7)
            t.bowlerType[i] = BOWLER_TYPE_OFF_SPIN;
        else if (i == 8)
            t.bowlerType[i] = BOWLER_TYPE_LEG_SPIN;
        else
            t.bowlerType[i] = BOWLER_TYPE_FAST;
    }
    for (int i = 0; i < 11; ++i) t.selectedIds[i] = i;
    return t;
}

// Leaves a usable squad in either case. True means it came from storage; false means the default
// squad was put in its place and saved, so that a later load can find it.
bool MainstateManager::loadOwnedTeamFile(const std::string& name, MultiplayerUserOwnedTeam& squad)
{
    MultiplayerUserOwnedTeam stored;
    if (!SaveUtility::readUserOwnedMultiplayerPlayersData(name, stored, 1))
    {
        squad = defaultOwnedTeam();
        SaveUtility::saveUserOwnedMultiplayerPlayersData(name, squad, 1);
        return false;
    }
    // Repair works on the local copy before it is handed over, so the caller's squad never holds
    // the unrepaired values. Nothing is written back here; the stored record changes at the next
    // save.
    int fixed = records::repairMultiplayerUserOwnedTeam(stored);
    if (fixed > 0)
        engine::log("own squad %s: %d stored values out of range were put right", name.c_str(),
                    fixed);
    squad = stored;
    return true;
}

void MainstateManager::loadUserOwnedMultiplayerPlayers()
{
    loadOwnedTeamFile(kMultiplayerTeamKey, owned.multiplayerTeam);
    engine::log("loadUserOwnedMultiplayerPlayers completed");
}

// Works for any record name and returns the squad by value, without touching the ones held in
// owned. The caller has to store the result, as loadUserOwnedWorldTourPlayers does.
MultiplayerUserOwnedTeam MainstateManager::loadUserOwnedTeamPlayers(std::string name)
{
    MultiplayerUserOwnedTeam squad;
    loadOwnedTeamFile(name, squad);
    engine::log("loadUserOwnedTeamPlayers completed");
    return squad;
}

void MainstateManager::loadUserOwnedWorldTourPlayers()
{
    owned.worldTourTeam = loadUserOwnedTeamPlayers(kWorldTourTeamKey);
}

void MainstateManager::saveUserOwnedMultiplayerPlayers()
{
    SaveUtility::saveUserOwnedMultiplayerPlayersData(kMultiplayerTeamKey, owned.multiplayerTeam, 1);
}

void MainstateManager::saveUserOwnedWorldTourPlayers()
{
    SaveUtility::saveUserOwnedMultiplayerPlayersData(kWorldTourTeamKey, owned.worldTourTeam, 1);
}

// Puts the player in the first free slot of the online squad and returns that slot, or -1 when all
// are taken. The squad is saved in both cases.
int MainstateManager::createNewMultiplayerPlayer(std::string name, float batting, float bowling,
                                                 bool rightHandBat, bool rightArmBowl,
                                                 int bowlerType, int teamId, int extraIndex)
{
    int slot = -1;
    // A slot is free when its name starts with the terminating zero. The search stops at the first
    // one, so gaps are filled before later slots.
    for (int i = 0; i < MultiplayerUserOwnedTeam::kSlots; ++i)
        if (owned.multiplayerTeam.name[i][0] == 0)
        {
            slot = i;
            break;
        }
    if (slot >= 0)
    {
        writeSlot(owned.multiplayerTeam, slot, name, batting, bowling, rightHandBat, rightArmBowl,
                  bowlerType, teamId, extraIndex);
        engine::log("created new player = %s, at = %d",
                    records::slotName(owned.multiplayerTeam, slot).c_str(), slot);
    }
    else
    {
        engine::log("created new player = %s: no free slot, not added", name.c_str());
    }
    saveUserOwnedMultiplayerPlayers();
    return slot;
}

// Shared by the online and world tour updates. The whole squad is written under recordName, so the
// two arguments must belong together; a mismatch would overwrite the other squad's record. A
// refused slot changes and saves nothing.
bool MainstateManager::updateUserOwnedPlayer(MultiplayerUserOwnedTeam& squad,
                                             std::string recordName, int slot, std::string name,
                                             float batting, float bowling, bool rightHandBat,
                                             bool rightArmBowl, int bowlerType, int teamId,
                                             int extraIndex)
{
    if (!validSlot(slot))
    {
        engine::log("update own player: slot %d refused", slot);
        return false;
    }
    writeSlot(squad, slot, name, batting, bowling, rightHandBat, rightArmBowl, bowlerType, teamId,
              extraIndex);
    SaveUtility::saveUserOwnedMultiplayerPlayersData(recordName, squad, 1);
    return true;
}

bool MainstateManager::updateMultiplayerPlayer(int slot, std::string name, float batting,
                                               float bowling, bool rightHandBat, bool rightArmBowl,
                                               int bowlerType, int teamId, int extraIndex)
{
    return updateUserOwnedPlayer(owned.multiplayerTeam, kMultiplayerTeamKey, slot, name, batting,
                                 bowling, rightHandBat, rightArmBowl, bowlerType, teamId,
                                 extraIndex);
}

bool MainstateManager::updateUserOwnedWorldTourPlayers(int slot, std::string name, float batting,
                                                       float bowling, bool rightHandBat,
                                                       bool rightArmBowl, int bowlerType,
                                                       int teamId, int extraIndex)
{
    return updateUserOwnedPlayer(owned.worldTourTeam, kWorldTourTeamKey, slot, name, batting,
                                 bowling, rightHandBat, rightArmBowl, bowlerType, teamId,
                                 extraIndex);
}

void MainstateManager::saveSelectedIds(const int* ids)
{
    // A null list leaves the earlier selection and its record as they are. Any other pointer must
    // lead to at least eleven ids, because the loop reads that many.
    if (!ids)
        return;
    // Ids from 0 to 29 name a slot and -1 stands for no pick. Anything else is turned into -1, so
    // 30 or -5 is never stored as a slot number.
    for (int i = 0; i < 11; ++i)
        owned.multiplayerTeam.selectedIds[i] = (ids[i] >= -1 && ids[i] < 30) ? ids[i] : -1;
    saveUserOwnedMultiplayerPlayers();
}

void MainstateManager::setMultiplayerTeamData()
{
    // Uses the squad as it stands in memory and reads no file, so loadUserOwnedMultiplayerPlayers
    // has to run first for stored players to appear.
    setUserOwnedTeamData(owned.multiplayerTeam);
}

void MainstateManager::setUserOwnedWorldTourData()
{
    setUserOwnedTeamData(owned.worldTourTeam);
}

// Copies slots 0 to 10 of an own squad over the first eleven players of the user squad, then
// rebuilds the selected list from them. Fields not assigned here, such as playerRole, keep what
// the user squad had.
void MainstateManager::setUserOwnedTeamData(MultiplayerUserOwnedTeam squad)
{
    squads.selectedPlayersData.clear();
    // Must come before the loop, which indexes userSquad from 0 to 10 without checking its size.
    padSquad(squads.userSquad, "user squad");
    for (int i = 0; i < 11; ++i)
    {
        PLayerDetails& p = squads.userSquad[i];
        p.name = records::slotName(squad, i);
        p.battingAvg = squad.batting[i];
        p.bowlingAvg = squad.bowling[i];
        p.battingHand = squad.rightHandBat[i] ? "R" : "L";
        p.bowlingHand = squad.rightArmBowl[i] ? "R" : "L";
        // An unknown type yields null, and assigning that to a string would be undefined
        // behaviour, so the player's earlier code stays.
        if (const char* code = bowlTypeCode(squad.bowlerType[i]))
            p.bowlType = code;
    }
    // Runs after all eleven are filled in, so the list gets the new values. Because it was cleared
    // above, it ends with eleven entries however often this is called.
    for (int i = 0; i < 11; ++i) squads.selectedPlayersData.push_back(squads.userSquad[i]);
}
