#pragma once
// Small placement helpers of the shop, the squad editor and the panels beside
// them.
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace menus {
// A label never wider than `maxWidth`: a long name or a large balance is drawn
// smaller rather than over its neighbours. Call again after each setString.
inline void fitLabelWidth(engine::Label* label, float maxWidth)
{
    const float w = label->getContentSize().width;
    label->setScale(w > maxWidth && w > 0 ? maxWidth / w : 1.0f);
}

inline void setFittedString(engine::Label* label, const std::string& text, float maxWidth)
{
    label->setString(text);
    fitLabelWidth(label, maxWidth);
}

// An image button whose handler receives the tapped item.
inline engine::MenuItemImage* imageButton(const std::string& normal, const std::string& selected,
                                          std::function<void(engine::Ref*)> onTap)
{
    return engine::MenuItemImage::create(normal, selected, std::move(onTap));
}

// A menu at the origin holding the given items.
inline engine::Menu* menuOf(const std::vector<engine::MenuItem*>& items)
{
    auto* menu = engine::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    return menu;
}

// The size of a node as drawn (its content size times its scale).
inline engine::Size scaledSize(const engine::Node* node)
{
    const engine::Size s = node->getContentSize();
    return engine::Size(s.width * node->getScaleX(), s.height * node->getScaleY());
}
}  // namespace menus
