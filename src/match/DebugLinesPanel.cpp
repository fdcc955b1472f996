/*
 * Creates two hidden text lines and lets callers change their text by index.
 */
#include "match/DebugLinesPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"

using namespace engine;

void DebugLinesPanel::build(Node& overlay)
{
    const Size win = Director::getInstance()->getWinSize();
    for (int i = 0; i < 2; ++i) lines[i] = Label::create("108", "fonts/tahomabd.ttf", 30);
    for (int i = 0; i < 2; ++i)
    {
        lines[i]->setAnchorPoint(Vec2(0, 0));
        // The second line sits 100 below the first: at a window height of 720 they are at 520 and
        // 420.
        lines[i]->setPosition(0, win.height - 200 - 100 * i);
        lines[i]->setVisible(false);
    }
    for (Label* line : lines) overlay.addChild(line, 100);
}

void DebugLinesPanel::set(int i, const std::string& text)
{
    if (Label* line = lines[i & 1])
        line->setString(text);
}
