#include "app/GameHooks.h"

#include "competitions/CoreLink.h"

void registerGameHooks()
{
    competitions::installCoreHooks();
}
