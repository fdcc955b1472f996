#pragma once
// The player's own squads: the ratings and names of the own team, the online
// squad and the world-tour squad.
#include "core/Records.h"

struct OwnedTeams
{
    OwnedTeams()
    {
        for (int i = 0; i < 30; ++i)
        {
            userOwnTeam.batting[i] = 10;
            userOwnTeam.bowling[i] = 10;
        }
    }

    UserOwnTeam userOwnTeam;
    MultiplayerUserOwnedTeam multiplayerTeam;
    MultiplayerUserOwnedTeam worldTourTeam;
};
