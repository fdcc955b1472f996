#pragma once
// How a screen looks at each design resolution: the full-screen picture covers
// the window and every picture, text and button that shows lies inside it, and
// nothing drawn over a panel crosses its frame. The screens' tests list their
// screens as shots (a name and the step that opens the screen in the state
// shown) and run the checks here; at 1280x720, 800x480, 2400x1080, 1024x768
// and 1920x1080 each screen is also drawn through the SDL software backend
// for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "PanelFrames.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/Widgets.h"
#include "sdl/SdlBackend.h"

namespace screenlook {
struct Resolution
{
    int frameW, frameH;
    float designW, designH;
};
// The four design resolutions, each from a frame of its shape.
inline const Resolution kResolutions[] = {
    {1280, 720, 1280, 720}, {1280, 736, 1280, 736}, {800, 480, 1280, 768}, {1200, 800, 1200, 800}};
// Frames of a wide phone and a tablet, shown as 1280 x 720 with borders.
inline const Resolution kOtherFrames[] = {{2400, 1080, 1280, 720}, {1024, 768, 1280, 720}};

// A screen as the game reaches it, named, with the step that brings it to the
// state shown.
struct Shot
{
    std::string name;
    std::function<engine::Node*()> open;
};

inline engine::Director* director()
{
    return engine::Director::getInstance();
}

inline void useResolution(const Resolution& r)
{
    director()->setFrameSize(static_cast<float>(r.frameW), static_cast<float>(r.frameH));
    director()->setDesignResolutionSize(r.designW, r.designH, engine::ResolutionPolicy::SHOW_ALL);
}

inline engine::Rect worldBox(const engine::Node* n)
{
    using engine::Vec2;
    const engine::Size s = n->getContentSize();
    const Vec2 a = n->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = n->convertToWorldSpace(Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                        std::fabs(b.y - a.y));
}

inline bool isDrawn(const engine::Node* n)
{
    return dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::Label*>(n) ||
           dynamic_cast<const engine::MenuButton*>(n);
}

// Every drawn node that shows, outside the lists (they clip their rows), lies
// inside the window; the first full-screen picture covers it.
inline void expectInsideTheWindow(engine::Node* screen, const std::string& what)
{
    using engine::Node;
    using engine::Rect;
    using engine::Vec2;
    const engine::Size win = director()->getWinSize();
    const Rect window(-1, -1, win.width + 2, win.height + 2);
    bool coverChecked = false;
    std::function<void(Node*)> walk = [&](Node* n) {
        if (!n->isVisible())
            return;
        if (dynamic_cast<engine::ui::ScrollView*>(n))
        {
            const Rect box = worldBox(n);
            EXPECT_TRUE(window.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                        window.containsPoint(Vec2(box.getMaxX(), box.getMaxY())))
                << what << ": a list leaves the window";
            return;
        }
        if (isDrawn(n) && n->getContentSize().width > 0)
        {
            const Rect box = worldBox(n);
            if (!coverChecked && box.size.width >= win.width)
            {
                coverChecked = true;
                EXPECT_LE(box.getMinX(), 0) << what;
                EXPECT_LE(box.getMinY(), 0) << what;
                EXPECT_GE(box.getMaxX(), win.width) << what;
                EXPECT_GE(box.getMaxY(), win.height) << what;
                return;
            }
            // A dimming picture over the whole window (under a notice) covers it too.
            if (box.getMinX() <= 0 && box.getMinY() <= 0 && box.getMaxX() >= win.width &&
                box.getMaxY() >= win.height)
                return;
            // A panel waiting wholly off the window (the toss's result) is not on show.
            const bool offWindow = box.getMaxX() < 0 || box.getMinX() > win.width ||
                                   box.getMaxY() < 0 || box.getMinY() > win.height;
            EXPECT_TRUE(offWindow || (window.containsPoint(Vec2(box.getMinX(), box.getMinY())) &&
                                      window.containsPoint(Vec2(box.getMaxX(), box.getMaxY()))))
                << what << " at " << win.width << "x" << win.height << ": a node of "
                << box.size.width << "x" << box.size.height << " at (" << box.getMinX() << ", "
                << box.getMinY() << ") leaves the window";
        }
        for (Node* c : n->getChildren()) walk(c);
    };
    walk(screen);
    EXPECT_TRUE(coverChecked) << what << ": no full-screen picture";
}

// Each shot at each design resolution fits the window and is covered.
inline void expectEveryShotFits(const std::function<std::vector<Shot>()>& shots)
{
    for (const Resolution& r : kResolutions)
    {
        useResolution(r);
        for (const Shot& s : shots())
        {
            engine::Node* layer = s.open();
            ASSERT_NE(layer, nullptr) << s.name;
            expectInsideTheWindow(layer, s.name);
        }
    }
}

// The check runs on the pictures as drawn: each screen is drawn once first.
inline void expectNothingCrossesAFrame(const std::function<std::vector<Shot>()>& shots)
{
    std::vector<Resolution> sizes(std::begin(kResolutions), std::end(kResolutions));
    sizes.insert(sizes.end(), std::begin(kOtherFrames), std::end(kOtherFrames));
    for (const Resolution& r : sizes)
    {
        engine::SdlBackend backend;
        ASSERT_TRUE(backend.openOffscreen(r.frameW, r.frameH));
        backend.attachToDirector();
        useResolution(r);
        for (const Shot& s : shots())
        {
            engine::Node* layer = s.open();
            ASSERT_NE(layer, nullptr) << s.name;
            director()->mainLoop();
            for (const std::string& line : panelframes::crossings(layer))
                ADD_FAILURE() << s.name << " at " << r.frameW << "x" << r.frameH << ": " << line;
        }
        backend.close();
    }
}

// Each shot drawn at 1280x720, 800x480, 2400x1080, 1024x768 and 1920x1080
// into build/screenshots/<area>/.
inline void saveShots(const std::string& area, const std::function<std::vector<Shot>()>& shots)
{
    const std::filesystem::path folder =
        std::filesystem::path(CRICKET_BINARY_DIR) / "screenshots" / area;
    std::filesystem::create_directories(folder);
    for (const Resolution& r : {kResolutions[0], kResolutions[2], kOtherFrames[0], kOtherFrames[1],
                                Resolution{1920, 1080, 1280, 720}})
    {
        engine::SdlBackend backend;
        ASSERT_TRUE(backend.openOffscreen(r.frameW, r.frameH));
        backend.attachToDirector();
        useResolution(r);
        for (const Shot& s : shots())
        {
            ASSERT_NE(s.open(), nullptr) << s.name;
            director()->mainLoop();
            const std::string path = (folder / (s.name + "_" + std::to_string(r.frameW) + "x" +
                                                std::to_string(r.frameH) + ".png"))
                                         .string();
            EXPECT_TRUE(backend.saveScreenshot(path)) << path;
        }
        backend.close();
    }
}
}  // namespace screenlook
