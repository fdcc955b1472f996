#pragma once
// Plays an input script into the running game, frame by frame.
//
// One command per line, positions in design points (origin bottom left):
//   FRAME tap X Y                   touch down and up at (X, Y)
//   FRAME swipe X1 Y1 X2 Y2 FRAMES  touch down at (X1, Y1), moved a step each frame,
//                                   up at (X2, Y2) FRAMES frames later
//   FRAME key back                  the back key, pressed and released
//   FRAME key backspace / enter     the keyboard's delete and Done keys
//   FRAME type TEXT                 the rest of the line typed on the keyboard, as
//                                   a device's keyboard hands text to a text field
//   FRAME background / foreground   the app goes to the background / comes back
// FRAME counts from 1 (the first frame the program runs); a line's input is given
// to the game before that frame runs. Blank lines and lines starting with '#' are
// skipped.
//
// Lines that wait for the game, for a match whose timing depends on another program:
//   after "TEXT" +N COMMAND         waits for a log line containing TEXT and plays
//                                   COMMAND (any command above, without its FRAME)
//                                   N frames after the frame that logged it
//   every "TEXT" +N COMMAND         the same for every such log line, for the rest
//                                   of the run
//   then +N COMMAND                 one more COMMAND for the waiting line above it,
//                                   N frames after that line's log line
// The `after` lines wait one after the other, in the file's order: each waits for
// a line logged after the one before it was seen (a screen is a log line too:
// "switchState to 9"). An `every` line starts watching once the `after` lines
// above it have been seen. N is from 1. Log lines that the script player's host
// writes about the script itself ("script: ...") are never matched. At most
// kMaxQueuedEvents events wait to be played at once: a waiting line matched
// while the queue is full plays nothing that time, and a log line says so (at
// the first such match, the tenth, the hundredth...).
#include <cstddef>
#include <string>
#include <vector>

namespace host {
struct ScriptEvent
{
    enum class Kind {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        BackKey,
        BackspaceKey,
        EnterKey,
        Text,
        Background,
        Foreground,
    };
    long frame = 0;
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string text;  // Text: what is typed
};

class ScriptPlayer
{
public:
    // The most events the waiting lines may have queued at once.
    static constexpr std::size_t kMaxQueuedEvents = 10000;

    // Parses a script. False with `error` naming the line ("script.txt:3: ...").
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& file, std::string& error);

    // The events of the frame-numbered lines, ordered by frame (lines of one frame
    // keep their order).
    const std::vector<ScriptEvent>& events() const { return events_; }
    // A log line, logged during `frame`: a waiting line that it matches schedules
    // its commands. The text of the first waiting line it fired, or empty.
    std::string notice(const std::string& logLine, long frame);
    // The events of one frame, taken in order; frames are asked for in increasing order.
    std::vector<ScriptEvent> take(long frame);
    // Nothing left to play: every frame-numbered event taken, every `after` line
    // seen and nothing scheduled.
    bool finished() const;
    long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }
    // The script has waiting lines: the host hands it the log lines.
    bool readsTheLog() const { return !rules_.empty(); }
    // The text the next `after` line waits for; empty when none waits.
    std::string waitingFor() const;

private:
    // A command of a waiting line: its events with frames counted from 0.
    struct Action
    {
        long offset = 0;
        std::vector<ScriptEvent> events;
    };
    struct Rule
    {
        std::string text;
        bool repeat = false;  // every
        std::vector<Action> actions;
    };
    void schedule(const Rule& rule, long frame);

    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
    std::vector<Rule> rules_;
    size_t armed_ = 0;                 // rules before this one are seen or watching
    std::vector<ScriptEvent> queued_;  // scheduled by waiting lines, ordered by frame
    long dropped_ = 0;                 // matches that found the queue full
    long nextDropToTell_ = 1;
};
}  // namespace host
