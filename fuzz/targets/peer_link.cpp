// What the peer sends over the link: a stream of frames (a 4-byte big-endian
// length, then "<id>:<payload>"), read by the desktop peer link from a real
// loopback connection and handed, as the desktop Java side does, to the game's
// received-message bridge. Each input is one connection: connected, sent,
// closed by the peer.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "DesktopJavaSide.h"
#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "PeerLink.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

namespace {
int connectTo(uint16_t port)
{
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        close(fd);
        return -1;
    }
    return fd;
}

// Sends what the socket takes now; false once the link has gone.
bool sendSome(int fd, const uint8_t*& data, size_t& size)
{
    while (size > 0)
    {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

CRICKET_FUZZ_TARGET(peer_link)
{
    fuzz::beginInput(false);
    static host::PeerLink link;
    static host::DesktopJavaSide javaSide({}, host::DesktopJavaSide::bridgeIncoming(), &link);
    static bool configured = [] {
        link.configureListen(0);
        return true;
    }();
    (void)configured;
    // The game asks for an opponent: the link listens and the connection is
    // reported to the game.
    javaSide.handle({"com/quenza/farrowline/MainActivity", "intializeMultiplayer", "()V", {}});
    int peer = link.isStarted() ? connectTo(link.boundPort()) : -1;
    if (peer < 0)
        return 0;
    // The link takes the connection; the input itself has to say the handshake
    // (the seeds begin with "!hello 1" and "!ready", as a game's link does).
    for (int i = 0; i < 100 && link.peerSocketForTests() < 0; ++i) link.poll();
    // The whole input, then the peer closes its side: the link reads it all,
    // then the end, as it would from a peer's game.
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    bool sending = true;
    for (int i = 0; i < 100000 && link.peerSocketForTests() >= 0; ++i)
    {
        if (sending && !sendSome(peer, data, size))
            sending = false;
        if (sending && size == 0)
        {
            shutdown(peer, SHUT_WR);
            sending = false;
        }
        link.poll();
        scheduler->drainEngineThreadQueue();
    }
    close(peer);
    scheduler->drainEngineThreadQueue();
    javaSide.handle({"com/quenza/farrowline/MainActivity", "exitMultiplayer", "()V", {}});
    return 0;
}
