#pragma once
// What the lossy relay does to the frames of one direction of a peer link: it
// drops, duplicates and reorders whole game messages, each with its own
// probability, from a seeded generator, so a run can be repeated.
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
#include <cstdint>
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
    uint64_t control = 0;  // other frames, passed unchanged
};

// True for a frame text of the game's form: one or more digits, then ':'.
bool isGameMessage(const std::string& text);

class FrameShaper
{
public:
    FrameShaper(ShapeRates rates, uint32_t seed, double holdSeconds = 0.2);

    // Takes one received frame at time `now` (seconds, any steady clock) and
    // returns the frames to send on, in order.
    std::vector<std::string> push(const std::string& frame, double now);
    // The held message, once it has waited its hold time (or at once with
    // `force`); empty when nothing is due.
    std::vector<std::string> flush(double now, bool force = false);
    bool holding() const { return hasHeld_; }

    const ShapeCounts& counts() const { return counts_; }

private:
    ShapeRates rates_;
    std::mt19937 rng_;
    std::uniform_real_distribution<double> uniform_{0.0, 1.0};
    double holdSeconds_;
    bool hasHeld_ = false;
    std::string held_;
    double heldSince_ = 0;
    ShapeCounts counts_;
};
}  // namespace relay
