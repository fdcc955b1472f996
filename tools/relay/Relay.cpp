/*
 * Moves length-prefixed frames between two TCP sockets on one thread, passing each direction's
 * frames through its own shaper. Once start() has opened the listener, repeated calls to poll() do
 * the rest: accept a joiner, connect onward, queue held frames that are due, then read and write
 * both sides. The sockets are non-blocking, so each step does what it can and leaves the remainder
 * in a Side's buffers for the next pass. Read and write helpers report a finished link by
 * returning false, and poll() answers with closePair(), which resets the state for the next
 * joiner.
 */
#include "Relay.h"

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
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>

namespace relay {
namespace {
constexpr double kRetrySeconds = 0.2;

// The attribute has the compiler check the arguments against the format string. It needs a
// declaration of its own because GCC does not accept it in this position on a definition.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::fputs("relay: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
}

// Turns off Nagle's algorithm, which could hold small frames back and add a wait to the one the
// shaper chose.
void setNoDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

// Builds the big-endian length prefix that readSide() decodes: a frame of 300 bytes gets 00 00 01
// 2C.
std::string header(std::size_t n)
{
    const char h[4] = {static_cast<char>(n >> 24), static_cast<char>(n >> 16),
                       static_cast<char>(n >> 8), static_cast<char>(n)};
    // The explicit length matters, since short frames have zero bytes in front and a plain C
    // string would end at the first one.
    return std::string(h, 4);
}
}  // namespace

// shaper() reads options_, so options_ must stay declared before both shapers in the class:
// members are initialised in declaration order.
Relay::Relay(RelayOptions options)
    : options_(std::move(options)),
      toTarget_(shaper(options_.seed)),
      toJoiner_(shaper(options_.seed + 1))
{
}

FrameShaper Relay::shaper(uint32_t seed) const
{
    return FrameShaper(options_.rates, seed, options_.holdSeconds, options_.maxDelaySeconds);
}

Relay::~Relay()
{
    if (joiner_.fd >= 0)
        close(joiner_.fd);
    if (target_.fd >= 0)
        close(target_.fd);
    if (listener_ >= 0)
        close(listener_);
}

// Seconds on the steady clock, which wall clock changes do not move. Due times and retry times are
// compared on this one scale.
double Relay::now() const
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool Relay::start()
{
    // The listener must be non-blocking, because acceptJoiner() loops until accept4 fails and
    // would otherwise hang there.
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
    {
        say("cannot open a socket: %s", std::strerror(errno));
        return false;
    }
    // Lets a restarted relay bind its port again while old connections linger in TIME_WAIT.
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(options_.listenPort);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 1) != 0)
    {
        say("cannot listen on port %u: %s", static_cast<unsigned>(options_.listenPort),
            std::strerror(errno));
        close(fd);
        return false;
    }
    // With listenPort 0 the kernel chooses the port, so the real number is read back from the
    // socket.
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    boundPort_ = ntohs(addr.sin_port);
    // Set only after every step has succeeded; poll() takes a negative value as not started.
    listener_ = fd;
    say("listening on 127.0.0.1:%u, relaying to %s:%u (seed %u, drop %.2f, duplicate %.2f, "
        "reorder %.2f, delay up to %.3f s)",
        static_cast<unsigned>(boundPort_), options_.targetHost.c_str(),
        static_cast<unsigned>(options_.targetPort), options_.seed, options_.rates.drop,
        options_.rates.duplicate, options_.rates.reorder, options_.maxDelaySeconds);
    return true;
}

void Relay::acceptJoiner()
{
    for (;;)
    {
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        // An extra joiner is accepted and closed at once, so it does not sit in the backlog
        // waiting for an answer.
        if (joiner_.fd >= 0)
        {
            say("refused a second joiner while a pair is relayed");
            close(fd);
            continue;
        }
        setNoDelay(fd);
        joiner_ = Side{};
        joiner_.fd = fd;
        ++pairs_;
        say("pair %d: joiner connected", pairs_);
        // Clears any retry time left by an earlier pair, so this same poll() pass can try the
        // target.
        nextTargetAttempt_ = 0;
    }
}

// Begins one connection attempt, resolving the host anew each time. Failures here only set the
// next retry time; the joiner stays connected meanwhile.
void Relay::connectTarget()
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(options_.targetPort);
    int rc = getaddrinfo(options_.targetHost.c_str(), port.c_str(), &hints, &found);
    if (rc != 0 || !found)
    {
        say("cannot resolve %s: %s", options_.targetHost.c_str(), gai_strerror(rc));
        nextTargetAttempt_ = now() + kRetrySeconds;
        return;
    }
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
    {
        freeaddrinfo(found);
        nextTargetAttempt_ = now() + kRetrySeconds;
        return;
    }
    rc = connect(fd, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    // EINPROGRESS is the usual answer of a non-blocking connect; finishTargetConnect() learns the
    // result later.
    if (rc != 0 && errno != EINPROGRESS)
    {
        close(fd);
        nextTargetAttempt_ = now() + kRetrySeconds;
        return;
    }
    target_ = Side{};
    target_.fd = fd;
    targetConnecting_ = true;
    if (rc == 0)
        finishTargetConnect();
}

