#include "fielding/FieldingHost.h"

#include "engine/Director.h"
#include "fielding/FieldingGeometry.h"
#include "fielding/Ground.h"

FieldingHost* matchFieldingHost();

namespace {
FieldingHost* installedHost = nullptr;
}  // namespace

FieldingHost& fieldingHost()
{
    if (installedHost)
        return *installedHost;
    return *matchFieldingHost();
}

void setFieldingHost(FieldingHost* host)
{
    installedHost = host;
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
