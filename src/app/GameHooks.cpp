/*
 * Runs two installers in turn: the competitions' hooks, then online play.
 */
#include "app/GameHooks.h"

#include "competitions/CoreLink.h"
#include "multiplayer/OnlinePlay.h"

void registerGameHooks()
{
    competitions::installCoreHooks();
    installOnlinePlay();
}
