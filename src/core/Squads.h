#pragma once
// The teams on offer and the squads of the current match: the user's squad, the
// opponent's squad and the user's chosen eleven, as read from the player data.
#include <vector>

#include "core/PlayerDataReader.h"

struct Squads
{
    std::vector<int> teamList;
    std::vector<PLayerDetails> userSquad;
    std::vector<PLayerDetails> aiSquad;
    std::vector<PLayerDetails> selectedPlayersData;
};
