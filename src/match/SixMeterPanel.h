#pragma once
// The six meter: after a six the distance the ball carried counts up from
// nought on a small board at the bottom left, two metres' worth of the
// distance per second of play.
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

class SixMeterPanel
{
public:
    // Adds the board (hidden) to `overlay`.
    void build(engine::Node& overlay);
    // Shows the board and counts up to `metres`.
    void start(float metres);
    // One frame of the count, `dt` seconds long.
    void step(float dt);
    void stopCounting() { counting = false; }
    void hide();
    float shownDistance() const { return shown; }

    engine::Sprite* board() const { return meter; }
    engine::Label* label() const { return distanceLabel; }

private:
    engine::Sprite* meter = nullptr;
    engine::Label* distanceLabel = nullptr;
    float distance = 70.0f;
    float shown = 0.0f;
    bool counting = false;
};
