#include "FrameShaper.h"

#include <cctype>

namespace relay {
bool ShapeRates::valid() const
{
    auto in01 = [](double p) { return p >= 0.0 && p <= 1.0; };
    return in01(drop) && in01(duplicate) && in01(reorder) && drop + duplicate + reorder <= 1.0;
}

bool isGameMessage(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > 0 && i < text.size() && text[i] == ':';
}

FrameShaper::FrameShaper(ShapeRates rates, uint32_t seed, double holdSeconds)
    : rates_(rates), rng_(seed), holdSeconds_(holdSeconds)
{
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
    const double r = uniform_(rng_);
    if (r < rates_.drop)
    {
        ++counts_.dropped;
    }
    else if (r < rates_.drop + rates_.duplicate)
    {
        ++counts_.duplicated;
        out.push_back(frame);
        out.push_back(frame);
    }
    else if (r < rates_.drop + rates_.duplicate + rates_.reorder && !hasHeld_)
    {
        // Held until the next message overtakes it.
        ++counts_.reordered;
        hasHeld_ = true;
        held_ = frame;
        heldSince_ = now;
        return out;
    }
    else
    {
        out.push_back(frame);
    }
    if (hasHeld_)
    {
        out.push_back(std::move(held_));
        held_.clear();
        hasHeld_ = false;
    }
    return out;
}

std::vector<std::string> FrameShaper::flush(double now, bool force)
{
    std::vector<std::string> out;
    if (hasHeld_ && (force || now - heldSince_ >= holdSeconds_))
    {
        out.push_back(std::move(held_));
        held_.clear();
        hasHeld_ = false;
    }
    return out;
}
}  // namespace relay
