#pragma once
// The peer link of online play between two desktop programs over TCP.
//
// One side listens (`--listen PORT`, bound to the loopback address) and acts as the
// server; the other joins (`--join HOST:PORT`). Each message travels as one frame: a
// 4-byte big-endian length, then that many bytes of text, at most kMaxMessage.
//
// Two kinds of frame travel. A game message is the game's own text
// ("<id>:<payload>", exactly as the game handed it over): it is split at the first
// ':' and handed to the game. A control frame is the link's own and begins with
// '!': "!hello 1" (the handshake, sent by both ends as soon as the connection is
// made), "!ready" (this end's game asks for an opponent), "!hb" (the heartbeat,
// about once a second) and "!clock N" (the game frames this end ran since the
// handshake). Any other frame, a frame before the handshake, or a length
// over the limit closes the connection with a log line: the stream cannot be
// trusted after it.
//
// The game hears of a connection only when both games have asked for one ("both
// ready"): its own askForOpponent() and the peer's "!ready". A New match on a link
// that is still up therefore starts on both sides or on neither. The game hears
// of the opponent leaving only for a connection it was told of: the peer closed
// the socket, went silent for `silence` seconds (a hung or vanished program), or
// broke the framing.
//
// A peer that has not completed the handshake within `handshake` seconds is
// dropped and the listener keeps listening, so a stray local program that connects
// and sends nothing (or one byte at a time) cannot hold the only slot. Nor can a
// peer that completes it and then sends only heartbeats: one that has sent no
// game message within `firstMessage` seconds of the handshake (and again of each
// connection the games were told of) is dropped too, as the opponent leaving when
// the game was told of it. After an opponent the game was told of leaves, the
// link rests (no listening, no reconnecting) until askForOpponent() or start() is
// called again, so both games only ever see a connection they asked for.
//
// The link runs on the engine thread: poll() is called once a frame and does all
// the socket work without blocking, then fires the callbacks. Memory stays bounded
// whatever the peer does: the incoming buffer holds at most one frame plus one
// read, each poll reads at most kMaxReadPerPoll bytes, and the outgoing queue holds
// at most kMaxQueued bytes, the link's own frames included: a peer that stops
// reading for that long is treated as gone. Bytes from the peer reach log lines
// escaped, and the lines about frames that are dropped without closing the link
// (a bad clock count, a message before both games were ready, a second peer)
// are limited to a few a second.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace host {
class PeerLink
{
public:
    // The game's payloads are capped at 512 bytes; the frame cap leaves room.
    static constexpr std::size_t kMaxMessage = 4096;
    // Bytes waiting for a peer that does not read before the link is given up.
    static constexpr std::size_t kMaxQueued = 16 * (kMaxMessage + 4);
    static constexpr std::size_t kMaxReadPerPoll = 4 * (kMaxMessage + 4);

    // Seconds; tests shorten them.
    struct Timings
    {
        double heartbeat = 1.0;  // a "!hb" at least this often
        double silence = 10.0;   // nothing heard for this long: the peer is gone
        double handshake = 3.0;  // a new connection must say "!hello" within this
        // A handshaken peer must send a game message within this long of the
        // handshake, and again of each connection report.
        double firstMessage = 20.0;
        // A peer whose clock has not gone kClockLiveFrames further for this
        // long is not waited for (see framesAhead()).
        double clockStale = 2.0;
    };
    // The frames a peer's clock must advance in `clockStale` seconds to be
    // waited for: half a second of game time.
    static constexpr long kClockLiveFrames = 30;

    struct Callbacks
    {
        // Both games asked for an opponent over a live connection; `isServer` is
        // true on the listening side.
        std::function<void(bool isServer)> connected;
        std::function<void(int id, const std::string& payload)> message;
        // The connected peer went away (closed, reset, or sent a frame we cannot follow).
        std::function<void()> disconnected;
    };

    PeerLink();
    ~PeerLink();
    PeerLink(const PeerLink&) = delete;
    PeerLink& operator=(const PeerLink&) = delete;

    // Chooses the role. Port 0 when listening picks a free port (see boundPort()).
    void configureListen(uint16_t port);
    void configureJoin(const std::string& host, uint16_t port);
    bool isConfigured() const { return role_ != Role::None; }
    void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    void setTimings(Timings t) { timings_ = t; }

    // Starts listening or connecting. False (with a log line) when the listening
    // socket cannot be opened or the host cannot be resolved. Starting a running
    // link does nothing.
    bool start();
    // Closes the connection and the listener; the peer sees the link close. No
    // disconnected callback for a stop we asked for. What is still queued for
    // a game peer is written out first (waiting a few hundred milliseconds at
    // most), so it reaches the peer before the link's end.
    void stop();
    bool isStarted() const { return started_; }
    // This end's game asks for an opponent: starts the link when it rests and
    // tells the peer; `connected` fires once the peer's game has asked too.
    bool askForOpponent();

