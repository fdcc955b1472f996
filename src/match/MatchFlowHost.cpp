/*
 * Keeps one set of port pointers for the whole program and hands each caller its port, or a
 * do-nothing default where that pointer is null, so callers need no null check.
 */
#include "match/MatchFlowHost.h"

#include "core/PortAnswer.h"

namespace {
FlowHosts installed;
bool missingLogged = false;

// The installed port, else the defaults.
template <class Port>
Port& answer(Port* port)
{
    // Each Port type gets its own static object, but missingLogged is shared, so a log line for
    // one missing port also silences the others.
    static MatchFlowDefaults defaults;
    return answerOrDefaults<Port>(
        port, defaults, missingLogged,
        "MatchFlowHost: no host installed; the overlay gets the defaults");
}
}  // namespace

MatchFlowHost& flowHost()
{
    return answer<MatchFlowHost>(installed.overlay);
}

AutoplayHost& autoplayHost()
{
    return answer<AutoplayHost>(installed.autoplay);
}

TutorialHost& tutorialHost()
{
    return answer<TutorialHost>(installed.tutorial);
}

PausePanelHost& pausePanelHost()
{
    return answer<PausePanelHost>(installed.pausePanel);
}

MenuPauseHost& menuPauseHost()
{
    return answer<MenuPauseHost>(installed.menus);
}

void installFlowHosts(const FlowHosts& hosts)
{
    // This copies pointers, not hosts: the caller must keep the hosts alive until another set
    // replaces them.
    installed = hosts;
    if (hosts.overlay || hosts.autoplay || hosts.tutorial || hosts.pausePanel || hosts.menus)
        missingLogged = false;
}

const FlowHosts& installedFlowHosts()
{
    return installed;
}

MatchFlowHost* installedFlowHost()
{
    return installed.overlay;
}
