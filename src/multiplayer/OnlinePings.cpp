#include "multiplayer/OnlinePings.h"

std::optional<OnlinePing> pingForState(int state, const OnlinePingContext& c)
{
    using namespace online;
    switch (state)
    {
        case 4:
            if (c.waitingNoticeShown && !c.pickerOpen && !c.newPlayerArrived)
                return OnlinePing{pingMessage(MESSAGE_PLAYERS_PING), 0.25f};
            break;
        case 7:
            // The side that does not host asks for the toss. The host asks
            // too while its result is shown: when the other side won, its
            // bat-or-bowl choice (message 0) may have been lost, and that side
            // has gone in-game and no longer asks; it answers with its choice.
            if (!c.isServer || c.tossState == 1)
                return OnlinePing{tossPingMessage(c.tossState), 0.5f};
            break;
        case 8:
            if (c.userBats)
                return OnlinePing{pingMessage(MESSAGE_DELIVERY_PING), 2.0f};
            break;
        case 9:
            if (!c.userBats)
                return OnlinePing{pingMessage(MESSAGE_SHOT_PING), 0.5f};
            break;
        case 10:
            if (!c.userBats)
                return OnlinePing{pingMessage(MESSAGE_OUTCOME_PING), 0.5f};
            break;
        case 11:
            if (c.userAskedRematch)
                return OnlinePing{pingMessage(MESSAGE_REMATCH_PING), 1.0f};
            break;
        default:
            break;
    }
    return std::nullopt;
}
