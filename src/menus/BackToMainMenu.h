#pragma once
// What the about screen, the help scene and the tutorial pages have in common:
// their back action, and the pair of arrows that turn their two pages.
#include <functional>

#include "core/ScreenKit.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListenerOwner.h"
#include "engine/Menu.h"

namespace menus {
// The back button and back key of a simple screen: a click, one slide back to
// the main menu, and no more keys. `leaving` makes a second press do nothing.
void leaveForMainMenu(screenkit::LeaveOnce& leaving, engine::KeyListenerOwner& keys);

// An arrow beside a page, at (x, y); the right-hand one is the same picture
// turned half a turn.
engine::MenuButton* createPageArrow(bool pointsRight, float x, float y,
                                    std::function<void(engine::Ref*)> onTap);

// The page after (step +1) or before (step -1) `index` of two pages, wrapping round.
inline int turnPage(int index, int step)
{
    index += step;
    if (index < 0)
        return 1;
    if (index > 1)
        return 0;
    return index;
}
}  // namespace menus
