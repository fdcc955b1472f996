#include "ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace host {
namespace {
bool toLong(const std::string& s, long& out)
{
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool toFloat(const std::string& s, float& out)
{
    if (s.empty())
        return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    return end == s.c_str() + s.size() && std::isfinite(out);
}

constexpr long kMaxFrame = 1000000000L;
}  // namespace

bool ScriptPlayer::parse(const std::string& text, const std::string& name, std::string& error)
{
    events_.clear();
    next_ = 0;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int gesture = 0;
    while (std::getline(in, line))
    {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#')
            continue;
        auto bad = [&](const std::string& why) {
            error = name + ":" + std::to_string(lineNo) + ": " + why + ": \"" + line + "\"";
            events_.clear();
            return false;
        };
        long frame = 0;
        if (!toLong(w[0], frame) || frame < 1 || frame > kMaxFrame)
            return bad("the line must start with a frame number from 1");
        if (w.size() < 2)
            return bad("a command must follow the frame number");
        const std::string& cmd = w[1];
        if (cmd == "tap")
        {
            float x, y;
            if (w.size() != 4 || !toFloat(w[2], x) || !toFloat(w[3], y))
                return bad("expected FRAME tap X Y");
            events_.push_back({frame, ScriptEvent::Kind::TouchBegan, gesture, x, y, {}});
            events_.push_back({frame, ScriptEvent::Kind::TouchEnded, gesture, x, y, {}});
            ++gesture;
        }
        else if (cmd == "swipe")
        {
            float x1, y1, x2, y2;
            long steps = 0;
            if (w.size() != 7 || !toFloat(w[2], x1) || !toFloat(w[3], y1) || !toFloat(w[4], x2) ||
                !toFloat(w[5], y2) || !toLong(w[6], steps))
                return bad("expected FRAME swipe X1 Y1 X2 Y2 FRAMES");
            if (steps < 1 || steps > 100000)
                return bad("a swipe lasts from 1 to 100000 frames");
            events_.push_back({frame, ScriptEvent::Kind::TouchBegan, gesture, x1, y1, {}});
            for (long s = 1; s <= steps; ++s)
            {
                float t = static_cast<float>(s) / steps;
                events_.push_back({frame + s,
                                   ScriptEvent::Kind::TouchMoved,
                                   gesture,
                                   x1 + (x2 - x1) * t,
                                   y1 + (y2 - y1) * t,
                                   {}});
            }
            events_.push_back({frame + steps, ScriptEvent::Kind::TouchEnded, gesture, x2, y2, {}});
            ++gesture;
        }
        else if (cmd == "key")
        {
            if (w.size() != 3 || (w[2] != "back" && w[2] != "backspace" && w[2] != "enter"))
                return bad("expected FRAME key back, backspace or enter");
            const ScriptEvent::Kind kind = w[2] == "back"        ? ScriptEvent::Kind::BackKey
                                           : w[2] == "backspace" ? ScriptEvent::Kind::BackspaceKey
                                                                 : ScriptEvent::Kind::EnterKey;
            events_.push_back({frame, kind, 0, 0, 0, {}});
        }
        else if (cmd == "type")
        {
            // Everything after the command word and one space, spaces included.
            const size_t at = line.find("type") + 4;
            std::string typed = at < line.size() ? line.substr(at + 1) : std::string();
            if (typed.empty())
                return bad("expected FRAME type TEXT");
            ScriptEvent ev{frame, ScriptEvent::Kind::Text, 0, 0, 0, {}};
            ev.text = typed;
            events_.push_back(ev);
        }
        else if (cmd == "background" || cmd == "foreground")
        {
            if (w.size() != 2)
                return bad("expected FRAME " + cmd);
            events_.push_back({frame,
                               cmd == "background" ? ScriptEvent::Kind::Background
                                                   : ScriptEvent::Kind::Foreground,
                               0,
                               0,
                               0,
                               {}});
        }
        else
        {
            return bad("unknown command \"" + cmd +
                       "\" (tap, swipe, key, type, background, foreground)");
        }
    }
    // Stable: the events of one frame stay in the order the lines gave them.
    std::stable_sort(events_.begin(), events_.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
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
    ss << in.rdbuf();
    return parse(ss.str(), file, error);
}

std::vector<ScriptEvent> ScriptPlayer::take(long frame)
{
    std::vector<ScriptEvent> out;
    // Events of frames already gone (asked for out of order) are given now rather than lost.
    while (next_ < events_.size() && events_[next_].frame <= frame) out.push_back(events_[next_++]);
    return out;
}
}  // namespace host
