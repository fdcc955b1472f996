// cricket-relay: a lossy relay between two desktop games on one machine, for
// trying online play over a link that loses, repeats, reorders and delays
// messages.
//
//   cricket-desktop --listen 5000 ...
//   cricket-relay --listen 5001 --to 127.0.0.1:5000 --seed 7
//   cricket-desktop --join 127.0.0.1:5001 ...
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Relay.h"

namespace {
// volatile sig_atomic_t is a type that a signal handler may portably write while the main loop
// reads it.
volatile std::sig_atomic_t stopRequested = 0;

// Only sets the flag. The loop in main() then ends normally, so the Relay destructor still closes
// the sockets.
void onSignal(int)
{
    stopRequested = 1;
}

void usage(FILE* to)
{
    std::fputs(
        "Usage: cricket-relay --listen PORT --to HOST:PORT [options]\n"
        "\n"
        "Listens on 127.0.0.1:PORT for the joining game (cricket-desktop --join\n"
        "127.0.0.1:PORT) and relays the peer link's frames to the listening game at\n"
        "HOST:PORT, dropping, duplicating, reordering and delaying whole game\n"
        "messages. The link's own control frames pass unchanged and at once.\n"
        "\n"
        "Options:\n"
        "  --listen PORT      the port the joining game connects to (0: any free port)\n"
        "  --to HOST:PORT     the listening game\n"
        "  --seed N           seeds the choices (default 1), so a run can be repeated\n"
        "  --drop P           share of messages dropped (default 0.10)\n"
        "  --duplicate P      share of messages sent twice (default 0.10)\n"
        "  --reorder P        share of messages sent after the next one (default 0.10)\n"
        "  --hold SECONDS     longest wait of a reordered message (default 0.2)\n"
        "  --delay SECONDS    each message (and each copy) is held for a random time\n"
        "                     up to this, each direction on its own (default 0.5; 0:\n"
        "                     none)\n"
        "  --pairs N          exit after N pairs of games have been relayed (default: run\n"
        "                     until stopped)\n"
        "  --help             this text\n",
        to);
}

// Accepts the text only if all of it is one number within lo and hi, both included. On failure
// `out` keeps its old value, so "0.5x" or an empty text changes nothing.
bool parseNumber(const char* text, double lo, double hi, double& out)
{
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // look like a failure.
    errno = 0;
    const double v = std::strtod(text, &end);
    // The range test is negated as a whole so that NaN, which strtod can parse, fails it too.
    if (errno != 0 || end == text || *end != '\0' || !(v >= lo && v <= hi))
        return false;
    out = v;
    return true;
}

// Lets 0 through, which --listen uses for any free port. The comparison with the truncated value
// refuses fractions: 80.5 becomes 80 and no longer matches. The range check comes first, so the
// conversion to long cannot overflow.
bool parsePort(const char* text, uint16_t& out)
{
    double v = 0;
    if (!parseNumber(text, 0, 65535, v) || v != static_cast<double>(static_cast<long>(v)))
        return false;
    out = static_cast<uint16_t>(v);
    return true;
}

// Returns the exit status 2 so that main() can print and leave in one statement; a relay that
// fails to start exits with 1.
int bad(const std::string& message)
{
    std::fprintf(stderr, "cricket-relay: %s (see --help)\n", message.c_str());
    return 2;
}
}  // namespace

int main(int argc, char** argv)
{
    relay::RelayOptions options;
    bool haveListen = false, haveTarget = false;
    int pairs = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h")
        {
            usage(stdout);
            return 0;
        }
        // Past --help each flag takes a value, so a last argument standing alone is refused before
        // its name is looked at. Hence the message covers both cases.
        if (i + 1 >= argc)
            return bad("unknown flag or missing value: " + flag);
        const char* value = argv[++i];
        double v = 0;
        if (flag == "--listen")
        {
            if (!parsePort(value, options.listenPort))
                return bad("--listen needs a port, got \"" + std::string(value) + "\"");
            haveListen = true;
        }
        else if (flag == "--to")
        {
            const std::string s = value;
            const auto colon = s.rfind(':');
            // The last colon separates host from port, and an empty host is refused. Port 0 passes
            // parsePort() but cannot be connected to, so it is ruled out here.
            if (colon == std::string::npos || colon == 0 ||
                !parsePort(s.c_str() + colon + 1, options.targetPort) || options.targetPort == 0)
                return bad("--to needs HOST:PORT, got \"" + s + "\"");
            options.targetHost = s.substr(0, colon);
            haveTarget = true;
        }
        else if (flag == "--seed")
        {
            // The upper bound is the largest uint32_t, so the cast below loses nothing; a fraction
            // such as 1.5 fails the second test.
            if (!parseNumber(value, 0, 4294967295.0, v) ||
                v != static_cast<double>(static_cast<unsigned long>(v)))
                return bad("--seed needs a whole number, got \"" + std::string(value) + "\"");
            options.seed = static_cast<uint32_t>(v);
        }
        else if (flag == "--drop" || flag == "--duplicate" || flag == "--reorder")
        {
            // Each share is checked alone here. Their sum has to wait until all flags are read, as
            // they may come in any order.
            if (!parseNumber(value, 0, 1, v))
                return bad(flag + " needs a share from 0 to 1, got \"" + value + "\"");
            (flag == "--drop"        ? options.rates.drop
             : flag == "--duplicate" ? options.rates.duplicate
                                     : options.rates.reorder) = v;
        }
        else if (flag == "--hold")
        {
            if (!parseNumber(value, 0, 10, options.holdSeconds))
                return bad("--hold needs seconds from 0 to 10, got \"" + std::string(value) + "\"");
        }
        else if (flag == "--delay")
        {
            if (!parseNumber(value, 0, 10, options.maxDelaySeconds))
                return bad("--delay needs seconds from 0 to 10, got \"" + std::string(value) +
                           "\"");
        }
        else if (flag == "--pairs")
        {
            // Starting at 1 keeps 0 free to mean no limit in the loop at the end.
            if (!parseNumber(value, 1, 1000000, v) ||
                v != static_cast<double>(static_cast<long>(v)))
                return bad("--pairs needs a whole number above 0, got \"" + std::string(value) +
                           "\"");
            pairs = static_cast<int>(v);
        }
        else
        {
            return bad("unknown flag: " + flag);
        }
    }
    // Separate flags are needed because a listen port of 0 is a valid choice and cannot mark a
    // missing one.
    if (!haveListen || !haveTarget)
        return bad("--listen PORT and --to HOST:PORT are both needed");
    // Shares not given keep their defaults and count too: --drop 0.9 with the two others at 0.10
    // makes 1.1 and is refused.
    if (!options.rates.valid())
        return bad("--drop, --duplicate and --reorder together must not exceed 1");

    // Installed before the relay opens its socket, so an early Ctrl+C also ends through the flag.
    // The 100 ms limit on each wait below lets the loop notice a flag set just before the wait
    // began.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    relay::Relay relay(options);
    if (!relay.start())
        return 1;
    while (!stopRequested && (pairs == 0 || relay.finishedPairs() < pairs)) relay.poll(100);
    // Reached after a stop signal or the requested number of pairs; both count as success.
    return 0;
}
