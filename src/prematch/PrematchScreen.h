#pragma once
// What the pre-match screens share: their fonts, pictures and labels, the
// scrolling list, and (from the game's screen kit) the button click, image
// buttons, the back key and the guard that makes a screen leave only once.
#include <string>
#include <vector>

#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"

namespace prematch {

extern const char* const kGothicFont;
extern const char* const kTahomaFont;

using screenkit::imageButton;
using screenkit::LeaveOnce;
using screenkit::playButtonClick;
// The back key (the device key and backspace); each screen's listener is an
// engine::KeyListenerOwner that hears keys only while the screen is shown.
using engine::isBackKey;

// The window in design points.
engine::Size winSize();

// A picture centred at (x, y) in `parent`.
engine::Sprite* addPicture(engine::Node* parent, const std::string& path, float x, float y,
                           int z = 0);
// A text label centred at (x, y) in `parent`.
engine::Label* addLabel(engine::Node* parent, const std::string& text, const char* font, float size,
                        float x, float y, int z = 0);
// A menu at the origin holding `items`, added to `parent`.
engine::Menu* addMenu(engine::Node* parent, const std::vector<engine::MenuButton*>& items,
                      int z = 0);

// A vertical list that bounces at its ends, shows no scroll bar and lets the
// touches it takes through to the screen, so the screen can pick its rows.
// Anchored at its middle at (x, y).
engine::ui::ScrollView* makeList(engine::Node* parent, const engine::Size& view,
                                 const engine::Size& area, float x, float y);

}  // namespace prematch
