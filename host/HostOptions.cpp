#include "HostOptions.h"

#include <charconv>
#include <cstdlib>

namespace host {
namespace {
template <typename T>
bool parseNumber(const std::string& text, T& out, T lo, T hi)
{
    if (text.empty())
        return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lo || value > hi)
        return false;
    out = value;
    return true;
}

// A text for the profile message: no commas, no control bytes, not too long.
bool isProfileText(const std::string& text, std::size_t maxBytes)
{
    if (text.empty() || text.size() > maxBytes)
        return false;
    for (unsigned char c : text)
        if (c == ',' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool isWebBase(const std::string& url)
{
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const std::size_t schemeEnd = lower.rfind("https://", 0) == 0  ? 8
                                  : lower.rfind("http://", 0) == 0 ? 7
                                                                   : 0;
    if (schemeEnd == 0 || url.size() <= schemeEnd)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f)
            return false;
    return true;
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

std::string usageText()
{
    return "usage: cricket-desktop [flags]\n"
           "  --headless             no window, no display needed\n"
           "  --frames N             stop after N frames\n"
           "  --fast                 no waiting between frames\n"
           "  --draw-every-frame     headless: draw every frame off-screen as a window\n"
           "                         would (no file written; for measuring its cost)\n"
           "  --speed K              headless: game time runs K times wall time (1 to 1000),\n"
           "                         frames paced at the frame interval / K and caught up\n"
           "                         when late, so two programs online keep their clocks in\n"
           "                         step; the peer link's heartbeat and 10 s silence stay\n"
           "                         in wall time. Online, with no peer yet (listening,\n"
           "                         joining) frames run in real time, and a program more\n"
           "                         than a second of game time ahead of its peer waits\n"
           "                         for it\n"
           "  --frame-size WxH       the device frame size the game sees (default 1280x720)\n"
           "  --data DIR             the writable folder (default $XDG_DATA_HOME/cricket)\n"
           "  --assets DIR           the asset folder (default: the one built beside the program)\n"
           "  --screenshot FILE.png --at FRAME\n"
           "                         write the screen after frame FRAME (repeatable)\n"
           "  --script FILE          play input lines: FRAME tap X Y | FRAME swipe X1 Y1 X2 Y2 "
           "FRAMES |\n"
           "                         FRAME key back | FRAME background | FRAME foreground;\n"
           "                         after \"TEXT\" +N COMMAND: COMMAND N frames after the next\n"
           "                         log line with TEXT; every \"TEXT\" +N COMMAND: after each;\n"
           "                         then +N COMMAND: one more for the waiting line above\n"
           "  --log FILE             write the log to FILE as well\n"
           "  --seed N               seed the random generator\n"
           "  --listen PORT          peer link for online play: wait for the other side (server)\n"
           "  --join HOST:PORT       peer link for online play: join the listening side\n"
           "  --no-internet          the internet check reports no connection\n"
           "  --deny-rewards         rewarded videos are not granted\n"
           "  --deny-sign-in         sign-in to the account service fails\n"
           "  --profile-id ID        the player's social picture id (sent to the opponent)\n"
           "  --profile-url BASE     http(s) address the picture of an id is fetched from:\n"
           "                         BASE followed by the id, percent-encoded\n"
           "  --user-name NAME       the player's social name (shown to the opponent)\n"
           "  --help                 this text\n";
}

std::string defaultDataDir(const GetEnv& getEnv)
{
    const char* xdg = getEnv("XDG_DATA_HOME");
    if (xdg && *xdg)
        return std::string(xdg) + "/cricket";
    const char* home = getEnv("HOME");
    if (home && *home)
        return std::string(home) + "/.local/share/cricket";
    return {};
}

ParseStatus parseHostOptions(const std::vector<std::string>& rawArgs, HostOptions& o,
                             std::string& message, const GetEnv& getEnvIn)
{
    GetEnv getEnv = getEnvIn ? getEnvIn : GetEnv([](const char* n) { return std::getenv(n); });
    o = HostOptions{};
    // "--flag=value" is taken as "--flag value".
    std::vector<std::string> args;
    for (const std::string& a : rawArgs)
    {
        auto eq = a.find('=');
        if (a.rfind("--", 0) == 0 && eq != std::string::npos)
        {
            args.push_back(a.substr(0, eq));
            args.push_back(a.substr(eq + 1));
        }
        else
        {
            args.push_back(a);
        }
    }

    bool haveListen = false, haveJoin = false;
    std::string pendingShot;  // a --screenshot waiting for its --at
    auto fail = [&](const std::string& m) {
        message = m;
        return ParseStatus::Error;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            // A missing value is not taken from the next flag.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h")
        {
            o.help = true;
        }
        else if (flag == "--headless")
        {
            o.headless = true;
        }
        else if (flag == "--fast")
        {
            o.fast = true;
        }
        else if (flag == "--draw-every-frame")
        {
            o.drawEveryFrame = true;
        }
        else if (flag == "--no-internet")
        {
            o.internet = false;
        }
        else if (flag == "--deny-rewards")
        {
            o.rewardGranted = false;
        }
        else if (flag == "--deny-sign-in")
        {
            o.signInGranted = false;
        }
        else if (flag == "--frames")
        {
            if (!value(v) || !parseNumber(v, o.frames, 1L, 1000000000L))
                return fail("--frames needs a whole number of frames from 1, got \"" + v + "\"");
        }
        else if (flag == "--speed")
        {
            if (!value(v) || !parseNumber(v, o.speed, 1, 1000))
                return fail("--speed needs a whole number from 1 to 1000, got \"" + v + "\"");
        }
        else if (flag == "--frame-size")
        {
            if (!value(v))
                return fail("--frame-size needs WIDTHxHEIGHT, e.g. 1280x720");
            auto x = v.find('x');
            if (x == std::string::npos || !parseNumber(v.substr(0, x), o.frameWidth, 16, 16384) ||
                !parseNumber(v.substr(x + 1), o.frameHeight, 16, 16384))
                return fail("--frame-size needs WIDTHxHEIGHT (16 to 16384 each), got \"" + v +
                            "\"");
        }
        else if (flag == "--data" || flag == "--assets" || flag == "--script" || flag == "--log")
        {
            if (!value(v) || v.empty())
                return fail(flag + " needs a path");
            (flag == "--data"     ? o.dataDir
             : flag == "--assets" ? o.assetsDir
             : flag == "--script" ? o.scriptFile
                                  : o.logFile) = v;
        }
        else if (flag == "--screenshot")
        {
            if (!pendingShot.empty())
                return fail("--screenshot " + pendingShot + " has no --at FRAME");
            if (!value(v) || !endsWith(v, ".png") || v.size() <= 4)
                return fail("--screenshot needs a file name ending in .png, got \"" + v + "\"");
            pendingShot = v;
        }
        else if (flag == "--at")
        {
            long frame = 0;
            if (!value(v) || !parseNumber(v, frame, 1L, 1000000000L))
                return fail("--at needs a frame number from 1, got \"" + v + "\"");
            if (pendingShot.empty())
                return fail("--at " + v + " must follow --screenshot FILE.png");
            o.screenshots.push_back({pendingShot, frame});
            pendingShot.clear();
        }
        else if (flag == "--seed")
        {
            if (!value(v) || !parseNumber(v, o.seed, 0u, 4294967295u))
                return fail("--seed needs a whole number from 0 to 4294967295, got \"" + v + "\"");
            o.seeded = true;
        }
        else if (flag == "--profile-id")
        {
            if (!value(v) || !isProfileText(v, kMaxProfileIdBytes))
                return fail(
                    "--profile-id needs an id of 1 to 128 bytes without commas or "
                    "control characters, got \"" +
                    v + "\"");
            o.profileId = v;
        }
        else if (flag == "--user-name")
        {
            if (!value(v) || !isProfileText(v, kMaxUserNameBytes))
                return fail(
                    "--user-name needs a name of 1 to 29 bytes without commas or "
                    "control characters, got \"" +
                    v + "\"");
            o.userName = v;
        }
        else if (flag == "--profile-url")
        {
            if (!value(v) || !isWebBase(v))
                return fail("--profile-url needs an http:// or https:// address, got \"" + v +
                            "\"");
            o.profileUrlBase = v;
        }
        else if (flag == "--listen")
        {
            if (!value(v) || !parseNumber(v, o.listenPort, uint16_t(1), uint16_t(65535)))
                return fail("--listen needs a port from 1 to 65535, got \"" + v + "\"");
            haveListen = true;
        }
        else if (flag == "--join")
        {
            if (!value(v))
                return fail("--join needs HOST:PORT, e.g. 127.0.0.1:4567");
            auto colon = v.rfind(':');
            if (colon == std::string::npos || colon == 0 ||
                !parseNumber(v.substr(colon + 1), o.joinPort, uint16_t(1), uint16_t(65535)))
                return fail("--join needs HOST:PORT with a port from 1 to 65535, got \"" + v +
                            "\"");
            o.joinHost = v.substr(0, colon);
            haveJoin = true;
        }
        else
        {
            return fail("unknown flag \"" + flag + "\"");
        }
    }
    if (!pendingShot.empty())
        return fail("--screenshot " + pendingShot + " has no --at FRAME");
    if (haveListen && haveJoin)
        return fail(
            "--listen and --join cannot be used together: one side listens, the other joins");
    if (o.speed > 0 && o.fast)
        return fail("--speed and --fast cannot be used together: --fast does not wait at all");
    if (o.speed > 0 && !o.headless)
        return fail("--speed needs --headless: a window runs in real time");
    if (o.drawEveryFrame && !o.headless)
        return fail("--draw-every-frame needs --headless: a window draws every frame anyway");
    if (o.frames > 0)
        for (const ScreenshotRequest& s : o.screenshots)
            if (s.frame > o.frames)
                return fail("--at " + std::to_string(s.frame) +
                            " is after the last frame (--frames " + std::to_string(o.frames) + ")");
    if (o.dataDir.empty())
    {
        o.dataDir = defaultDataDir(getEnv);
        if (o.dataDir.empty())
            return fail("no data folder: set HOME or XDG_DATA_HOME, or give --data DIR");
    }
    return o.help ? ParseStatus::Help : ParseStatus::Ok;
}
}  // namespace host
