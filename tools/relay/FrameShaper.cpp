/*
 * Sorts incoming frames into control frames, which leave at once, and game messages, whose fate is
 * settled by one random draw each. A message can wait in two places: the single held_ slot for
 * reordering, and delayed_, a map keyed by due time. push() and flush() both send messages through
 * delay(), which either emits them or files them in that map. No timer runs here, so the caller
 * has to call flush() when nextDue() arrives, with times from the same clock it gives push().
 */
#include "FrameShaper.h"

#include <algorithm>
#include <cctype>

namespace relay {
bool ShapeRates::valid() const
{
    auto in01 = [](double p) { return p >= 0.0 && p <= 1.0; };
    // The rates share one draw, so their sum is limited too: 0.5, 0.4 and 0.2 are each in range
    // but fail together.
    return in01(drop) && in01(duplicate) && in01(reorder) && drop + duplicate + reorder <= 1.0;
}

bool isGameMessage(const std::string& text)
{
    // "12:abc" passes, while "12" and ":abc" do not. The cast matters because isdigit is undefined
    // for negative char values.
    std::size_t i = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > 0 && i < text.size() && text[i] == ':';
}

namespace {
// The delays' generator starts from the seed too, but apart from the one that
// drops and duplicates.
std::mt19937 delayGenerator(uint32_t seed)
{
    std::seed_seq seq{seed, 0x64656c61u};
    return std::mt19937(seq);
}
}  // namespace

FrameShaper::FrameShaper(ShapeRates rates, uint32_t seed, double holdSeconds,
                         double maxDelaySeconds)
    : rates_(rates),
      rng_(seed),
      delayRng_(delayGenerator(seed)),
      holdSeconds_(holdSeconds),
      maxDelaySeconds_(maxDelaySeconds)
{
}

void FrameShaper::delay(std::string frame, double now, std::vector<std::string>& out)
{
    // Without a bound nothing is drawn from delayRng_ and the frame goes straight to the output.
    if (maxDelaySeconds_ <= 0)
    {
        out.push_back(std::move(frame));
        return;
    }
    const double wait = std::uniform_real_distribution<double>(0.0, maxDelaySeconds_)(delayRng_);
    ++counts_.delayed;
    counts_.longestDelay = std::max(counts_.longestDelay, wait);
    pendingBytes_ += frame.size();
    delayed_.emplace(now + wait, std::move(frame));
}

std::vector<std::string> FrameShaper::push(const std::string& frame, double now)
{
    std::vector<std::string> out;
    if (!isGameMessage(frame))
    {
        ++counts_.control;
        out.push_back(frame);
        return out;
    }
    ++counts_.in;
    // Drawn exactly once per game message, whatever follows, which keeps the sequence repeatable.
    // At rates of 0.1 each, 0.05 drops, 0.15 duplicates, 0.25 reorders and 0.6 passes on.
    const double r = uniform_(rng_);
    if (r < rates_.drop)
    {
        ++counts_.dropped;
    }
    else if (r < rates_.drop + rates_.duplicate)
    {
        ++counts_.duplicated;
        delay(frame, now, out);
        delay(frame, now, out);
    }
    else if (r < rates_.drop + rates_.duplicate + rates_.reorder && !hasHeld_)
    {
        // Held until the next message overtakes it.
        ++counts_.reordered;
        hasHeld_ = true;
        held_ = frame;
        heldSince_ = now;
        // Returning here skips the release below, which would otherwise send the message straight
        // out again.
        return out;
    }
    else
    {
        delay(frame, now, out);
    }
    // The current message went through first, so without a delay bound A held and then B leave as
    // B, A. A dropped message releases the held one as well.
    if (hasHeld_)
    {
        delay(std::move(held_), now, out);
        held_.clear();
        hasHeld_ = false;
    }
    // A delay drawn as nothing at all goes on at once.
    for (std::string& f : flush(now)) out.push_back(std::move(f));
    return out;
}

std::vector<std::string> FrameShaper::flush(double now, bool force)
{
    std::vector<std::string> out;
    // Handled before the loop, so that a forced flush also drains a held message that delay() has
    // just put into the map.
    if (hasHeld_ && (force || now - heldSince_ >= holdSeconds_))
    {
        std::string frame = std::move(held_);
        held_.clear();
        hasHeld_ = false;
        delay(std::move(frame), now, out);
    }
    while (!delayed_.empty() && (force || delayed_.begin()->first <= now))
    {
        auto first = delayed_.begin();
        // The size is read before the move, which leaves the string's content unspecified.
        pendingBytes_ -= first->second.size();
        out.push_back(std::move(first->second));
        delayed_.erase(first);
    }
    return out;
}

// For a held message this is the end of its hold; flush() may then give it a further random delay,
// so ask again after each call.
double FrameShaper::nextDue() const
{
    double due = std::numeric_limits<double>::infinity();
    if (hasHeld_)
        due = heldSince_ + holdSeconds_;
    if (!delayed_.empty())
        due = std::min(due, delayed_.begin()->first);
    return due;
}
}  // namespace relay
