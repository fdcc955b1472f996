#pragma once
// The milestone celebration over the pitch: a backdrop, the half-century or
// century picture, the batsman's two lines on the player card and two bursts
// of fireworks. The overlay builds it once and shows it when a batsman's
// score crosses a milestone on the ball just ended.
#include <string>

namespace engine {
class Label;
class Node;
class ParticleSystemQuad;
class Sprite;
}  // namespace engine

class CelebrationPanel
{
public:
    // Adds the panel (hidden) to `overlay`.
    void build(engine::Node& overlay);
    // The batsman's name line and strike-rate line.
    void setLines(const std::string& name, const std::string& rate);
    // Shows milestone picture `milestone` (0 the half century, 1 the century)
    // and starts the fireworks.
    void show(int milestone);
    void hide();
    bool isActive() const { return active; }

    engine::Node* node() const { return root; }
    engine::Label* line(int i) const { return lines[i & 1]; }
    engine::Sprite* milestonePicture(int k) const { return milestones[k & 1]; }

private:
    engine::Node* root = nullptr;
    engine::Sprite* milestones[2] = {};
    engine::Label* lines[2] = {};
    engine::ParticleSystemQuad* fireworks[2] = {};
    bool active = false;
};
