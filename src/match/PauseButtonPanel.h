#pragma once
// The pause button at the top right corner. The button is made with the
// overlay's other parts and put on screen in its own menu later, so it draws
// above the notice; online play has no pause, so there it stays hidden.
#include <functional>

namespace engine {
class ImageButton;
class Node;
}  // namespace engine

class PauseButtonPanel
{
public:
    // Makes the button; a tap calls `onTap`.
    void create(std::function<void()> onTap);
    // Adds the button's menu to `overlay`; hidden from the start when `online`.
    void attach(engine::Node& overlay, bool online);
    // Shows or hides the button (nothing before it is made).
    void show(bool visible);

    engine::ImageButton* button() const { return pause; }

private:
    engine::ImageButton* pause = nullptr;
};
