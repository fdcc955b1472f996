// The player's own squads of thirty named players: online play's
// ("multiplayer_user_team_data.bin") and the world tour's
// ("worldtour_players_rms.bin"), read when the squad editor or the mode opens,
// repaired field by field, edited and saved again.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/Records.h"
#include "core/SaveUtility.h"
#include "menus/SquadRules.h"

namespace {
void useSquad(MainstateManager* state, const MultiplayerUserOwnedTeam& squad)
{
    for (int slot = 0; slot < MultiplayerUserOwnedTeam::kSlots; ++slot)
    {
        squad::cleanName(records::slotName(squad, slot));
        squad::skillFromRating(squad.batting[slot]);
        squad::skillFromRating(squad.bowling[slot]);
    }
    squad::isCompleteEleven(squad.selectedIds);
    state->setUserOwnedTeamData(squad);
    state->getSelectedPlayersData();
}
}  // namespace

CRICKET_FUZZ_TARGET(owned_squad)
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    fuzz::writeFile(SaveUtility::pathForKey("multiplayer_user_team_data"), data, size);
    fuzz::writeFile(SaveUtility::pathForKey("worldtour_players_rms"), data, size);

    state->loadUserOwnedMultiplayerPlayers();
    useSquad(state, state->getUserOwnedMultiplayerData());
    state->setMultiplayerTeamData();
    int ids[11];
    for (int i = 0; i < 11; ++i) ids[i] = state->getUserOwnedMultiplayerData().selectedIds[i];
    state->saveSelectedIds(ids);
    state->updateMultiplayerPlayer(0, "Edited Name", 40, 30, true, false, 2, 4, -1);
    state->createNewMultiplayerPlayer("New Player", 30, 30, true, true, 1, 4, -1);

    state->loadUserOwnedWorldTourPlayers();
    useSquad(state, state->getUserOwnedWorldTourData());
    state->setUserOwnedWorldTourData();
    state->updateUserOwnedWorldTourPlayers(5, "Tour Player", 35, 35, false, true, 3, 4, -1);
    return 0;
}
