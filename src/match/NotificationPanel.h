#pragma once
// The overlay's notice: a message on a panel with a button to the shop and a
// close button. Play pauses while it shows; closing it lets play go on.
#include <string>

namespace engine {
class Label;
class Node;
class Ref;
}  // namespace engine

class NotificationPanel
{
public:
    // Adds the notice (hidden) to `overlay`.
    void build(engine::Node& overlay);
    // Pauses play and shows `text`.
    void show(const std::string& text);
    // Pauses play and shows or hides the notice as it stands.
    void showAsIs(bool show);

    void onShopBtn(engine::Ref* sender);
    void onCloseNotification(engine::Ref* sender);

private:
    engine::Node* root = nullptr;
    engine::Label* message = nullptr;
};
