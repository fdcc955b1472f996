#pragma once
// What the lossy relay does to the frames of one direction of a peer link: it
// drops, duplicates, reorders and delays whole game messages, each with its
// own probability, from seeded generators, so a run can be repeated.
//
// A frame whose text has the game's form ("<id>:<payload>") is a game message
// and may be shaped. Any other frame (the link's own control frames, such as
// its heartbeat and handshake) is passed on at once and in order: the relay
// models a transport that loses the game's messages, not one that breaks the
// link itself.
//
// A reordered message is held back and sent after the next game message of the
// same direction; when no other message follows within the hold time it is
// sent on its own, so the last message of an exchange is delayed, never lost.
//
// With a delay bound, every game message that goes on (each copy of a
// duplicate on its own) is then held for a random time from 0 to the bound,
// drawn from a generator of its own: messages overtake one another as they
// would on a slow network, and the same seed still drops and duplicates the
// same messages whatever the bound.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace relay {
struct ShapeRates
{
    double drop = 0.10;
    double duplicate = 0.10;
    double reorder = 0.10;
    // All three in [0, 1] and together at most 1.
    bool valid() const;
};

struct ShapeCounts
{
    uint64_t in = 0;  // game messages received
    uint64_t dropped = 0;
    uint64_t duplicated = 0;
    uint64_t reordered = 0;
    uint64_t delayed = 0;     // messages (and copies) held for a random time
    double longestDelay = 0;  // the longest of those holds, in seconds
    uint64_t control = 0;     // other frames, passed unchanged
};

// True for a frame text of the game's form: one or more digits, then ':'.
bool isGameMessage(const std::string& text);

class FrameShaper
{
public:
    FrameShaper(ShapeRates rates, uint32_t seed, double holdSeconds = 0.2,
                double maxDelaySeconds = 0.0);

    // Takes one received frame at time `now` (seconds, any steady clock) and
    // returns the frames to send on now, in order.
    std::vector<std::string> push(const std::string& frame, double now);
    // The held and delayed messages that are due at `now` (all of them at once
    // with `force`), in the order they fall due; empty when nothing is due.
    std::vector<std::string> flush(double now, bool force = false);
    // Something waits to go on.
    bool holding() const { return hasHeld_ || !delayed_.empty(); }
    // When the next waiting message falls due (infinity when none waits).
    double nextDue() const;
    // The bytes of the messages that wait.
    std::size_t pendingBytes() const { return pendingBytes_; }

    const ShapeCounts& counts() const { return counts_; }

private:
    // Sends `frame` on at once, or holds it for its drawn delay.
    void delay(std::string frame, double now, std::vector<std::string>& out);

    ShapeRates rates_;
    std::mt19937 rng_;
    std::mt19937 delayRng_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    double holdSeconds_;
    double maxDelaySeconds_;
    bool hasHeld_ = false;
    std::string held_;
    double heldSince_ = 0;
    // The delayed messages by the time they fall due; those due at one time
    // keep the order they came in.
    std::multimap<double, std::string> delayed_;
    std::size_t pendingBytes_ = 0;
    ShapeCounts counts_;
};
}  // namespace relay
