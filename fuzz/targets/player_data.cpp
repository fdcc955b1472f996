// A team's player-data XML ("PlayerData/<team>.xml"): read into a squad when
// the state manager starts and whenever teams are chosen, then the eleven, the
// keepers and the own-squad ratings are taken from it.
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/MainstateManager.h"
#include "core/PlayerDataReader.h"

CRICKET_FUZZ_TARGET(player_data)
{
    fuzz::beginInput();
    // The writable folder is searched first, so this file stands in for India's.
    const TeamName india = MainstateManager::getTeamnameById(TEAM_INDIA);
    fuzz::writeFile(fuzz::writableFolder() + "PlayerData/" + india.fileName + ".xml", data, size);

    std::vector<PLayerDetails> squad;
    PlayerDataReader::ReadXmlData("PlayerData/" + india.fileName, &squad);

    MainstateManager* state = MainstateManager::getInstance();
    state->fetchPlayerDetails(TEAM_INDIA, TEAM_INDIA);
    int eleven[11];
    for (int i = 0; i < 11; ++i) eleven[i] = i + static_cast<int>(squad.size() % 5);
    state->setSelectedPlayers(eleven);
    state->updateWithSelectedPlayers();
    state->loadPlayerTeamData(TEAM_INDIA);
    state->loadOpponentTeamData(TEAM_INDIA);
    state->getSelectedPlayersData();
    state->clearMultiplayerTeamData();
    return 0;
}
