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
    // Parses a script. False with `error` naming the line ("script.txt:3: ...").
    bool parse(const std::string& text, const std::string& name, std::string& error);
    bool load(const std::string& file, std::string& error);

    // Every low-level event, ordered by frame (lines of one frame keep their order).
    const std::vector<ScriptEvent>& events() const { return events_; }
    // The events of one frame, taken in order; frames are asked for in increasing order.
    std::vector<ScriptEvent> take(long frame);
    bool finished() const { return next_ >= events_.size(); }
    long lastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

private:
    std::vector<ScriptEvent> events_;
    size_t next_ = 0;
};
}  // namespace host
