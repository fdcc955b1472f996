#include "fielding/FieldingHost.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/Ground.h"

namespace {
FieldingHost* installedHost = nullptr;
bool missingLogged = false;
}  // namespace

FieldingHost& fieldingHost()
{
    if (installedHost)
        return *installedHost;
    if (!missingLogged)
    {
        engine::log("FieldingHost: no host installed; the field view gets the defaults");
        missingLogged = true;
    }
    static FieldingHost defaults;
    return defaults;
}

void setFieldingHost(FieldingHost* host)
{
    installedHost = host;
    if (host)
        missingLogged = false;
}

FieldingHost* installedFieldingHost()
{
    return installedHost;
}

fieldrules::FieldGeometry currentFieldGeometry()
{
    fieldrules::FieldGeometry g;
    g.window = engine::Director::getInstance()->getWinSize();
    if (Ground* ground = fieldingHost().getGround())
    {
        g.wicketOffset = ground->getFieldviewWicketPosition();
        g.bowlerOffset = ground->getFieldviewBowlerPosition();
    }
    return g;
}
