/*
 * Parses a text script into input events and hands them out frame by frame. parse() fills two
 * stores: events_, a frame-sorted list from the numbered lines, and rules_, the waiting lines with
 * their events counted from frame 0. notice() compares a log line with the rules, and schedule()
 * copies the events of a matching rule into queued_ with real frame numbers. take() drains both
 * stores up to the frame asked for. armed_ ties these together: rules before it are seen or
 * watching, and the rule at it is the next one awaited.
 */
#include "ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace host {
namespace {
bool toLong(const std::string& s, long& out)
{
    // The whole string must be used up, so "12x", an empty string and a number too large for a
    // long all fail. from_chars accepts no leading blank or '+', but it does accept '-', so
    // callers check the range themselves.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out)
{
    // strtof on an empty string stops where it began, which the end test below would take for a
    // valid 0.
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // isfinite turns away "nan", "inf" and values that overflow a float, such as "1e99".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// Limits frame numbers and +N offsets. The last event of a numbered swipe is then at most
// 1000000000 + 100000, which even a 32-bit long holds.
constexpr long kMaxFrame = 1000000000L;
// Host lines about the script itself are never matched, so a line that says
// what was seen cannot fire the next line waiting for the same text.
const std::string kOwnLines = "script: ";

struct Word
{
    // The word alone loses the spacing around it; pos lets a command cut its text from the raw
    // line instead.
    std::string text;
    size_t pos;  // where it starts in the line
};

std::vector<Word> wordsOf(const std::string& line, size_t from)
{
    std::vector<Word> out;
    size_t i = from;
    while (i < line.size())
    {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        // Trailing blanks leave i == start. Skipping that case means no word is ever empty, which
        // parse() relies on when it reads w[0].text[0].
        if (i > start)
            out.push_back({line.substr(start, i - start), start});
    }
    return out;
}

// One command (the words from `at` on) as events from `frame`; an empty text when
// it parses, else what is wrong.
std::string parseCommand(const std::vector<Word>& w, size_t at, const std::string& line, long frame,
                         int& gesture, std::vector<ScriptEvent>& out)
{
    if (w.size() <= at)
        return "a command must follow the frame number";
    const std::string& cmd = w[at].text;
    const size_t n = w.size() - at;  // words of the command, its name included
    auto arg = [&](size_t k) -> const std::string& { return w[at + k].text; };
    if (cmd == "tap")
    {
        float x, y;
        if (n != 3 || !toFloat(arg(1), x) || !toFloat(arg(2), y))
            return "expected FRAME tap X Y";
        // Both events carry the same frame, so only their order in the list puts the touch down
        // before the touch up. Sorting and queueing must keep it.
        out.push_back({frame, ScriptEvent::Kind::TouchBegan, gesture, x, y, {}});
        out.push_back({frame, ScriptEvent::Kind::TouchEnded, gesture, x, y, {}});
        // The counter belongs to parse() and runs through the whole script, so overlapping
        // gestures from different lines have different touch ids.
        ++gesture;
    }
    else if (cmd == "swipe")
    {
        float x1, y1, x2, y2;
        long steps = 0;
        if (n != 6 || !toFloat(arg(1), x1) || !toFloat(arg(2), y1) || !toFloat(arg(3), x2) ||
            !toFloat(arg(4), y2) || !toLong(arg(5), steps))
            return "expected FRAME swipe X1 Y1 X2 Y2 FRAMES";
        if (steps < 1 || steps > 100000)
            return "a swipe lasts from 1 to 100000 frames";
        // A swipe of N frames makes N + 2 events. "10 swipe 0 0 100 0 4" touches down at frame 10,
        // moves to x 25, 50, 75 and 100 at frames 11 to 14, and lifts at frame 14 after the last
        // move.
        out.push_back({frame, ScriptEvent::Kind::TouchBegan, gesture, x1, y1, {}});
        for (long s = 1; s <= steps; ++s)
        {
            float t = static_cast<float>(s) / steps;
            out.push_back({frame + s,
                           ScriptEvent::Kind::TouchMoved,
                           gesture,
                           x1 + (x2 - x1) * t,
                           y1 + (y2 - y1) * t,
                           {}});
        }
        out.push_back({frame + steps, ScriptEvent::Kind::TouchEnded, gesture, x2, y2, {}});
        ++gesture;
    }
    else if (cmd == "key")
    {
        if (n != 2 || (arg(1) != "back" && arg(1) != "backspace" && arg(1) != "enter"))
            return "expected FRAME key back, backspace or enter";
        const ScriptEvent::Kind kind = arg(1) == "back"        ? ScriptEvent::Kind::BackKey
                                       : arg(1) == "backspace" ? ScriptEvent::Kind::BackspaceKey
                                                               : ScriptEvent::Kind::EnterKey;
        out.push_back({frame, kind, 0, 0, 0, {}});
    }
    else if (cmd == "type")
    {
        // Everything after the command word and one space, spaces included.
        const size_t from = w[at].pos + 4;
        // from is the index just past "type", and one more character is skipped as the separator.
        // "5 type  hi" with two spaces has from = 6 and types " hi", keeping the second space.
        std::string typed = from < line.size() ? line.substr(from + 1) : std::string();
        if (typed.empty())
            return "expected FRAME type TEXT";
        ScriptEvent ev{frame, ScriptEvent::Kind::Text, 0, 0, 0, {}};
        ev.text = typed;
        out.push_back(ev);
    }
    else if (cmd == "background" || cmd == "foreground")
    {
        if (n != 1)
            return "expected FRAME " + cmd;
        out.push_back(
            {frame,
             cmd == "background" ? ScriptEvent::Kind::Background : ScriptEvent::Kind::Foreground,
             0,
             0,
             0,
             {}});
    }
    else
    {
        return "unknown command \"" + cmd + "\" (tap, swipe, key, type, background, foreground)";
    }
    return {};
}

// "+N" with N from 1.
bool toOffset(const std::string& s, long& out)
{
    // toLong() gets the text after the '+', so "+5" gives 5 and a bare "5" fails. "+-3" does parse
    // as -3, and the lower bound then refuses it.
    return s.size() > 1 && s[0] == '+' && toLong(s.substr(1), out) && out >= 1 && out <= kMaxFrame;
}

// Numbered lines may stand in any order, and a swipe can run past the frame of the line after it.
// take() walks the list with one index and would hold back early events if it were unsorted.
void byFrame(std::vector<ScriptEvent>& events)
{
    // Stable: the events of one frame stay in the order they were given.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
}
}  // namespace

// On failure the events and rules are emptied, so a refused script plays nothing and finished() is
// true. On success error is left untouched.
bool ScriptPlayer::parse(const std::string& text, const std::string& name, std::string& error)
{
    events_.clear();
    rules_.clear();
    queued_.clear();
    next_ = 0;
    armed_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int gesture = 0;
    while (std::getline(in, line))
    {
        ++lineNo;
        // load() reads in binary, so a CRLF file keeps its '\r'. Left in place, it would end up in
        // typed text and make the last number of a tap unreadable.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<Word> w = wordsOf(line, 0);
        if (w.empty() || w[0].text[0] == '#')
            continue;
        // Returns false so that a caller can report and leave in one statement.
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
            events_.clear();
            rules_.clear();
            return false;
        };
        const std::string& first = w[0].text;
        if (first == "after" || first == "every")
        {
            // The quoted text, then +N and the command.
            const size_t open = line.find_first_not_of(" \t", w[0].pos + first.size());
            const size_t close =
                open == std::string::npos ? std::string::npos : line.find('"', open + 1);
            // Empty quotes are refused because an empty text is found in every log line. The text
            // ends at the next quote, so it cannot contain one itself.
            if (open == std::string::npos || line[open] != '"' || close == std::string::npos ||
                close == open + 1)
                return bad("expected " + first + " \"TEXT\" +N COMMAND");
            Rule rule;
            rule.text = line.substr(open + 1, close - open - 1);
            rule.repeat = first == "every";
            // Positions still count from the start of the line, which a type command in a waiting
            // line needs.
            std::vector<Word> rest = wordsOf(line, close + 1);
            Action action;
            if (rest.empty() || !toOffset(rest[0].text, action.offset))
                return bad("expected " + first + " \"TEXT\" +N COMMAND with N from 1");
            // Frame 0 makes the events relative; schedule() adds the real frame later.
            std::string why = parseCommand(rest, 1, line, 0, gesture, action.events);
            if (!why.empty())
                return bad(why);
            rule.actions.push_back(std::move(action));
            rules_.push_back(std::move(rule));
            continue;
        }
        if (first == "then")
        {
            if (rules_.empty())
                return bad("a then line must follow an after or every line");
            Action action;
            if (w.size() < 2 || !toOffset(w[1].text, action.offset))
                return bad("expected then +N COMMAND with N from 1");
            std::string why = parseCommand(w, 2, line, 0, gesture, action.events);
            if (!why.empty())
                return bad(why);
            // The command joins the latest waiting line, even when numbered lines stand between
            // the two.
            rules_.back().actions.push_back(std::move(action));
            continue;
        }
        long frame = 0;
        if (!toLong(first, frame) || frame < 1 || frame > kMaxFrame)
            return bad("the line must start with a frame number from 1, after, every or then");
        std::string why = parseCommand(w, 1, line, frame, gesture, events_);
        if (!why.empty())
            return bad(why);
    }
    // After the sort, armed_ steps over the leading `every` rules, which therefore watch from the
    // first log line. From here on it points at an `after` rule or past the end.
    byFrame(events_);
    while (armed_ < rules_.size() && rules_[armed_].repeat) ++armed_;
    return true;
}

bool ScriptPlayer::load(const std::string& file, std::string& error)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        error = "cannot read the script " + file;
        return false;
    }
    std::ostringstream ss;
    // An empty file gives an empty text, which parses as a script with nothing to play.
    ss << in.rdbuf();
    return parse(ss.str(), file, error);
}

