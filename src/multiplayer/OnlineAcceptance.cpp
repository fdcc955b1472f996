#include "multiplayer/OnlineAcceptance.h"

#include "match/CanvasLayer.h"
#include "multiplayer/MultiplayerCodec.h"

using namespace online;

namespace {
enum Side { EITHER, BATTING, BOWLING };

// What a row asks beyond side and state. OPENERS: in the wait for a player,
// that the peer's is awaited; in play, that no ball of the innings is booked.
enum Need { NOTHING, PEER_PLAYER, SHOT, OPENERS };

constexpr unsigned bit(int state)
{
    return 1u << state;
}
constexpr unsigned kAnyState = ~0u;
constexpr unsigned kBallLive = bit(CANVAS_IDLE) | bit(CANVAS_WAITING_FOR_SHOT);

struct Place
{
    Side side;
    unsigned states;
    Need need;
};

// Indexed by message id; the table of the header, row by row.
const Place kPlaces[kMessageTypeCount] = {
    /* 0 toss */ {EITHER, bit(CANVAS_TOSS_SYNC), NOTHING},
    /* 1 new batsman */ {BOWLING, bit(CANVAS_WAITING_FOR_PLAYER) | kBallLive, OPENERS},
    /* 2 new bowler */
    {BATTING,
     bit(CANVAS_IDLE) | bit(CANVAS_BATSMAN_CELEBRATION) | bit(CANVAS_EVENT_CARD) |
         bit(CANVAS_END_OF_OVER) | bit(CANVAS_WAITING_FOR_PLAYER) |
         bit(CANVAS_WAITING_FOR_DELIVERY),
     NOTHING},
    /* 3 delivery */ {BATTING, bit(CANVAS_WAITING_FOR_DELIVERY), NOTHING},
    /* 4 shot */ {BOWLING, kBallLive, SHOT},
    /* 5 batsman step */ {BOWLING, kBallLive, NOTHING},
    /* 6 player data */ {EITHER, kAnyState, NOTHING},
    /* 7 run */ {BOWLING, kBallLive, NOTHING},
    /* 8 ball outcome */ {BOWLING, kBallLive | bit(CANVAS_WAITING_FOR_OUTCOME), NOTHING},
    /* 9 profile */ {EITHER, kAnyState, NOTHING},
    /* 10 rematch request */ {EITHER, kAnyState, NOTHING},
    /* 11 both batsmen */ {BOWLING, bit(CANVAS_WAITING_FOR_PLAYER), PEER_PLAYER},
    /* 12 toss ping */ {EITHER, kAnyState, NOTHING},
    /* 13 players ping */ {EITHER, kAnyState, NOTHING},
    /* 14 delivery ping */ {EITHER, kAnyState, NOTHING},
    /* 15 shot ping */ {EITHER, kAnyState, NOTHING},
    /* 16 player-data ping */ {EITHER, kAnyState, NOTHING},
    /* 17 outcome ping */ {EITHER, kAnyState, NOTHING},
    /* 18 rematch ping */ {EITHER, kAnyState, NOTHING},
};

const char* const kMessageNames[kMessageTypeCount] = {
    "toss",         "new batsman",      "new bowler",   "delivery",     "shot",
    "batsman step", "player data",      "run",          "ball outcome", "profile",
    "rematch",      "both batsmen",     "toss ping",    "players ping", "delivery ping",
    "shot ping",    "player-data ping", "outcome ping", "rematch ping",
};
}  // namespace

const char* onlineMessageName(int type)
{
    return type >= 0 && type < kMessageTypeCount ? kMessageNames[type] : "unknown";
}

bool onlineMessageBelongs(int type, const OnlineSituation& s, std::string& why)
{
    if (type < 0 || type >= kMessageTypeCount)
    {
        why = "no such message";
        return false;
    }
    const Place& p = kPlaces[type];
    if ((p.side == BATTING && !s.userBats) || (p.side == BOWLING && s.userBats))
    {
        why = s.userBats ? "not for the batting side" : "not for the bowling side";
        return false;
    }
    const bool inState = p.states == kAnyState || (s.overlayState >= 0 && s.overlayState < 32 &&
                                                   (p.states & bit(s.overlayState)) != 0);
    if (!inState)
    {
        why = "not for the ball, over or innings in play";
        return false;
    }
    const bool waiting = s.overlayState == CANVAS_WAITING_FOR_PLAYER;
    if (p.need == OPENERS && !(waiting ? s.peerPlayerAwaited : s.inningsUnbooked))
    {
        why = waiting ? "no new player of the peer awaited" : "the innings' openers are in";
        return false;
    }
    if (p.need == PEER_PLAYER && !s.peerPlayerAwaited)
    {
        why = "no new player of the peer awaited";
        return false;
    }
    if (p.need == SHOT && !s.shotAwaited)
    {
        why = "no shot awaited for this ball";
        return false;
    }
    return true;
}
