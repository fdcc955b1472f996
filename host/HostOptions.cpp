/*
 * Turns the command line into a HostOptions, driven by one table that also supplies the usage
 * text. Arguments of the form --flag=value are split first, then each flag is looked up and its
 * setter checks and stores the value. A setter returns an empty string for success or the message
 * to show, and the first message ends the parse. State that spans several flags lives in FlagParse
 * and is checked once all flags are read. The data folder falls back to the environment last, when
 * no flag gave one.
 */
#include "HostOptions.h"

#include <charconv>
#include <cstdlib>

namespace host {
namespace {
// Accepts a number only if it fills the whole text and lies within lo and hi, both included; out
// is written only then. T is deduced from out, lo and hi together, so the bounds at each call must
// have exactly the type of the option (1L for a long, 0u for an unsigned).
template <typename T>
bool parseNumber(const std::string& text, T& out, T lo, T hi)
{
    if (text.empty())
        return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12x" fails the end test. Leading
    // spaces and a plus sign are refused, a minus sign too for unsigned types, and a number too
    // large for T sets ec.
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
    // Read as unsigned, so bytes of UTF-8 letters (0x80 and up) are accepted and not mistaken for
    // control bytes.
    for (unsigned char c : text)
        if (c == ',' || c < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Checks the scheme, that something follows it, and that no spaces or control bytes occur; the
// host name itself is not examined.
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
    // The length is compared first, as the subtraction would wrap round for a text shorter than
    // the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// ---- the flags -------------------------------------------------------------------------------

// One parse in progress: the options being filled, the flag at hand and its
// value, and what spans flags (a --screenshot waiting for its --at; which of
// --listen and --join were given).
struct FlagParse
{
    // Holds a reference to the caller's options, so setters write straight into them and the
    // options must outlive the parse.
    explicit FlagParse(HostOptions& options) : o(options) {}
    HostOptions& o;
    std::string flag;
    std::string value;   // "" when the flag takes none or none was given
    bool given = false;  // a value followed the flag
    std::string pendingShot;
    bool haveListen = false;
    bool haveJoin = false;
};

namespace {
// An empty string means success throughout the setters and checks, so an error message must never
// be empty.
std::string ok()
{
    return {};
}

// "got \"VALUE\"": the tail of most messages for a bad value.
std::string got(const FlagParse& p)
{
    return ", got \"" + p.value + "\"";
}

std::string setPath(FlagParse& p, std::string& out)
{
    // The second test catches "--data=", which counts as a given value but is empty.
    if (!p.given || p.value.empty())
        return p.flag + " needs a path";
    out = p.value;
    return ok();
}

std::string setFrameSize(FlagParse& p)
{
    if (!p.given)
        return "--frame-size needs WIDTHxHEIGHT, e.g. 1280x720";
    const std::string& v = p.value;
    auto x = v.find('x');
    // Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2"
    // for the height, which parseNumber refuses.
    if (x == std::string::npos || !parseNumber(v.substr(0, x), p.o.frameWidth, 16, 16384) ||
        !parseNumber(v.substr(x + 1), p.o.frameHeight, 16, 16384))
        return "--frame-size needs WIDTHxHEIGHT (16 to 16384 each)" + got(p);
    return ok();
}

std::string setScreenshot(FlagParse& p)
{
    // Two --screenshot flags in a row would otherwise lose the first file name without a word.
    if (!p.pendingShot.empty())
        return "--screenshot " + p.pendingShot + " has no --at FRAME";
    // The size test refuses a bare ".png", which has the ending but no name before it.
    if (!p.given || !endsWith(p.value, ".png") || p.value.size() <= 4)
        return "--screenshot needs a file name ending in .png" + got(p);
    p.pendingShot = p.value;
    return ok();
}

std::string setScreenshotFrame(FlagParse& p)
{
    long frame = 0;
    if (!p.given || !parseNumber(p.value, frame, 1L, 1000000000L))
        return "--at needs a frame number from 1" + got(p);
    if (p.pendingShot.empty())
        return "--at " + p.value + " must follow --screenshot FILE.png";
    p.o.screenshots.push_back({p.pendingShot, frame});
    // Emptied so that the next --screenshot is accepted, and so that a second --at without a new
    // file name is refused.
    p.pendingShot.clear();
    return ok();
}

std::string setJoin(FlagParse& p)
{
    if (!p.given)
        return "--join needs HOST:PORT, e.g. 127.0.0.1:4567";
    const std::string& v = p.value;
    // The last colon is used, so a host may hold colons itself: "::1:4567" gives host "::1" and
    // port 4567. A colon at position 0 means the host is empty.
    auto colon = v.rfind(':');
    if (colon == std::string::npos || colon == 0 ||
        !parseNumber(v.substr(colon + 1), p.o.joinPort, uint16_t(1), uint16_t(65535)))
        return "--join needs HOST:PORT with a port from 1 to 65535" + got(p);
    p.o.joinHost = v.substr(0, colon);
    p.haveJoin = true;
    return ok();
}

// The what text is the noun in the message, article included, as in "--user-name needs a name of 1
// to ...".
std::string setProfileText(FlagParse& p, std::string& out, std::size_t maxBytes, const char* what)
{
    if (!p.given || !isProfileText(p.value, maxBytes))
        return p.flag + " needs " + what + " of 1 to " + std::to_string(maxBytes) +
               " bytes without commas or control characters" + got(p);
    out = p.value;
    return ok();
}

// Each row gives the name, the argument's label, the help, the setter and, if there is one, an
// alias. An empty label marks a flag that takes no value; it must not be null, because the parser
// and usageText read its first character. The rows' order is the order of the usage text. The
// table is filled during static initialization, so static initializers in other source files must
// not rely on it.
const std::vector<HostFlag> kFlags = {
    {"--headless", "", "no window, no display needed",
     [](FlagParse& p) {
         p.o.headless = true;
         return ok();
     }},
    {"--frames", "N", "stop after N frames",
     [](FlagParse& p) {
         // checkCombinations takes a frame count above 0 as a limit that was set, so 0 is not
         // accepted as a value here.
         return p.given && parseNumber(p.value, p.o.frames, 1L, 1000000000L)
                    ? ok()
                    : "--frames needs a whole number of frames from 1" + got(p);
     }},
    {"--fast", "", "no waiting between frames",
     [](FlagParse& p) {
         p.o.fast = true;
         return ok();
     }},
    {"--draw-every-frame", "",
     "headless: draw every frame off-screen as a window\n"
     "would (no file written; for measuring its cost)",
     [](FlagParse& p) {
         p.o.drawEveryFrame = true;
         return ok();
     }},
    {"--speed", "K",
     "headless: game time runs K times wall time (1 to 1000),\n"
     "frames paced at the frame interval / K and caught up\n"
     "when late, so two programs online keep their clocks in\n"
     "step; the peer link's heartbeat and 10 s silence stay\n"
     "in wall time. Online, with no peer yet (listening,\n"
     "joining) frames run in real time, and a program more\n"
     "than a second of game time ahead of its peer waits\n"
     "for it",
     [](FlagParse& p) {
         // The lower bound of 1 also matters to checkCombinations, which reads a speed above 0 as
         // "the flag was given".
         return p.given && parseNumber(p.value, p.o.speed, 1, 1000)
                    ? ok()
                    : "--speed needs a whole number from 1 to 1000" + got(p);
     }},
    {"--frame-size", "WxH", "the device frame size the game sees (default 1280x720)", setFrameSize},
    {"--data", "DIR", "the writable folder (default $XDG_DATA_HOME/cricket)",
     [](FlagParse& p) { return setPath(p, p.o.dataDir); }},
    {"--assets", "DIR", "the asset folder (default: the one built beside the program)",
     [](FlagParse& p) { return setPath(p, p.o.assetsDir); }},
    {"--screenshot", "FILE.png", "write the screen to FILE.png at the --at frame after it",
     setScreenshot},
    {"--at", "FRAME",
     "the frame after which the --screenshot before it is\n"
     "written (the pair is repeatable)",
     setScreenshotFrame},
    {"--script", "FILE",
     "play input lines: FRAME tap X Y | FRAME swipe X1 Y1 X2 Y2 FRAMES |\n"
     "FRAME key back | FRAME key backspace | FRAME key enter |\n"
     "FRAME type TEXT | FRAME background | FRAME foreground;\n"
     "after \"TEXT\" +N COMMAND: COMMAND N frames after the next\n"
     "log line with TEXT; every \"TEXT\" +N COMMAND: after each;\n"
     "then +N COMMAND: one more for the waiting line above",
     [](FlagParse& p) { return setPath(p, p.o.scriptFile); }},
    {"--log", "FILE", "write the log to FILE as well",
     [](FlagParse& p) { return setPath(p, p.o.logFile); }},
    {"--seed", "N", "seed the random generator",
     [](FlagParse& p) {
         // The upper bound is the largest 32-bit unsigned value.
         if (!p.given || !parseNumber(p.value, p.o.seed, 0u, 4294967295u))
             return "--seed needs a whole number from 0 to 4294967295" + got(p);
         // Kept apart from the number, because 0 is a valid seed and could not tell "seed 0" from
         // "no seed".
         p.o.seeded = true;
         return ok();
     }},
    {"--listen", "PORT", "peer link for online play: wait for the other side (server)",
     [](FlagParse& p) {
         if (!p.given || !parseNumber(p.value, p.o.listenPort, uint16_t(1), uint16_t(65535)))
             return "--listen needs a port from 1 to 65535" + got(p);
         // Noted here but judged in checkCombinations, so that the order of --listen and --join
         // does not matter.
         p.haveListen = true;
         return ok();
     }},
    {"--join", "HOST:PORT", "peer link for online play: join the listening side", setJoin},
    {"--no-internet", "", "the internet check reports no connection",
     [](FlagParse& p) {
         p.o.internet = false;
         return ok();
     }},
    {"--deny-rewards", "", "rewarded videos are not granted",
     [](FlagParse& p) {
         p.o.rewardGranted = false;
         return ok();
     }},
    {"--deny-sign-in", "", "sign-in to the account service fails",
     [](FlagParse& p) {
         p.o.signInGranted = false;
         return ok();
     }},
    {"--profile-id", "ID", "the player's social picture id (sent to the opponent)",
     [](FlagParse& p) { return setProfileText(p, p.o.profileId, kMaxProfileIdBytes, "an id"); }},
    {"--profile-url", "BASE",
     "http(s) address the picture of an id is fetched from:\n"
     "BASE followed by the id, percent-encoded",
     [](FlagParse& p) {
         if (!p.given || !isWebBase(p.value))
             return "--profile-url needs an http:// or https:// address" + got(p);
         p.o.profileUrlBase = p.value;
         return ok();
     }},
    {"--user-name", "NAME", "the player's social name (shown to the opponent)",
     [](FlagParse& p) { return setProfileText(p, p.o.userName, kMaxUserNameBytes, "a name"); }},
    {"--help", "", "this text (also -h)",
     [](FlagParse& p) {
         p.o.help = true;
         return ok();
     },
     "-h"},
};

// Returns a pointer into the constant table, or null for an unknown name. The alias is tested
// first because most rows have none.
const HostFlag* findFlag(const std::string& name)
{
    for (const HostFlag& f : kFlags)
        if (name == f.name || (f.alias && name == f.alias))
            return &f;
    return nullptr;
}

// "--flag=value" is taken as "--flag value".
std::vector<std::string> splitAssignments(const std::vector<std::string>& rawArgs)
{
    std::vector<std::string> args;
    for (const std::string& a : rawArgs)
    {
        // Only the first '=' splits, so "--data=/tmp/a=b" becomes "--data" and "/tmp/a=b". Words
        // without the leading "--" stay whole, so a separate value such as "a=b.txt" is not cut.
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
    return args;
}

// What no single flag can tell: flags that exclude or need each other.
std::string checkCombinations(const FlagParse& p)
{
    const HostOptions& o = p.o;
    // setScreenshot sees an unpaired file name only when another --screenshot follows; this
    // catches the last one.
    if (!p.pendingShot.empty())
        return "--screenshot " + p.pendingShot + " has no --at FRAME";
    if (p.haveListen && p.haveJoin)
        return "--listen and --join cannot be used together: one side listens, the other joins";
    if (o.speed > 0 && o.fast)
        return "--speed and --fast cannot be used together: --fast does not wait at all";
    if (o.speed > 0 && !o.headless)
        return "--speed needs --headless: a window runs in real time";
    if (o.drawEveryFrame && !o.headless)
        return "--draw-every-frame needs --headless: a window draws every frame anyway";
    // Without a limit there is nothing to compare. The last frame itself is allowed: with --frames
    // 100, --at 100 passes and --at 101 is refused.
    if (o.frames > 0)
        for (const ScreenshotRequest& s : o.screenshots)
            if (s.frame > o.frames)
                return "--at " + std::to_string(s.frame) + " is after the last frame (--frames " +
                       std::to_string(o.frames) + ")";
    return ok();
}
}  // namespace

const std::vector<HostFlag>& hostFlags()
{
    return kFlags;
}

std::string usageText()
{
    // The flag and its argument, then the help from column 25 (on a line of its
    // own when the flag is too long), each further help line at column 25.
    constexpr std::size_t kHelpColumn = 25;
    const std::string indent(kHelpColumn, ' ');
    std::string text = "usage: cricket-desktop [flags]\n";
    for (const HostFlag& f : kFlags)
    {
        std::string label = std::string("  ") + f.name;
        if (*f.argument)
            label += std::string(" ") + f.argument;
        // A label of up to 23 characters stays on the help's line with at least two spaces after
        // it. "  --headless" has 12 and gets 13 spaces; "  --screenshot FILE.png" has 23 and gets
        // 2.
        text += label.size() < kHelpColumn - 1
                    ? label + std::string(kHelpColumn - label.size(), ' ')
                    : label + "\n" + indent;
        // Each line break in the help is followed by the indent, so the table's texts carry no
        // padding of their own.
        for (const char* c = f.help; *c; ++c)
            text += *c == '\n' ? "\n" + indent : std::string(1, *c);
        text += "\n";
    }
    return text;
}

// XDG_DATA_HOME wins over HOME, and a variable that is set but empty counts as unset. With only
// HOME=/home/u the result is /home/u/.local/share/cricket; with neither it is empty, which the
// parser reports as an error.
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
    // An empty getEnvIn selects the process's real environment.
    GetEnv getEnv = getEnvIn ? getEnvIn : GetEnv([](const char* n) { return std::getenv(n); });
    // Whatever the caller had in the options is replaced by the defaults. After an error they may
    // be partly filled, so the status must be looked at before they are used.
    o = HostOptions{};
    const std::vector<std::string> args = splitAssignments(rawArgs);
    FlagParse p(o);
    auto fail = [&](const std::string& m) {
        message = m;
        return ParseStatus::Error;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const HostFlag* flag = findFlag(args[i]);
        if (!flag)
            return fail("unknown flag \"" + args[i] + "\"");
        p.flag = args[i];
        // Cleared for each flag, as the messages quote it and would otherwise show the value of an
        // earlier flag.
        p.value.clear();
        // A missing value is not taken from the next flag.
        p.given = *flag->argument && i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
        // Moving i on keeps the value from being looked up as a flag in the next round. A value
        // with a single dash, such as "-5", is taken and left to the setter to judge.
        if (p.given)
            p.value = args[++i];
        const std::string error = flag->set(p);
        if (!error.empty())
            return fail(error);
    }
    // Runs after the last flag, so the result does not depend on the order in which flags were
    // typed.
    const std::string error = checkCombinations(p);
    if (!error.empty())
        return fail(error);
    // The environment is consulted only without --data, so a program given a folder runs with
    // neither variable set.
    if (o.dataDir.empty())
    {
        o.dataDir = defaultDataDir(getEnv);
        if (o.dataDir.empty())
            return fail("no data folder: set HOME or XDG_DATA_HOME, or give --data DIR");
    }
    // Help is reported only when everything before it passed; a bad flag on the same command line
    // gives Error instead.
    return o.help ? ParseStatus::Help : ParseStatus::Ok;
}
}  // namespace host