void ScriptPlayer::schedule(const Rule& rule, long frame)
{
    std::size_t count = 0;
    for (const Action& action : rule.actions) count += action.events.size();
    // The events of all the rule's actions are counted first, so a match is queued whole or not at
    // all and no touch down is left without its touch up. A waiting swipe of 9998 frames makes
    // 10000 events and just fits an empty queue.
    if (queued_.size() + count > kMaxQueuedEvents)
    {
        // A waiting line that matches most log lines would otherwise queue
        // without end: a match that finds the queue full plays nothing. Told
        // at the first, the tenth, the hundredth... such match.
        ++dropped_;
        if (dropped_ == nextDropToTell_)
        {
            // The line starts with the prefix that notice() ignores, so it cannot set off a rule
            // itself.
            engine::log(
                "script: %zu events wait to be played; \"%s\" plays nothing this time "
                "(%ld matches dropped so far)",
                queued_.size(), rule.text.c_str(), dropped_);
            nextDropToTell_ *= 10;
        }
        return;
    }
    for (const Action& action : rule.actions)
        for (ScriptEvent ev : action.events)
        {
            // ev is a copy, so an `every` rule can be scheduled again from its unchanged events.
            // With +5 and a log line in frame 100, a swipe's events 0 to 4 land on frames 105 to
            // 109.
            ev.frame += frame + action.offset;
            // In frame order, after the events already queued for that frame.
            auto at = std::upper_bound(
                queued_.begin(), queued_.end(), ev.frame,
                [](long f, const ScriptEvent& queued) { return f < queued.frame; });
            queued_.insert(at, ev);
        }
}

