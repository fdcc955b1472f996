#pragma once
// What the online overlay's files share: its font, its timings and the small
// helpers its panels are built with.
#include <functional>
#include <string>

#include "core/MainstateManager.h"
#include "core/ScreenKit.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace online_overlay {
inline const char* const kFont = "fonts/ms_gothic.ttf";
inline const char* const kWaitingText = "Waiting For Opponent";
// The match's fixed frame step.
constexpr float kStep = 0.016f;
// How often a missing squad player is asked for again.
constexpr float kGapRequestInterval = 0.5f;
// A squad row's slide in and its turn as the squads are shown.
constexpr float kSlideTime = 0.25f;
constexpr float kRowTurn = 135.0f;
// The innings panel's columns stand this far inside its border.
constexpr float kInningsPanelInset = 24;

inline MainstateManager* manager()
{
    return MainstateManager::getInstance();
}

inline engine::Size winSize()
{
    return engine::Director::getInstance()->getWinSize();
}

inline engine::Label* label(const std::string& text, float size)
{
    return engine::Label::create(text, kFont, size);
}

inline engine::MenuButton* button(const char* normal, const char* glow,
                                  std::function<void(engine::Ref*)> onTap)
{
    return screenkit::imageButton(normal, glow, std::move(onTap));
}

// The rectangle a centred sprite covers, in its parent's space.
inline engine::Rect boxOf(const engine::Sprite* s)
{
    const engine::Vec2 p = s->getPosition();
    const engine::Size z = s->getContentSize();
    return engine::Rect(p.x - z.width / 2, p.y - z.height / 2, z.width, z.height);
}
}  // namespace online_overlay
