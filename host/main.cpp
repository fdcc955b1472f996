// cricket-desktop: the desktop program that plays the Android activity's role.
//
// It sets up the engine (window or headless), registers the desktop Java side, starts
// the game through its application object as the device would, and runs the frame
// loop: window events, the input script, the peer link, one director frame, then the
// screenshots asked for at that frame. Headless frames advance by the frame interval
// exactly, so a run with the same flags repeats itself; a window runs in real time.
// Headless, frames are paced in real time, at K times real time (--speed K), or not
// at all (--fast).
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "DesktopJavaSide.h"
#include "HostOptions.h"
#include "PeerLink.h"
#include "ScriptPlayer.h"
#include "app/AppEntry.h"
#include "app/CricketApplication.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "sdl/SdlBackend.h"

#ifndef CRICKET_DEFAULT_ASSETS
#define CRICKET_DEFAULT_ASSETS "assets"
#endif

namespace fs = std::filesystem;

namespace {
// Online, headless: the most game frames (a second of game time) one program
// runs ahead of its peer before it waits for it.
constexpr long kMostFramesAhead = 60;
// Under --speed, the shortest wait worth a sleep: frames due sooner run at once.
constexpr std::chrono::milliseconds kShortestSleep(2);

int usageError(const std::string& message)
{
    std::fprintf(stderr, "cricket-desktop: %s\n(cricket-desktop --help lists the flags)\n",
                 message.c_str());
    return 2;
}

// The app's life cycle as the device drives it: background and foreground alternate,
// whether the script or the window's focus asks; a repeat is ignored with a log line.
class LifeCycle
{
public:
    explicit LifeCycle(CricketApplication* app) : app_(app) {}
    void setBackground(bool background, const char* why)
    {
        if (background == inBackground_)
        {
            engine::log("host: already in the %s, %s ignored",
                        background ? "background" : "foreground", why);
            return;
        }
        inBackground_ = background;
        if (background)
            app_->onEnterBackground();
        else
            app_->onEnterForeground();
    }

private:
    CricketApplication* app_;
    bool inBackground_ = false;
};

// Hands one script event to the game, before the frame it belongs to.
void playEvent(const host::ScriptEvent& ev, LifeCycle& life)
{
    using Kind = host::ScriptEvent::Kind;
    using Q = engine::EventDispatcher::QueuedKind;
    engine::EventDispatcher* events = engine::Director::getInstance()->getEventDispatcher();
    // Script touches use their own ids, apart from the mouse's touch 0.
    int id = 1 + ev.touchId;
    engine::Vec2 point(ev.x, ev.y);
    switch (ev.kind)
    {
        case Kind::TouchBegan:
            events->queueTouch(Q::TOUCH_BEGAN, id, point);
            break;
        case Kind::TouchMoved:
            events->queueTouch(Q::TOUCH_MOVED, id, point);
            break;
        case Kind::TouchEnded:
            events->queueTouch(Q::TOUCH_ENDED, id, point);
            break;
        case Kind::BackKey:
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_BACK, true);
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_BACK, false);
            break;
        case Kind::BackspaceKey:
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE, true);
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_BACKSPACE, false);
            break;
        case Kind::EnterKey:
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_ENTER, true);
            events->queueKey(engine::EventKeyboard::KeyCode::KEY_ENTER, false);
            break;
        case Kind::Text:
            // As a device's keyboard: the text goes to the focused text field.
            events->queueTextInput(ev.text);
            break;
        case Kind::Background:
            life.setBackground(true, "the script's background");
            break;
        case Kind::Foreground:
            life.setBackground(false, "the script's foreground");
            break;
    }
}
// The log lines the script's waiting lines read: gathered as they are logged
// (from any thread) and handed to the script before each frame.
class LogFeed
{
public:
    void watch()
    {
        engine::setLogObserver([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back(line);
        });
    }
    // Hands the lines logged during `frame` to the script's waiting lines.
    void handTo(host::ScriptPlayer& script, long frame)
    {
        std::vector<std::string> batch;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            batch.swap(lines_);
        }
        for (const std::string& line : batch)
        {
            const std::string seen = script.notice(line, frame);
            if (!seen.empty())
                engine::log("script: \"%s\" seen at frame %ld", seen.c_str(), frame);
        }
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

using Clock = std::chrono::steady_clock;

// Reads the flags; an exit code when the program ends here (--help, a bad flag).
std::optional<int> readFlags(int argc, char** argv, host::HostOptions& options)
{
    std::string message;
    std::vector<std::string> args(argv + 1, argv + argc);
    switch (host::parseHostOptions(args, options, message))
    {
        case host::ParseStatus::Help:
            std::fputs(host::usageText().c_str(), stdout);
            return 0;
        case host::ParseStatus::Error:
            return usageError(message);
        case host::ParseStatus::Ok:
            break;
    }
    return std::nullopt;
}

// The log file, the random seed, the asset and data folders and the script: an
// exit code when one of them cannot be had.
std::optional<int> prepareFiles(const host::HostOptions& options, host::ScriptPlayer& script,
                                LogFeed& feed)
{
    if (!options.logFile.empty() && !engine::setLogFile(options.logFile))
        return usageError("cannot write the log file " + options.logFile);
    if (options.seeded)
        engine::seedRandom(options.seed);

    std::string assets = options.assetsDir.empty() ? CRICKET_DEFAULT_ASSETS : options.assetsDir;
    std::error_code ec;
    if (!fs::is_directory(assets, ec))
        return usageError("the asset folder " + assets +
                          " does not exist (build the assets target or give --assets DIR)");
    fs::create_directories(options.dataDir, ec);
    if (!fs::is_directory(options.dataDir, ec))
        return usageError("cannot create the data folder " + options.dataDir);

    std::string message;
    if (!options.scriptFile.empty() && !script.load(options.scriptFile, message))
        return usageError(message);
    if (script.readsTheLog())
        feed.watch();

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(options.dataDir);
    files->setSearchPaths({assets});
    return std::nullopt;
}

// Drawing: a window, or an off-screen surface when screenshots or every frame
// are wanted headless. `headless` becomes true when no window can be opened;
// false when the off-screen surface cannot be had.
bool openDrawing(engine::SdlBackend& backend, const host::HostOptions& options, bool& headless)
{
    headless = options.headless;
    if (!headless && !backend.openWindow(options.frameWidth, options.frameHeight, "Cricket"))
    {
        engine::log("host: no window could be opened; running headless");
        headless = true;
    }
    if (headless && (!options.screenshots.empty() || options.drawEveryFrame) &&
        !backend.openOffscreen(options.frameWidth, options.frameHeight))
    {
        std::fprintf(stderr, "cricket-desktop: cannot draw off-screen for the screenshots\n");
        return false;
    }
    if (backend.isOpen())
        backend.attachToDirector();
    // A headless run makes no sound (the calls are still recorded and logged).
    if (headless)
        engine::AudioEngine::getInstance()->setOutputEnabled(false);
    engine::Director::getInstance()->setFrameSize(static_cast<float>(options.frameWidth),
                                                  static_cast<float>(options.frameHeight));
    return true;
}

void configureLink(host::PeerLink& link, const host::HostOptions& options)
{
    if (options.listenPort)
        link.configureListen(options.listenPort);
    else if (!options.joinHost.empty())
        link.configureJoin(options.joinHost, options.joinPort);
}

host::DesktopJavaSide::Settings javaSideSettings(const host::HostOptions& options)
{
    host::DesktopJavaSide::Settings settings;
    settings.internet = options.internet;
    settings.signInGranted = options.signInGranted;
    settings.rewardGranted = options.rewardGranted;
    return settings;
}

// Starts the game as the device does: the library-load hook, the surface
// attributes, then the launch. Null when the game does not start.
CricketApplication* launchGame(host::DesktopJavaSide& javaSide)
{
    cricketStartHook();
    CricketApplication* app = CricketApplication::getInstance();
    if (!app)
    {
        std::fprintf(stderr, "cricket-desktop: the game did not create its application object\n");
        return nullptr;
    }
    app->setContextAttributes();
    if (!app->onLaunchFinished())
    {
        std::fprintf(stderr, "cricket-desktop: the game failed to launch\n");
        return nullptr;
    }
    // As a device's activity does when its network listener first fires: the
    // game hears the network status once it has started.
    javaSide.reportNetworkStatus();
    javaSide.reportProfile();
    return app;
}

// The running program: what the frame loop works with.
struct Host
{
    const host::HostOptions& options;
    bool headless;
    engine::SdlBackend& backend;
    host::PeerLink& link;
    host::DesktopJavaSide& javaSide;
    host::ScriptPlayer& script;
    LogFeed& feed;
    LifeCycle& life;
    Clock::time_point started;
    engine::Director* director = engine::Director::getInstance();
    Clock::time_point last = Clock::now();
    Clock::time_point nextFrame = last;
    int status = 0;
};

// The frame's time step: the frame interval exactly headless; real time in a
// window, without letting a stall become one huge step.
float frameStep(Host& h, long frame, double interval)
{
    auto now = Clock::now();
    float dt = static_cast<float>(interval);
    if (!h.headless)
    {
        dt = std::min(std::chrono::duration<float>(now - h.last).count(), 0.25f);
        if (frame == 1)
            dt = static_cast<float>(interval);
    }
    h.last = now;
    return dt;
}

// Headless, a picture is drawn only for the frames a screenshot asks for (or
// every frame with --draw-every-frame); the game itself runs every frame either
// way. Says whether this frame is drawn.
bool chooseDrawing(Host& h, long frame)
{
    bool drawn = h.backend.isOpen();
    if (h.headless && h.backend.isOpen())
    {
        bool wanted = h.options.drawEveryFrame;
        for (const host::ScreenshotRequest& shot : h.options.screenshots)
            wanted = wanted || shot.frame == frame;
        drawn = wanted;
        if (wanted)
            h.backend.attachToDirector();
        else
            h.director->setRenderer(nullptr);
    }
    return drawn;
}

void writeScreenshots(Host& h, long frame)
{
    for (const host::ScreenshotRequest& shot : h.options.screenshots)
    {
        if (shot.frame != frame)
            continue;
        if (h.backend.saveScreenshot(shot.file))
        {
            engine::log("host: screenshot of frame %ld written to %s", frame, shot.file.c_str());
        }
        else
        {
            engine::log("host: cannot write the screenshot %s", shot.file.c_str());
            h.status = 1;
        }
    }
}

// True when the game has ended at this frame, with the screenshots it never reached.
bool gameEnded(Host& h, long frame)
{
    if (!h.director->isEnding())
        return false;
    engine::log("host: the game ended at frame %ld", frame);
    for (const host::ScreenshotRequest& shot : h.options.screenshots)
        if (shot.frame > frame)
            engine::log("host: no screenshot %s: the game ended before frame %ld",
                        shot.file.c_str(), shot.frame);
    return true;
}

// Waits until the next frame is due. --speed K: a frame every interval / K. A
// late frame is made up by the next ones (no sleep until the schedule is met
// again), so game time stays K times wall time and two programs online keep
// their clocks in step; a stall of over a second is forgotten rather than raced
// through. A program online with no peer yet (listening, joining) runs in real
// time: the waiting room's minute is a minute for the other program to start,
// however slowly it starts.
void paceFrame(Host& h, double interval)
{
    const bool alone = h.link.isStarted() && !h.link.isConnected();
    const int speed = h.options.speed > 0 && !alone ? h.options.speed : 1;
    // Frames much shorter than a sleep's own cost (--speed 100 makes them
    // 0.17 ms) run on until the schedule is a couple of milliseconds ahead,
    // then one sleep waits until the next is due: game time keeps its pace
    // without thousands of wake-ups a second.
    h.nextFrame += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(interval / speed));
    auto now = Clock::now();
    const Clock::duration shortest =
        speed > 1 ? std::chrono::duration_cast<Clock::duration>(kShortestSleep)
                  : Clock::duration::zero();
    if (h.nextFrame - now > shortest)
        std::this_thread::sleep_until(h.nextFrame);
    else if (h.nextFrame <= now &&
             (h.options.speed == 0 || now - h.nextFrame > std::chrono::seconds(1)))
        h.nextFrame = now;  // behind: do not rush to catch up
}

