#pragma once
// The peer link of online play between two desktop programs over TCP.
//
// One side listens (`--listen PORT`, bound to the loopback address) and acts as the
// server; the other joins (`--join HOST:PORT`). Each message travels as one frame: a
// 4-byte big-endian length, then that many bytes of message text ("<id>:<payload>",
// exactly as the game handed it over). At most kMaxMessage bytes per message.
//
// The link runs on the engine thread: poll() is called once a frame and does all the
// socket work without blocking, then fires the callbacks. The listener keeps one
// peer at a time; the joiner retries until the listener is there.
//
// Received frames: the text is split at the first ':'; an id that is not a whole
// number (or a frame without ':') is dropped with a log line. A length over the
// limit closes the link, as the stream cannot be resynchronised after it. A closed
// socket, also one closed in the middle of a frame, is the opponent leaving.
//
// Memory stays bounded whatever the peer does: the incoming buffer holds at most
// one frame plus one read, each poll reads at most kMaxReadPerPoll bytes (a peer
// that floods cannot hold up the frame), and the outgoing queue holds at most
// kMaxQueued bytes: a peer that stops reading for that long is treated as gone.
//
// After the opponent leaves, the link rests (no listening, no reconnecting) until
// start() is called again, so both games only ever see a connection they asked for.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace host {
class PeerLink
{
public:
    static constexpr std::size_t kMaxMessage = 65536;
    // Bytes waiting for a peer that does not read before the link is given up.
    static constexpr std::size_t kMaxQueued = 16 * (kMaxMessage + 4);
    static constexpr std::size_t kMaxReadPerPoll = 4 * (kMaxMessage + 4);

    struct Callbacks
    {
        // A peer is connected; `isServer` is true on the listening side.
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

    // Starts listening or connecting. False (with a log line) when the listening
    // socket cannot be opened or the host cannot be resolved. Starting a running
    // link does nothing.
    bool start();
    // Closes the connection and the listener; the peer sees the link close. No
    // disconnected callback for a stop we asked for.
    void stop();
    bool isStarted() const { return started_; }

    // Accepts, connects, reads and writes what it can without waiting, and fires
    // the callbacks. Call once a frame.
    void poll();

    // Queues a message for the peer (written by poll() and right away when the
    // socket takes it). False, with a log line, when no peer is connected or the
    // message is over the limit; also when the peer has left kMaxQueued bytes
    // unread, which closes the link as the opponent leaving.
    bool send(const std::string& text);

    bool isConnected() const { return peer_ >= 0 && !connecting_; }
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
    // Closes the peer socket; `report` fires the disconnected callback and rests
    // the link until the next start().
    void closePeer(bool report);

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
};

// Splits "<id>:<payload>" at the first ':'. False when there is no ':' or the id is
// not a whole number that fits an int.
bool splitMessage(const std::string& text, int& id, std::string& payload);
}  // namespace host
