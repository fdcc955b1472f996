#pragma once
// Where each received online message can belong. A link that delays, drops and
// repeats frames delivers copies after their ball, over or innings is over; a
// message is taken only in the overlay states (and on the side) where it can
// be the answer for what is in play, and everywhere else it is logged and
// dropped. A dropped message that was needed is asked for again by the pings
// of the waiting state that needs it.
//
//   id  message          side      overlay states      and only when
//   0   toss             either    7 toss
//   1   new batsman      bowling   4 waiting           the peer's batsman is awaited
//                                  0, 9                no ball of the innings booked yet
//                                                      (the openers, which a late crease
//                                                      from the last innings may have
//                                                      taken the place of)
//   2   new bowler       batting   0-4, 8              (per over: the last over's bowler is
//                                                      refused, and this over's outside
//                                                      the wait for the next)
//   3   delivery         batting   8 waiting for it
//   4   shot             bowling   0, 9                this ball's delivery is sent
//                                                      and its shot not yet taken
//   5   batsman step     bowling   0, 9
//   6   player data      either    any                 (the exchange's own flags)
//   7   run              bowling   0, 9
//   8   ball outcome     bowling   0, 9, 10            (the last-ball slot, totals)
//   9   profile          either    any
//   10  rematch request  either    any                 (a result must be shown)
//   11  both batsmen     bowling   4 waiting           the peer's batsman is awaited
//   12-18 pings          either    any                 (answered with what is settled)
//
// What the table cannot see stays with the receivers: a crease naming a
// dismissed batsman, a delivery's ball index, the outcome's totals, the
// bowler named.
#include <string>

struct OnlineSituation
{
    int overlayState = 0;  // the in-match overlay's state (CanvasStates)
    bool userBats = false;
    // Overlay state 4 waits for the peer's new player (its batsman for the
    // bowling side, its bowler for the batting side), not only for this
    // side's own pick.
    bool peerPlayerAwaited = false;
    // The bowling side has sent this ball's delivery and has not yet taken
    // its shot.
    bool shotAwaited = false;
    // No ball of this innings is booked yet.
    bool inningsUnbooked = false;
};

// True when a message of `type` can belong where `s` stands; otherwise
// `why` says why not, for the log line.
bool onlineMessageBelongs(int type, const OnlineSituation& s, std::string& why);

// The message's name for log lines ("shot", "ball outcome", ...).
const char* onlineMessageName(int type);