// Online, a program that runs ahead of its peer (which cannot keep the pace: a
// slower build, a loaded machine) waits for it, so both game clocks stay
// together and a time-out on one side means the same game time on the other. A
// peer that tells nothing for a second is not waited for any longer (the link's
// silence check decides whether it is gone), nor one whose clock stands still
// while it is heard (framesAhead() is 0 then).
void waitForSlowPeer(Host& h)
{
    if (!h.headless || h.options.fast || h.link.framesAhead() <= kMostFramesAhead)
        return;
    const auto giveUp = Clock::now() + std::chrono::seconds(1);
    while (h.link.framesAhead() > kMostFramesAhead && Clock::now() < giveUp)
    {
        // Asleep until the peer's next bytes (its count comes a few times a
        // second of its game) rather than waking every millisecond to look.
        h.link.waitForPeerBytes(giveUp);
        h.javaSide.poll();
    }
    h.nextFrame = Clock::now();
}

// One frame: window events, the script's input, the peer link, the director's
// frame, then its screenshots. False when the program should stop.
bool runFrame(Host& h, long frame)
{
    if (h.backend.isWindowed())
    {
        h.backend.pollEvents();
        if (h.backend.isQuitRequested())
            return false;
    }
    h.feed.handTo(h.script, frame - 1);
    for (const host::ScriptEvent& ev : h.script.take(frame)) playEvent(ev, h.life);
    h.javaSide.poll();

    const double interval = h.director->getAnimationInterval();
    const float dt = frameStep(h, frame, interval);
    const bool drawn = chooseDrawing(h, frame);
    h.director->mainLoop(dt);
    if (frame == 1 && drawn)
        engine::log("host: first frame drawn %.2f ms after start",
                    std::chrono::duration<double, std::milli>(Clock::now() - h.started).count());

    writeScreenshots(h, frame);
    if (gameEnded(h, frame))
        return false;
    if (h.options.frames > 0 && frame >= h.options.frames)
        return false;
    if (!h.options.fast)
        paceFrame(h, interval);
    h.link.countFrame();
    waitForSlowPeer(h);
    return true;
}

