#include "play/BallInPlay.h"

#include "engine/Log.h"

void BallInPlay::setNoBall(bool noBall)
{
    ball.noBall = noBall;
    engine::log("noBall status: %d", noBall ? 1 : 0);
}

BallInPlay& ballInPlay()
{
    static BallInPlay live;
    return live;
}
