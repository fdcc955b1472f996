#include "PeerLink.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/Log.h"
#include "multiplayer/MultiplayerCodec.h"

namespace host {
namespace {
constexpr auto kRetryInterval = std::chrono::milliseconds(200);
constexpr const char* kHello = "!hello 1";
constexpr const char* kReady = "!ready";
constexpr const char* kHeartbeat = "!hb";
constexpr const char* kClock = "!clock ";
constexpr double kClockInterval = 0.05;
constexpr long kClockFrames = 8;
// How long stop() waits for the peer to take what this end still has to send.
constexpr auto kFlushBound = std::chrono::milliseconds(300);
// Lines about dropped frames written in one second before they are only counted.
constexpr int kDropLinesPerSecond = 10;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t)
{
    return std::chrono::duration<double>(Clock::now() - t).count();
}

bool setNonBlocking(int fd)
{
    int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

void setNoDelay(int fd)
{
    // Messages are small and one per ball event: send them at once.
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}
}  // namespace

bool splitMessage(const std::string& text, int& id, std::string& payload)
{
    auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const char* first = text.data();
    const char* last = text.data() + colon;
    auto [end, ec] = std::from_chars(first, last, id);
    if (ec != std::errc() || end != last)
        return false;
    payload = text.substr(colon + 1);
    return true;
}

PeerLink::PeerLink() = default;

PeerLink::~PeerLink()
{
    stop();
}

void PeerLink::configureListen(uint16_t port)
{
    stop();
    role_ = Role::Listen;
    host_.clear();
    port_ = port;
}

void PeerLink::configureJoin(const std::string& host, uint16_t port)
{
    stop();
    role_ = Role::Join;
    host_ = host;
    port_ = port;
}

bool PeerLink::start()
{
    if (started_)
        return true;
    if (role_ == Role::None)
    {
        engine::log("peer link: no peer configured (start with --listen PORT or --join HOST:PORT)");
        return false;
    }
    if (role_ == Role::Listen)
    {
        if (!openListener())
            return false;
        engine::log("peer link: listening on 127.0.0.1:%u", static_cast<unsigned>(boundPort_));
    }
    else
    {
        engine::log("peer link: joining %s:%u", host_.c_str(), static_cast<unsigned>(port_));
        nextAttempt_ = {};
        loggedRefused_ = false;
    }
    started_ = true;
    return true;
}

bool PeerLink::askForOpponent()
{
    localReady_ = true;
    if (!started_ && !start())
        return false;
    if (isConnected())
        sendFrame(kReady);
    checkBothReady();
    return true;
}

bool PeerLink::openListener()
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
    {
        engine::log("peer link: cannot open a socket: %s", std::strerror(errno));
        return false;
    }
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port_);
    // Loopback only: the link carries the match unauthenticated, so it is not offered
    // to the network.
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0 ||
        !setNonBlocking(fd))
    {
        engine::log("peer link: cannot listen on port %u: %s", static_cast<unsigned>(port_),
                    std::strerror(errno));
        close(fd);
        return false;
    }
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort_ = ntohs(addr.sin_port);
    // A free port picked once is kept, so the joiner finds the listener again
    // when it reopens for the next opponent.
    port_ = boundPort_;
    listener_ = fd;
    return true;
}

void PeerLink::stop()
{
    localReady_ = false;
    if (peer_ >= 0)
    {
        flushBeforeClose();
        closePeer(false);
    }
    if (listener_ >= 0)
    {
        close(listener_);
        listener_ = -1;
    }
    started_ = false;
}

bool PeerLink::waitForSocket(short events, Clock::time_point until)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    if (left <= 0)
        return false;
    pollfd p{peer_, events, 0};
    return ::poll(&p, 1, static_cast<int>(left)) > 0;
}