void shutDown(Host& h)
{
    engine::setLogObserver({});
    if (!h.script.waitingFor().empty())
        engine::log("script: still waiting for \"%s\"", h.script.waitingFor().c_str());
    h.javaSide.uninstall();
    h.link.stop();
    h.director->purge();
    engine::AudioEngine::end();
    engine::setLogFile("");
}
}  // namespace

int main(int argc, char** argv)
{
    // For the start-up figure: main() to the end of the first drawn frame.
    const auto started = Clock::now();
    // Pictures come and go in blocks of megabytes: each such block gets pages of
    // its own that go back to the system when it is freed. Left to itself the
    // allocator raises this threshold after the first large free and serves the
    // next pictures from its heap, whose freed middle it keeps.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    host::HostOptions options;
    if (std::optional<int> exit = readFlags(argc, argv, options))
        return *exit;
    host::ScriptPlayer script;
    LogFeed feed;
    if (std::optional<int> exit = prepareFiles(options, script, feed))
        return *exit;

    engine::SdlBackend backend;
    bool headless = false;
    if (!openDrawing(backend, options, headless))
        return 1;
    host::PeerLink link;
    configureLink(link, options);
    host::DesktopJavaSide javaSide(javaSideSettings(options),
                                   host::DesktopJavaSide::bridgeIncoming(), &link);
    javaSide.setProfile({options.profileId, options.userName, options.profileUrlBase});
    javaSide.install();

    CricketApplication* app = launchGame(javaSide);
    if (!app)
        return 1;
    LifeCycle life(app);
    backend.setBackgroundCallback([&life] { life.setBackground(true, "the window's focus loss"); });
    backend.setForegroundCallback([&life] { life.setBackground(false, "the window's focus"); });

    Host h{options, headless, backend, link, javaSide, script, feed, life, started};
    long frame = 1;
    while (runFrame(h, frame)) ++frame;
    shutDown(h);
    return h.status;
}