void Relay::finishTargetConnect()
{
    int err = 0;
    socklen_t len = sizeof err;
    if (getsockopt(target_.fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0)
        err = errno;
    if (err == EINPROGRESS || err == EALREADY)
        return;
    sockaddr_in addr{};
    len = sizeof addr;
    // SO_ERROR reads 0 both when connected and while still pending. getpeername tells them apart,
    // as it fails until there is a peer.
    if (err != 0 || getpeername(target_.fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    {
        if (err == 0)
            return;  // still pending
        // The listening game is not there yet: try again shortly.
        close(target_.fd);
        // A negative descriptor makes poll() call connectTarget() again once the retry time has
        // passed.
        target_.fd = -1;
        targetConnecting_ = false;
        nextTargetAttempt_ = now() + kRetrySeconds;
        return;
    }
    targetConnecting_ = false;
    setNoDelay(target_.fd);
    say("pair %d: connected to %s:%u", pairs_, options_.targetHost.c_str(),
        static_cast<unsigned>(options_.targetPort));
}

// Only appends to the buffer; writeSide() does the sending. A 5-byte frame adds 9 bytes.
void Relay::queue(Side& to, const std::string& frame)
{
    to.out += header(frame.size());
    to.out += frame;
}

bool Relay::readSide(Side& from, Side& to, FrameShaper& shaper, const char* name)
{
    char buf[16384];
    for (;;)
    {
        ssize_t n = recv(from.fd, buf, sizeof buf, 0);
        // Nothing more to read for now is not a failure: a partial frame stays in `in` until a
        // later pass.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            break;
        if (n <= 0)
        {
            say("pair %d: the %s closed the link", pairs_, name);
            return false;
        }
        from.in.append(buf, static_cast<std::size_t>(n));
        // `at` steps over whole frames and the buffer is trimmed once afterwards. With 20 bytes
        // holding a 5-byte frame and the start of a 10-byte one, `at` stops at 9 and the last 11
        // bytes stay.
        std::size_t at = 0;
        while (from.in.size() - at >= 4)
        {
            // Read as unsigned bytes, since a signed char above 127 would turn negative and spoil
            // the shifts.
            const auto* h = reinterpret_cast<const unsigned char*>(from.in.data() + at);
            const uint32_t len =
                (uint32_t(h[0]) << 24) | (uint32_t(h[1]) << 16) | (uint32_t(h[2]) << 8) | h[3];
            // Checked before waiting for the body, so an oversized length never makes the buffer
            // collect it. A length of 65536 still passes, 65537 closes the pair.
            if (len > kMaxFrame)
            {
                say("pair %d: the %s sent a frame of %u bytes, over the limit", pairs_, name, len);
                return false;
            }
            if (from.in.size() - at < 4 + std::size_t(len))
                break;
            // What push returns is queued now, possibly nothing; frames the shaper keeps come out
            // later through flush() in poll().
            for (const std::string& f : shaper.push(from.in.substr(at + 4, len), now()))
                queue(to, f);
            at += 4 + std::size_t(len);
        }
        from.in.erase(0, at);
        if (to.out.size() + shaper.pendingBytes() > kMaxPending)
        {
            say("pair %d: more than %zu bytes wait for a side that does not read", pairs_,
                kMaxPending);
            return false;
        }
    }
    return true;
}

// Sends until the buffer is empty or the kernel takes no more. Both return true, and poll() asks
// for POLLOUT while bytes remain.
bool Relay::writeSide(Side& side, const char* name)
{
    while (!side.out.empty())
    {
        // MSG_NOSIGNAL turns a write to a closed link into an error; without it SIGPIPE would end
        // the process by default.
        ssize_t n = ::send(side.fd, side.out.data(), side.out.size(), MSG_NOSIGNAL);
        if (n > 0)
        {
            side.out.erase(0, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
            return true;
        say("pair %d: the %s went away while sending (%s)", pairs_, name, std::strerror(errno));
        return false;
    }
    return true;
}

void Relay::logCounts(const char* name, const FrameShaper& shaper) const
{
    const ShapeCounts& c = shaper.counts();
    say("pair %d: to the %s: %llu messages, %llu dropped, %llu duplicated, %llu reordered, "
        "%llu delayed (longest %.3f s), %llu control frames",
        pairs_, name, static_cast<unsigned long long>(c.in),
        static_cast<unsigned long long>(c.dropped), static_cast<unsigned long long>(c.duplicated),
        static_cast<unsigned long long>(c.reordered), static_cast<unsigned long long>(c.delayed),
        c.longestDelay, static_cast<unsigned long long>(c.control));
}

void Relay::closePair(const char* why)
{
    say("pair %d: closing both sides (%s)", pairs_, why);
    // The counts live in the shapers, so they are logged before the shapers are replaced below.
    logCounts("listening game", toTarget_);
    logCounts("joining game", toJoiner_);
    if (joiner_.fd >= 0)
        close(joiner_.fd);
    if (target_.fd >= 0)
        close(target_.fd);
    joiner_ = Side{};
    target_ = Side{};
    targetConnecting_ = false;
    // The next pair starts from generators of its own, seeded by its number.
    toTarget_ = shaper(options_.seed + 2 * pairs_);
    // pairs_ still holds the number of the pair just closed. With seed 7 the first pair uses 7 and
    // 8, the second 9 and 10, the third 11 and 12.
    toJoiner_ = shaper(options_.seed + 2 * pairs_ + 1);
    ++finishedPairs_;
}

// Runs one pass. The returned events are not inspected: waking is only a hint, and every
// non-blocking socket is simply tried.
void Relay::poll(int timeoutMs)
{
    if (listener_ < 0)
        return;
    pollfd fds[3];
    int count = 0;
    fds[count++] = {listener_, POLLIN, 0};
    // POLLOUT is requested only with bytes to send, because an idle socket is writable and would
    // end each wait at once.
    if (joiner_.fd >= 0)
        fds[count++] = {joiner_.fd, short(POLLIN | (joiner_.out.empty() ? 0 : POLLOUT)), 0};
    if (target_.fd >= 0)
        fds[count++] = {
            target_.fd,
            short(targetConnecting_ ? POLLOUT : POLLIN | (target_.out.empty() ? 0 : POLLOUT)), 0};
    // Wake for the next held message that falls due, and briefly while the
    // target is being retried.
    int wait = timeoutMs;
    // Without a target socket no event can signal the retry, so the wait is capped at 10 ms.
    if (joiner_.fd >= 0 && target_.fd < 0)
        wait = std::min(wait, 10);
    const double due = std::min(toTarget_.nextDue(), toJoiner_.nextDue());
    // Rounding up avoids waking just before the frame is due: 12.3 ms becomes 13. An overdue frame
    // gives 0, as a negative timeout would wait forever. Infinity is excluded first because it
    // cannot be converted to int.
    if (due < std::numeric_limits<double>::infinity())
        wait = std::min(wait, std::max(0, static_cast<int>(std::ceil((due - now()) * 1000))));
    ::poll(fds, static_cast<nfds_t>(count), wait);

    acceptJoiner();
    if (joiner_.fd < 0)
        return;
    if (target_.fd < 0 && now() >= nextTargetAttempt_)
        connectTarget();
    if (target_.fd >= 0 && targetConnecting_)
        finishTargetConnect();
    // The joiner's frames wait in its buffer (unread by the relay) until the
    // listening game is connected.
    if (!pairConnected())
    {
        char probe;
        // MSG_PEEK leaves the byte in the socket for readSide(); a result of 0 means the joiner
        // has closed.
        ssize_t n = recv(joiner_.fd, &probe, 1, MSG_PEEK);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            closePair("the joiner left before the listening game was reached");
        return;
    }
    const double t = now();
    // Due frames are queued before the reads, so they go ahead of anything read in this pass.
    for (const std::string& f : toTarget_.flush(t)) queue(target_, f);
    for (const std::string& f : toJoiner_.flush(t)) queue(joiner_, f);
    if (!readSide(joiner_, target_, toTarget_, "joining game") ||
        !readSide(target_, joiner_, toJoiner_, "listening game") ||
        !writeSide(target_, "listening game") || !writeSide(joiner_, "joining game"))
    {
        // What is already shaped still reaches the side that stays, so its
        // last messages are not lost with the link.
        for (const std::string& f : toTarget_.flush(t, true)) queue(target_, f);
        for (const std::string& f : toJoiner_.flush(t, true)) queue(joiner_, f);
        // The results are ignored, since the pair closes either way and the side that left may
        // well refuse the write.
        if (target_.fd >= 0)
            writeSide(target_, "listening game");
        if (joiner_.fd >= 0)
            writeSide(joiner_, "joining game");
        closePair("a side left");
    }
}
}  // namespace relay
