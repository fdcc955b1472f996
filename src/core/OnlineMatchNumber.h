#pragma once
// Which match of the peer link an online message belongs to.
//
// Two devices play a match and then any number of rematches over one link, and
// a link that delays and reorders messages can hand over a copy sent in the
// last match after the rematch's toss. The messages that name a player for the
// match in play (1 new batsman, 2 new bowler, 11 both batsmen) then read the
// same as a fresh pick ("2:6" is bowler 6 in either match), so they carry the
// number of the link's match as one more last field: 1 for the first match of
// a link, one more for each rematch, counted alike on both devices. The
// receiver drops a message of another match before any receiver sees it.
// A message without the number (a peer of an earlier build) is read as before.
#include <string>

namespace online {
constexpr int kMaxMatchNumber = 1000000;

inline bool carriesMatchNumber(int type)
{
    return type == 1 || type == 2 || type == 11;
}

// The payload as it travels in match `number` of the link.
inline std::string withMatchNumber(int type, const std::string& payload, int number)
{
    return carriesMatchNumber(type) ? payload + "," + std::to_string(number) : payload;
}
}  // namespace online
