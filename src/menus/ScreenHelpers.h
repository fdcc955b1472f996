#pragma once
// Small placement helpers of the shop, the squad editor and the panels beside
// them.
#include <string>

#include "core/ScreenKit.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace menus {
using screenkit::fitLabelWidth;

inline void setFittedString(engine::Label* label, const std::string& text, float maxWidth)
{
    label->setString(text);
    fitLabelWidth(label, maxWidth);
}

using screenkit::imageButton;
using screenkit::menuOf;

// The size of a node as drawn (its content size times its scale).
inline engine::Size scaledSize(const engine::Node* node)
{
    const engine::Size s = node->getContentSize();
    return engine::Size(s.width * node->getScaleX(), s.height * node->getScaleY());
}
}  // namespace menus
