#include "multiplayer/OnlinePings.h"

#include "match/CanvasStates.h"
#include "prematch/TossSelectionState.h"

std::optional<OnlinePing> pingForState(int state, const OnlinePingContext& c)
{
    using namespace online;
    switch (state)
    {
        case CANVAS_WAITING_FOR_PLAYER:
            if (c.waitingNoticeShown && !c.pickerOpen && !c.newPlayerArrived)
                return OnlinePing{pingMessage(MESSAGE_PLAYERS_PING), 0.25f};
            break;
        case CANVAS_TOSS_SYNC:
            // The side that does not host asks for the toss. The host asks
            // too while its result is shown: when the other side won, its
            // bat-or-bowl choice (message 0) may have been lost, and that side
            // has gone in-game and no longer asks; it answers with its choice.
            if (!c.isServer || c.tossState == TOSS_RESULT_KNOWN)
                return OnlinePing{tossPingMessage(c.tossState), 0.5f};
            break;
        case CANVAS_WAITING_FOR_DELIVERY:
            if (c.userBats)
                return OnlinePing{pingMessage(MESSAGE_DELIVERY_PING), 2.0f};
            break;
        case CANVAS_WAITING_FOR_SHOT:
            if (!c.userBats)
                return OnlinePing{pingMessage(MESSAGE_SHOT_PING), 0.5f};
            break;
        case CANVAS_WAITING_FOR_OUTCOME:
            if (!c.userBats)
                return OnlinePing{pingMessage(MESSAGE_OUTCOME_PING), 0.5f};
            break;
        case CANVAS_REMATCH:
            if (c.userAskedRematch)
                return OnlinePing{pingMessage(MESSAGE_REMATCH_PING), 1.0f};
            break;
        default:
            break;
    }
    return std::nullopt;
}
