#pragma once
// The lossy relay between two desktop games: it listens on the loopback
// address for the joining game (`--join 127.0.0.1:PORT` pointed at the relay)
// and, once that game is there, connects to the listening game. Every whole
// frame of the peer link (a 4-byte big-endian length, then the text) is read
// from one side and written to the other through a FrameShaper per direction.
//
// One pair of games at a time. When either side closes, the relay hands the
// side that stays what is still held or delayed for it, then closes it, so
// both games see the opponent leave, and waits for the next joiner. Buffers
// are bounded: a frame over the peer link's size limit, or more than
// kMaxPending bytes waiting for a side (held back by the relay or unread by
// the side), closes the pair.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FrameShaper.h"

namespace relay {
struct RelayOptions
{
    uint16_t listenPort = 0;  // 0 picks a free port (see Relay::boundPort)
    std::string targetHost = "127.0.0.1";
    uint16_t targetPort = 0;
    uint32_t seed = 1;
    ShapeRates rates;
    double holdSeconds = 0.2;
    // Each game message is held for a random time up to this bound, each
    // direction on its own; 0 sends them on at once.
    double maxDelaySeconds = 0.5;
};

class Relay
{
public:
    static constexpr std::size_t kMaxFrame = 65536;
    static constexpr std::size_t kMaxPending = 4 * 1024 * 1024;

    explicit Relay(RelayOptions options);
    ~Relay();
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    // Opens the listening socket; false, with a log line, when it cannot.
    bool start();
    // Waits at most `timeoutMs` for something to do, then does it.
    void poll(int timeoutMs);
    uint16_t boundPort() const { return boundPort_; }
    // Pairs of games relayed to their end so far.
    int finishedPairs() const { return finishedPairs_; }
    bool pairConnected() const { return joiner_.fd >= 0 && target_.fd >= 0 && !targetConnecting_; }

private:
    struct Side
    {
        int fd = -1;
        std::string in;   // bytes read, not yet a whole frame
        std::string out;  // frames waiting to be written
    };

    void acceptJoiner();
    void connectTarget();
    void finishTargetConnect();
    // Reads what `from` has and shapes its frames into `to`; false when the
    // pair must close.
    bool readSide(Side& from, Side& to, FrameShaper& shaper, const char* name);
    bool writeSide(Side& side, const char* name);
    void queue(Side& to, const std::string& frame);
    void closePair(const char* why);
    FrameShaper shaper(uint32_t seed) const;
    void logCounts(const char* name, const FrameShaper& shaper) const;
    double now() const;

    RelayOptions options_;
    int listener_ = -1;
    uint16_t boundPort_ = 0;
    Side joiner_;
    Side target_;
    bool targetConnecting_ = false;
    double nextTargetAttempt_ = 0;
    FrameShaper toTarget_;
    FrameShaper toJoiner_;
    int pairs_ = 0;
    int finishedPairs_ = 0;
};
}  // namespace relay
