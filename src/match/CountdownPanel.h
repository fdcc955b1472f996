#pragma once
// The pickers' countdown: a turning dial with the seconds left on it, shown
// where the picker asks while a pick is timed.
#include <string>

#include "engine/Types.h"

namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class CountdownPanel
{
public:
    // Adds the dial (hidden) to `overlay`.
    void build(engine::Node& overlay);
    // Moves the dial to `position`, shows or hides it, and turns it a step.
    void display(engine::Vec2 position, bool show);
    void setText(const std::string& text);

private:
    engine::Sprite* dial = nullptr;
    engine::Label* seconds = nullptr;
};
