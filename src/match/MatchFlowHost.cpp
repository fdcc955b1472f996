#include "match/MatchFlowHost.h"

#include "engine/Log.h"

namespace {
MatchFlowHost* installed = nullptr;
bool missingLogged = false;
}  // namespace

MatchFlowHost& flowHost()
{
    if (installed)
        return *installed;
    if (!missingLogged)
    {
        engine::log("MatchFlowHost: no host installed; the overlay gets the defaults");
        missingLogged = true;
    }
    static MatchFlowHost defaults;
    return defaults;
}

void installFlowHost(MatchFlowHost* host)
{
    installed = host;
    if (host)
        missingLogged = false;
}

MatchFlowHost* installedFlowHost()
{
    return installed;
}
