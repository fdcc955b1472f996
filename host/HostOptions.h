#pragma once
// Command-line options of cricket-desktop.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {
struct ScreenshotRequest
{
    std::string file;  // a .png file
    long frame = 0;    // written after this frame has run (frames count from 1)
};

struct HostOptions
{
    bool headless = false;
    long frames = 0;    // stop after this many frames; 0: run until the game ends
    bool fast = false;  // no waiting between frames
    // --draw-every-frame (headless): every frame is drawn into an off-screen
    // framebuffer, as a window would be, without writing any file.
    bool drawEveryFrame = false;
    // --speed K (headless): frames paced at interval / K of wall time, so game time
    // runs K times wall time; 0: not given.
    int speed = 0;
    int frameWidth = 1280;
    int frameHeight = 720;
    std::string dataDir;    // writable folder
    std::string assetsDir;  // asset folder; empty: the default one
    std::vector<ScreenshotRequest> screenshots;
    std::string scriptFile;
    std::string logFile;
    bool seeded = false;
    unsigned seed = 0;
    uint16_t listenPort = 0;
    std::string joinHost;
    uint16_t joinPort = 0;
    // The desktop Java side's answers.
    bool internet = true;       // --no-internet: the internet check says no
    bool rewardGranted = true;  // --deny-rewards: rewarded videos are not granted
    bool signInGranted = true;  // --deny-sign-in: sign-in fails
    // The player's social account, as the Java side reports it after sign-in.
    std::string profileId;       // --profile-id: the own picture id
    std::string profileUrlBase;  // --profile-url: picture address = base + encoded id
    std::string userName;        // --user-name: the own social name
    bool help = false;
};

enum class ParseStatus {
    Ok,
    Help,   // --help: print usageText() and exit 0
    Error,  // print the message and exit 2
};

// Environment lookup, so tests can give their own (default: std::getenv).
using GetEnv = std::function<const char*(const char*)>;

// Parses the arguments (without the program name). On Error `message` says what is
// wrong. The data folder defaults to $XDG_DATA_HOME/cricket, else ~/.local/share/cricket.
ParseStatus parseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                             std::string& message, const GetEnv& getEnv = {});

// The --help text: a line per flag of hostFlags(), in its order.
std::string usageText();

struct FlagParse;

// One flag of the command line: its spelling, the name of its argument, its
// --help text and what it sets. The parser, --help and the README's flag table
// all follow hostFlags(), so a new flag is one row there.
struct HostFlag
{
    const char* name;      // "--frames"
    const char* argument;  // "N"; "" for a switch, which takes no value
    const char* help;      // the --help text, '\n' between its lines
    // Sets what the flag sets from the value in `p`; returns the message for a
    // bad or missing value, or "" when the value is good.
    std::string (*set)(FlagParse& p);
    const char* alias = nullptr;  // another spelling ("-h"), if any
};

const std::vector<HostFlag>& hostFlags();

// Limits of the social account's texts: they travel in the online profile
// message, whose fields are separated by commas.
constexpr std::size_t kMaxProfileIdBytes = 128;
constexpr std::size_t kMaxUserNameBytes = 29;

// The default writable folder from the environment; empty when neither
// XDG_DATA_HOME nor HOME is set.
std::string defaultDataDir(const GetEnv& getEnv);
}  // namespace host