bool PeerLink::waitForPeerBytes(Clock::time_point until)
{
    if (peer_ < 0 || connecting_)
        return false;
    const auto now = Clock::now();
    if (until <= now)
        return false;
    // Rounded up, so a wait of under a millisecond sleeps rather than returns.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    // Bytes still waiting to be sent wake it too, so they go out meanwhile.
    pollfd p{peer_, static_cast<short>(POLLIN | (outBuffer_.empty() ? 0 : POLLOUT)), 0};
    return ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000))) > 0;
}

void PeerLink::flushBeforeClose()
{
    // A game that leaves right after its last message (a QUIT on the result)
    // still delivers it: what is queued is written out, then the sending half
    // is closed, so the peer reads everything before the end of the stream.
    // The peer's last bytes are read and dropped until it closes too: a
    // socket closed with unread bytes is reset, and a reset throws away what
    // the kernel still holds for the peer. All within kFlushBound.
    if (connecting_ || !handshook_)
        return;
    const auto until = Clock::now() + kFlushBound;
    while (!outBuffer_.empty())
    {
        ssize_t n = ::send(peer_, outBuffer_.data(), outBuffer_.size(), MSG_NOSIGNAL);
        if (n > 0)
            outBuffer_.erase(0, static_cast<size_t>(n));
        else if (n < 0 && errno == EINTR)
            continue;
        else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
                 waitForSocket(POLLOUT, until))
            continue;
        else
            break;
    }
    if (!outBuffer_.empty())
        engine::log("peer link: %zu bytes the peer did not take before the link closed",
                    outBuffer_.size());
    shutdown(peer_, SHUT_WR);
    char buf[4096];
    for (;;)
    {
        ssize_t n = recv(peer_, buf, sizeof buf, 0);
        if (n > 0 || (n < 0 && errno == EINTR))
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitForSocket(POLLIN, until))
            continue;
        return;
    }
}

void PeerLink::closePeer(bool report)
{
    bool wasReported = reported_;
    if (peer_ >= 0)
        close(peer_);
    peer_ = -1;
    connecting_ = false;
    handshook_ = false;
    remoteReady_ = false;
    reported_ = false;
    peerFrames_ = -1;
    heardGame_ = false;
    inBuffer_.clear();
    outBuffer_.clear();
    if (role_ == Role::Join)
        nextAttempt_ = Clock::now() + kRetryInterval;
    if (!report || !wasReported)
        return;
    // The opponent left: rest until the game asks for an opponent again, rather than
    // taking (or rejoining) a peer that this side's game knows nothing about.
    if (listener_ >= 0)
    {
        close(listener_);
        listener_ = -1;
    }
    started_ = false;
    localReady_ = false;
    if (callbacks_.disconnected)
        callbacks_.disconnected();
}

void PeerLink::onSocketConnected()
{
    connecting_ = false;
    handshook_ = false;
    remoteReady_ = false;
    reported_ = false;
    connectedAt_ = lastHeard_ = Clock::now();
    setNoDelay(peer_);
    sendFrame(kHello);
}

void PeerLink::checkBothReady()
{
    if (!isConnected() || !localReady_ || !remoteReady_)
        return;
    // Both games asked: each ask is used up by this connection report, so the
    // next match needs both to ask again.
    localReady_ = remoteReady_ = false;
    reported_ = true;
    // The peer's game starts the match at once (its squad): one that never
    // does is not kept.
    heardGame_ = false;
    waitingSince_ = Clock::now();
    engine::log("peer link: both games are ready");
    if (callbacks_.connected)
        callbacks_.connected(role_ == Role::Listen);
}

void PeerLink::checkTimers()
{
    if (peer_ < 0 || connecting_)
        return;
    if (!handshook_)
    {
        if (secondsSince(connectedAt_) > timings_.handshake)
        {
            engine::log("peer link: the peer did not complete the handshake within %.0f s; dropped",
                        timings_.handshake);
            closePeer(true);
        }
        return;
    }
    if (secondsSince(lastHeard_) > timings_.silence)
    {
        engine::log("peer link: nothing heard from the peer for %.0f s; it is gone",
                    timings_.silence);
        closePeer(true);
        return;
    }
    if (!heardGame_ && secondsSince(waitingSince_) > timings_.firstMessage)
    {
        // Heartbeats alone: a peer that holds the only slot without a game.
        engine::log("peer link: no game message from the peer within %.0f s; dropped",
                    timings_.firstMessage);
        closePeer(true);
        return;
    }
    if (secondsSince(lastSent_) >= timings_.heartbeat)
        sendFrame(kHeartbeat);
}

