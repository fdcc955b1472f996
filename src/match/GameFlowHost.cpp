#include "match/MatchFlowHost.h"

namespace {
MatchFlowHost* installed = nullptr;
}

MatchFlowHost& flowHost()
{
    return installed ? *installed : gameFlowHost();
}

void installFlowHost(MatchFlowHost* host)
{
    installed = host;
}

MatchFlowHost& gameFlowHost()
{
    // Until the pitch view, the figures and the score panels are bound here,
    // the match flow talks to a host that does nothing.
    static MatchFlowHost idle;
    return idle;
}
