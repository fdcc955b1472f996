#pragma once
// Which ping the in-match overlay sends in each online waiting state, and how
// often. A waiting state sends its ping once its interval has passed since it
// was entered or since the last ping, until the peer's answer moves it on; the
// states run even while play is paused, so a lost message is always asked for
// again.
//
//   state                        who                          ping  every
//   4  waiting for the player    either side, notice shown,     13   0.25 s
//                                no picker open, none arrived
//   7  toss                      the side that is not server,   12   0.5 s
//                                and the server while its result
//                                is shown (the winner's choice
//                                may have been lost)
//   8  waiting for the delivery  batting side                   14   2 s
//   9  waiting for the shot      bowling side                   15   0.5 s
//   10 waiting for the outcome   bowling side                   17   0.5 s
//   11 rematch requested         the side that asked            18   1 s
#include <optional>

#include "match/OnlineSeam.h"
#include "multiplayer/MultiplayerCodec.h"

struct OnlinePing
{
    online::OnlineText text;
    float interval = 0;  // seconds of the fixed match step
};

// The ping of overlay state `state`, or none when that side sends none there.
std::optional<OnlinePing> pingForState(int state, const OnlinePingContext& c);