void PeerLink::beginConnect()
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string port = std::to_string(port_);
    int rc = getaddrinfo(host_.c_str(), port.c_str(), &hints, &found);
    if (rc != 0 || !found)
    {
        engine::log("peer link: cannot resolve %s: %s", host_.c_str(), gai_strerror(rc));
        started_ = false;
        return;
    }
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || !setNonBlocking(fd))
    {
        engine::log("peer link: cannot open a socket: %s", std::strerror(errno));
        if (fd >= 0)
            close(fd);
        freeaddrinfo(found);
        return;
    }
    rc = connect(fd, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    if (rc != 0 && errno != EINPROGRESS)
    {
        if (!loggedRefused_)
            engine::log("peer link: %s:%u not there yet (%s), retrying", host_.c_str(),
                        static_cast<unsigned>(port_), std::strerror(errno));
        loggedRefused_ = true;
        close(fd);
        nextAttempt_ = std::chrono::steady_clock::now() + kRetryInterval;
        return;
    }
    peer_ = fd;
    connecting_ = true;
    if (rc == 0)
        finishConnect();
}

void PeerLink::finishConnect()
{
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(peer_, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    if (err != 0)
    {
        // Not connected yet (or refused): try again a little later.
        if (err == EINPROGRESS || err == EALREADY)
            return;
        if (!loggedRefused_)
            engine::log("peer link: %s:%u not there yet (%s), retrying", host_.c_str(),
                        static_cast<unsigned>(port_), std::strerror(err));
        loggedRefused_ = true;
        close(peer_);
        peer_ = -1;
        connecting_ = false;
        nextAttempt_ = std::chrono::steady_clock::now() + kRetryInterval;
        return;
    }
    // A socket whose connect is still pending reports no error either: make sure
    // it really has a peer before treating it as connected.
    sockaddr_in addr{};
    len = sizeof addr;
    if (getpeername(peer_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return;
    engine::log("peer link: connected to %s:%u", host_.c_str(), static_cast<unsigned>(port_));
    onSocketConnected();
}

void PeerLink::acceptPeer()
{
    for (;;)
    {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        if (peer_ >= 0)
        {
            // One opponent at a time.
            logDropped("peer link: refused a second peer while one is connected");
            close(fd);
            continue;
        }
        peer_ = fd;
        engine::log("peer link: peer connected");
        onSocketConnected();
    }
}

void PeerLink::poll()
{
    if (!started_)
        return;
    // One zero-time poll of the listening and the peer's socket, then only the
    // calls that have something to do: accept4 on a listener with nobody
    // waiting still makes and frees a socket and its file, and this runs every
    // frame (at --speed 1000 that was a quarter of the listener's CPU).
    const bool listening = role_ == Role::Listen && listener_ >= 0;
    const bool watchPeer = peer_ >= 0 && !connecting_;
    pollfd fds[2] = {{listening ? listener_ : -1, POLLIN, 0}, {watchPeer ? peer_ : -1, POLLIN, 0}};
    const int peerBefore = peer_;
    if ((listening || watchPeer) && ::poll(fds, 2, 0) < 0)
        fds[0].revents = fds[1].revents = POLLIN;  // interrupted: try the calls themselves
    if (listening && fds[0].revents != 0)
        acceptPeer();
    if (role_ == Role::Join && peer_ < 0 && std::chrono::steady_clock::now() >= nextAttempt_)
        beginConnect();
    if (peer_ >= 0 && connecting_)
        finishConnect();
    if (peer_ >= 0 && !connecting_)
        writePeer();
    // A peer that came up in this call has not been looked at: read it anyway.
    if (peer_ >= 0 && !connecting_ && (peer_ != peerBefore || !watchPeer || fds[1].revents != 0))
        readPeer();
    checkTimers();
}

bool PeerLink::send(const std::string& text)
{
    if (text.size() > kMaxMessage)
    {
        engine::log("peer link: message of %zu bytes is over the %zu-byte limit, not sent",
                    text.size(), kMaxMessage);
        return false;
    }
    if (!isConnected())
    {
        engine::log("peer link: no peer connected, message dropped: %s",
                    online::escapeForLog(text).c_str());
        return false;
    }
    if (outBuffer_.size() + 4 + text.size() > kMaxQueued)
    {
        writePeer();  // whatever the socket still takes
        if (!isConnected())
            return false;
        if (outBuffer_.size() + 4 + text.size() > kMaxQueued)
        {
            engine::log("peer link: the peer has left %zu bytes unread; closing the link",
                        outBuffer_.size());
            closePeer(true);
            return false;
        }
    }
    sendFrame(text);
    return peer_ >= 0;
}

void PeerLink::countFrame()
{
    if (!isConnected())
        return;
    ++ownFrames_;
    // Every few frames, and at least a few times a second when frames are slow.
    if (ownFrames_ % kClockFrames != 0 && secondsSince(lastClockSent_) < kClockInterval)
        return;
    lastClockSent_ = Clock::now();
    sendFrame(kClock + std::to_string(ownFrames_));
}

long PeerLink::framesAhead() const
{
    if (!isConnected() || peerFrames_ < 0)
        return 0;
    // A clock that does not move (or barely) while the peer is heard is not
    // waited for: the game's time-outs must not stretch to the peer's liking.
    if (secondsSince(clockMarkAt_) > timings_.clockStale)
        return 0;
    return std::max(0L, ownFrames_ - peerFrames_);
}

void PeerLink::sendFrame(const std::string& text)
{
    if (outBuffer_.size() + 4 + text.size() > kMaxQueued)
    {
        // The link's own frames are held to the cap too: a peer that reads
        // nothing is gone, however little the game itself sends.
        writePeer();
        if (peer_ < 0)
            return;
        if (outBuffer_.size() + 4 + text.size() > kMaxQueued)
        {
            engine::log("peer link: the peer has left %zu bytes unread; closing the link",
                        outBuffer_.size());
            closePeer(true);
            return;
        }
    }
    uint32_t n = static_cast<uint32_t>(text.size());
    unsigned char header[4] = {static_cast<unsigned char>(n >> 24),
                               static_cast<unsigned char>(n >> 16),
                               static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n)};
    outBuffer_.append(reinterpret_cast<const char*>(header), 4);
    outBuffer_ += text;
    lastSent_ = Clock::now();
    writePeer();
}

void PeerLink::writePeer()
{
    while (!outBuffer_.empty() && peer_ >= 0)
    {
        ssize_t n = ::send(peer_, outBuffer_.data(), outBuffer_.size(), MSG_NOSIGNAL);
        if (n > 0)
        {
            outBuffer_.erase(0, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        engine::log("peer link: the peer went away while sending (%s)", std::strerror(errno));
        closePeer(true);
        return;
    }
}

void PeerLink::readPeer()
{
    char buf[16384];
    std::size_t budget = kMaxReadPerPoll;
    while (budget > 0)
    {
        ssize_t n = recv(peer_, buf, std::min(sizeof buf, budget), 0);
        if (n > 0)
        {
            budget -= static_cast<std::size_t>(n);
            lastHeard_ = Clock::now();
            inBuffer_.append(buf, static_cast<size_t>(n));
            // Take every complete frame out of the buffer, then drop them in one go.
            std::size_t at = 0;
            while (inBuffer_.size() - at >= 4)
            {
                const auto* h = reinterpret_cast<const unsigned char*>(inBuffer_.data() + at);
                uint32_t len =
                    (uint32_t(h[0]) << 24) | (uint32_t(h[1]) << 16) | (uint32_t(h[2]) << 8) | h[3];
                if (len > kMaxMessage)
                {
                    engine::log(
                        "peer link: frame length %u is over the %zu-byte limit; closing the link",
                        len, kMaxMessage);
                    closePeer(true);
                    return;
                }
                if (inBuffer_.size() - at < 4 + static_cast<size_t>(len))
                    break;
                std::string text = inBuffer_.substr(at + 4, len);
                at += 4 + static_cast<size_t>(len);
                handleFrame(text);
                if (peer_ < 0)
                    return;  // a callback stopped the link
            }
            inBuffer_.erase(0, at);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return;
        if (n == 0 && !inBuffer_.empty())
            engine::log(
                "peer link: the peer closed the link in the middle of a frame (%zu bytes "
                "dropped)",
                inBuffer_.size());
        else if (n == 0)
            engine::log("peer link: the peer closed the link");
        else
            engine::log("peer link: connection lost (%s)", std::strerror(errno));
        closePeer(true);
        return;
    }
}

void PeerLink::handleFrame(const std::string& text)
{
    if (!handshook_)
    {
        if (text != kHello)
        {
            engine::log(
                text.rfind("!hello ", 0) == 0
                    ? "peer link: the peer's link version differs (\"%s\", ours \"!hello 1\"); "
                      "dropped"
                    : "peer link: the peer did not open with the handshake (\"%s\"); dropped",
                online::escapeForLog(text).c_str());
            closePeer(true);
            return;
        }
        handshook_ = true;
        ownFrames_ = 0;
        peerFrames_ = -1;
        clockMarkFrames_ = 0;
        clockMarkAt_ = waitingSince_ = Clock::now();
        heardGame_ = false;
        engine::log("peer link: handshake complete");
        if (localReady_)
            sendFrame(kReady);
        return;
    }
    if (text == kHeartbeat)
        return;
    if (text.rfind(kClock, 0) == 0)
    {
        const std::string count = text.substr(std::string(kClock).size());
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(count.c_str(), &end, 10);
        if (count.empty() || *end != '\0' || errno != 0 || n < 0)
        {
            logDropped("peer link: a clock frame without a frame count (\"%s\"); ignored",
                       online::escapeForLog(text).c_str());
            return;
        }
        peerFrames_ = std::max(peerFrames_, n);
        if (peerFrames_ >= clockMarkFrames_ + kClockLiveFrames)
        {
            clockMarkFrames_ = peerFrames_;
            clockMarkAt_ = Clock::now();
        }
        return;
    }
    if (text == kReady)
    {
        remoteReady_ = true;
        checkBothReady();
        return;
    }
    int id = 0;
    std::string payload;
    if (!splitMessage(text, id, payload))
    {
        engine::log(
            "peer link: a frame that is neither a game message nor the link's own "
            "(\"%s\"); closing the link",
            online::escapeForLog(text).c_str());
        closePeer(true);
        return;
    }
    if (!reported_)
    {
        // The games have not both asked yet: nothing of this belongs to a match.
        logDropped("peer link: message %d before both games were ready, dropped", id);
        return;
    }
    heardGame_ = true;
    if (callbacks_.message)
        callbacks_.message(id, payload);
}

void PeerLink::logDropped(const char* format, ...)
{
    const Clock::time_point now = Clock::now();
    if (now - dropWindow_ >= std::chrono::seconds(1))
    {
        dropWindow_ = now;
        dropLines_ = 0;
    }
    if (dropLines_ >= kDropLinesPerSecond)
    {
        ++dropsUntold_;
        return;
    }
    ++dropLines_;
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (dropsUntold_ > 0)
        engine::log("%s (and %ld more such frames not logged)", line, dropsUntold_);
    else
        engine::log("%s", line);
    dropsUntold_ = 0;
}
}  // namespace host