    // Accepts, connects, reads and writes what it can without waiting, and fires
    // the callbacks. Call once a frame.
    void poll();

    // Queues a message for the peer (written by poll() and right away when the
    // socket takes it). False, with a log line, when no peer is connected or the
    // message is over the limit; also when the peer has left kMaxQueued bytes
    // unread, which closes the link as the opponent leaving.
    bool send(const std::string& text);

    // This end ran one more game frame. The frames since the handshake are told
    // to the peer ("!clock N", a few times a second), so that two headless
    // programs can keep their game clocks together: the one that runs ahead
    // waits while framesAhead() is large (see the host's main loop).
    void countFrame();
    // Frames this end has run past the last count the peer told; 0 with no peer,
    // before its first count, and while its clock is stale: it has not advanced
    // kClockLiveFrames frames for `clockStale` seconds although the peer is
    // heard (heartbeats), so a peer that stops counting cannot hold this end's
    // game at its pace.
    long framesAhead() const;
    // Waits until the peer's socket has bytes to read (or has closed), or takes
    // the bytes still waiting to be sent, or until `until`, whichever comes
    // first, without reading or writing: a program that waits for its peer's
    // count sleeps until the count can have come. False at `until`, and at once
    // while no peer socket is open.
    bool waitForPeerBytes(std::chrono::steady_clock::time_point until);

    // A game peer is there: connected and past the handshake.
    bool isConnected() const { return peer_ >= 0 && !connecting_ && handshook_; }
    // The games were told of this connection (both asked for an opponent).
    bool isReported() const { return reported_; }
    bool isServer() const { return role_ == Role::Listen; }
    std::size_t queuedBytes() const { return outBuffer_.size(); }
    // The port the listener is bound to (after start()).
    uint16_t boundPort() const { return boundPort_; }
    // Tests only: the connected peer's socket (-1 when none), to see what the
    // kernel holds for it.
    int peerSocketForTests() const { return peer_; }

private:
    enum class Role { None, Listen, Join };

    bool openListener();
    void beginConnect();
    void finishConnect();
    void acceptPeer();
    void readPeer();
    void writePeer();
    void handleFrame(const std::string& text);
    void onSocketConnected();
    void sendFrame(const std::string& text);
    void checkBothReady();
    void checkTimers();
    // Closes the peer socket. With `report`, a peer the game was told of is the
    // opponent leaving: the disconnected callback fires and the link rests until
    // the next start(). A peer the game never heard of is simply let go, and
    // the listener goes on listening (the joiner tries again).
    void closePeer(bool report);
    // stop()'s last writes: the queue out, the stream ended, the peer's close
    // waited for, all within a short bound.
    void flushBeforeClose();
    // The peer socket is ready for `events` (poll's) before `until`.
    bool waitForSocket(short events, std::chrono::steady_clock::time_point until);
    // A line about a frame dropped without closing the link: at most a few a
    // second, the rest counted in the next line written.
    void logDropped(const char* format, ...) __attribute__((format(printf, 2, 3)));

    Role role_ = Role::None;
    std::string host_;
    uint16_t port_ = 0;
    uint16_t boundPort_ = 0;
    Callbacks callbacks_;
    bool started_ = false;
    int listener_ = -1;
    int peer_ = -1;
    bool connecting_ = false;  // non-blocking connect in progress
    bool loggedRefused_ = false;
    std::chrono::steady_clock::time_point nextAttempt_{};
    std::string inBuffer_;
    std::string outBuffer_;
    Timings timings_;
    bool handshook_ = false;    // the peer said "!hello"
    bool localReady_ = false;   // this game asked for an opponent
    bool remoteReady_ = false;  // the peer's game asked
    bool reported_ = false;     // the game was told of this connection
    std::chrono::steady_clock::time_point connectedAt_{};
    std::chrono::steady_clock::time_point lastHeard_{};
    std::chrono::steady_clock::time_point lastSent_{};
    long ownFrames_ = 0;    // game frames since the handshake
    long peerFrames_ = -1;  // the peer's last "!clock" count; -1 before one
    std::chrono::steady_clock::time_point lastClockSent_{};
    // The peer's clock last advanced kClockLiveFrames past this count at this time.
    long clockMarkFrames_ = 0;
    std::chrono::steady_clock::time_point clockMarkAt_{};
    // A game message came since the handshake or the last connection report;
    // the wait for it started at waitingSince_.
    bool heardGame_ = false;
    std::chrono::steady_clock::time_point waitingSince_{};
    // The dropped-frame lines of the current second.
    std::chrono::steady_clock::time_point dropWindow_{};
    int dropLines_ = 0;
    long dropsUntold_ = 0;
};

// Splits "<id>:<payload>" at the first ':'. False when there is no ':' or the id is
// not a whole number that fits an int.
bool splitMessage(const std::string& text, int& id, std::string& payload);
}  // namespace host