std::string ScriptPlayer::notice(const std::string& logLine, long frame)
{
    // rfind with position 0 tests only the start of the line; the prefix further in does not
    // count.
    if (logLine.rfind(kOwnLines, 0) == 0)
        return {};
    std::string fired;
    // The `every` lines already watching (those above the next `after` line).
    for (size_t i = 0; i < armed_ && i < rules_.size(); ++i)
        if (rules_[i].repeat && logLine.find(rules_[i].text) != std::string::npos)
        {
            schedule(rules_[i], frame);
            if (fired.empty())
                fired = rules_[i].text;
        }
    if (armed_ < rules_.size() && logLine.find(rules_[armed_].text) != std::string::npos)
    {
        // At most one `after` rule fires per log line, so two with the same text need two lines.
        // The rule counts as seen even when the queue was full and nothing was scheduled.
        schedule(rules_[armed_], frame);
        if (fired.empty())
            fired = rules_[armed_].text;
        // The `every` lines up to the next `after` line watch from the next log line.
        ++armed_;
        while (armed_ < rules_.size() && rules_[armed_].repeat) ++armed_;
    }
    return fired;
}

std::vector<ScriptEvent> ScriptPlayer::take(long frame)
{
    std::vector<ScriptEvent> out;
    // Events of frames already gone (asked for out of order) are given now rather
    // than lost. The frame-numbered lines come before those a log line scheduled.
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++]);
    // queued_ is in frame order, so everything before the first later event is due. Offsets start
    // at 1, so an event scheduled during a frame is never due in that same frame.
    auto due = std::find_if(queued_.begin(), queued_.end(),
                            [frame](const ScriptEvent& e) { return e.frame > frame; });
    out.insert(out.end(), queued_.begin(), due);
    queued_.erase(queued_.begin(), due);
    return out;
}

bool ScriptPlayer::finished() const
{
    // armed_ passes over `every` rules, so a rule that watches to the end of the run does not keep
    // the script unfinished.
    return next_ >= events_.size() && queued_.empty() && armed_ >= rules_.size();
}

std::string ScriptPlayer::waitingFor() const
{
    // The rule at armed_ is an `after` rule, since parse() and notice() both step over the `every`
    // rules.
    return armed_ < rules_.size() ? rules_[armed_].text : std::string();
}
}  // namespace host
