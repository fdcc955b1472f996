#pragma once
// Texts and pictures that cross a panel's frame. A panel is a picture with a
// frame: a band of one colour along each edge of its drawn part, unlike the
// inside. What is drawn after a panel (a text's or a picture's ink, cut to the
// list it scrolls in) must stand wholly inside the frame or wholly off the
// panel, and inside the frame nothing may be drawn over a text drawn before it;
// ink is what the pixels show, so a transparent margin does not count. Two texts
// side by side on one line of a panel keep a gap between them, so a long name
// never runs into the figures beside it. Each fault is returned as one line
// naming the text or picture and the panel.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/Widgets.h"

namespace panelframes {
using engine::Node;
using engine::Rect;
using engine::Vec2;

// A box of the node's own space (points) in world points.
inline Rect toWorld(const Node* n, float x0, float y0, float x1, float y1)
{
    const Vec2 a = n->convertToWorldSpace(Vec2(x0, y0));
    const Vec2 b = n->convertToWorldSpace(Vec2(x1, y1));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The pixels of a picture that a node shows: its texture, the part of it
// (x, y, w, h; y from the top) and how the part maps onto the node's content.
struct Picture
{
    const engine::Texture2D* texture = nullptr;
    int x = 0, y = 0, w = 0, h = 0;
    bool flipX = false, flipY = false;

    const unsigned char* at(int px, int py) const
    {
        const std::vector<unsigned char>& p = texture->getPixels();
        return &p[static_cast<std::size_t>(((y + py) * texture->getPixelsWide() + x + px) * 4)];
    }
    bool opaque(int px, int py) const { return at(px, py)[3] > 100; }
};

inline bool pictureOf(const Node* n, Picture& pic)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(n))
    {
        pic.texture = s->getTexture();
        const Rect r = s->getTextureRect();
        pic.x = static_cast<int>(r.origin.x);
        pic.y = static_cast<int>(r.origin.y);
        pic.w = static_cast<int>(r.size.width);
        pic.h = static_cast<int>(r.size.height);
        pic.flipX = s->isFlippedX();
        pic.flipY = s->isFlippedY();
    }
    else if (auto* l = dynamic_cast<const engine::Label*>(n))
    {
        if (l->getString().find_first_not_of(' ') == std::string::npos)
            return false;
        pic.texture = l->getTexture();
        if (pic.texture)
        {
            pic.w = pic.texture->getPixelsWide();
            pic.h = pic.texture->getPixelsHigh();
        }
    }
    if (!pic.texture || pic.texture->isPlaceholder() || pic.w <= 0 || pic.h <= 0 ||
        pic.texture->getPixels().empty() || pic.x + pic.w > pic.texture->getPixelsWide() ||
        pic.y + pic.h > pic.texture->getPixelsHigh())
        return false;
    return n->getContentSize().width > 0 && n->getContentSize().height > 0;
}

// A box of picture pixels [x0, x1) x [y0, y1) (y from the top) in world points.
inline Rect pixelsToWorld(const Node* n, const Picture& pic, float x0, float y0, float x1, float y1)
{
    const float kx = n->getContentSize().width / static_cast<float>(pic.w);
    const float ky = n->getContentSize().height / static_cast<float>(pic.h);
    if (pic.flipX)
    {
        std::swap(x0, x1);
        x0 = static_cast<float>(pic.w) - x0;
        x1 = static_cast<float>(pic.w) - x1;
    }
    if (!pic.flipY)
    {
        std::swap(y0, y1);
        y0 = static_cast<float>(pic.h) - y0;
        y1 = static_cast<float>(pic.h) - y1;
    }
    return toWorld(n, x0 * kx, y0 * ky, x1 * kx, y1 * ky);
}

// The box of the picture's ink in world points; false when nothing shows.
inline bool inkBox(const Node* n, const Picture& pic, Rect& box)
{
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.opaque(x, y))
            {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0)
        return false;
    box = pixelsToWorld(n, pic, static_cast<float>(x0), static_cast<float>(y0),
                        static_cast<float>(x1 + 1), static_cast<float>(y1 + 1));
    return true;
}

inline int colourDistance(const unsigned char* a, const unsigned char* b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The frame's width on one side, in pixels: from the first opaque pixel met
// walking from (x, y) by (dx, dy), the run of that edge's colour up to an
// inside of another colour. 0 when there is no such band.
inline int bandWidth(const Picture& pic, int x, int y, int dx, int dy, int& edge)
{
    const int steps = dx ? pic.w : pic.h;
    int i = 0;
    while (i < steps && !pic.opaque(x + dx * i, y + dy * i)) ++i;
    edge = i;
    // The edge's colour a pixel in, past the smoothed rim.
    const int ref = i + 1;
    if (ref >= steps || !pic.opaque(x + dx * ref, y + dy * ref))
        return 0;
    const unsigned char* c = pic.at(x + dx * ref, y + dy * ref);
    int j = ref;
    while (j < steps && pic.opaque(x + dx * j, y + dy * j) &&
           colourDistance(pic.at(x + dx * j, y + dy * j), c) < 30)
        ++j;
    const int run = j - i;
    if (j >= steps || !pic.opaque(x + dx * j, y + dy * j) || run < 2 ||
        run > std::min(pic.w, pic.h) / 4)
        return 0;
    return run;
}

struct Panel
{
    const Node* node;
    Rect outer, inner;
};

// A large picture with a frame on all four sides.
inline bool panelOf(const Node* n, Panel& panel)
{
    if (!dynamic_cast<const engine::Sprite*>(n))
        return false;
    Picture pic;
    if (!pictureOf(n, pic) || pic.w < 200 || pic.h < 120)
        return false;
    const int midX = pic.w / 2, midY = pic.h / 2;
    int l, t, r, b;
    const int left = bandWidth(pic, 0, midY, 1, 0, l);
    const int right = bandWidth(pic, pic.w - 1, midY, -1, 0, r);
    const int top = bandWidth(pic, midX, 0, 0, 1, t);
    const int bottom = bandWidth(pic, midX, pic.h - 1, 0, -1, b);
    if (!left || !right || !top || !bottom)
        return false;
    panel.node = n;
    const float x0 = static_cast<float>(l), x1 = static_cast<float>(pic.w - r);
    const float y0 = static_cast<float>(t), y1 = static_cast<float>(pic.h - b);
    panel.outer = pixelsToWorld(n, pic, x0, y0, x1, y1);
    panel.inner = pixelsToWorld(n, pic, x0 + static_cast<float>(left), y0 + static_cast<float>(top),
                                x1 - static_cast<float>(right), y1 - static_cast<float>(bottom));
    return panel.outer.size.width >= 150 && panel.outer.size.height >= 90;
}

inline bool inside(const Rect& outer, const Rect& r)
{
    return r.getMinX() >= outer.getMinX() - 1 && r.getMaxX() <= outer.getMaxX() + 1 &&
           r.getMinY() >= outer.getMinY() - 1 && r.getMaxY() <= outer.getMaxY() + 1;
}

inline bool meets(const Rect& a, const Rect& b)
{
    return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 &&
           a.getMinY() < b.getMaxY() - 1 && b.getMinY() < a.getMaxY() - 1;
}

// Two texts on one line (they share most of their height) closer side by side
// than a narrow letter's width.
inline bool tooClose(const Rect& a, const Rect& b)
{
    const float shared = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    if (shared < 0.5f * std::min(a.size.height, b.size.height))
        return false;
    const float gap = std::max(a.getMinX(), b.getMinX()) - std::min(a.getMaxX(), b.getMaxX());
    return gap >= -1 && gap < 10;
}

inline std::string text(const Rect& r)
{
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.getMinX()) + ", " + n(r.getMinY()) + ")-(" + n(r.getMaxX()) + ", " +
           n(r.getMaxY()) + ")";
}

inline std::string describe(const Node* n)
{
    if (auto* l = dynamic_cast<const engine::Label*>(n))
        return "\"" + l->getString() + "\"";
    if (dynamic_cast<const engine::ui::ScrollView*>(n))
        return "a list";
    if (auto* s = dynamic_cast<const engine::Sprite*>(n))
        if (s->getTexture())
            return s->getTexture()->getPath().empty() ? "a picture" : s->getTexture()->getPath();
    return "a node";
}

// Everything drawn under `root`, in drawing order, with the box of its ink (in a
// list, cut to the list's box). Hidden and fully faded nodes are not drawn.
struct Drawn
{
    const Node* node;
    Rect box;
};

inline void collect(const Node* n, std::vector<Drawn>& out)
{
    if (!n->isVisible() || n->getOpacity() == 0)
        return;
    if (dynamic_cast<const engine::ui::ScrollView*>(n))
    {
        // A list shows its rows cut to its box.
        const engine::Size s = n->getContentSize();
        const Rect clip = toWorld(n, 0, 0, s.width, s.height);
        std::vector<Drawn> rows;
        for (const Node* c : n->getChildren()) collect(c, rows);
        for (Drawn& d : rows)
        {
            const float x0 = std::max(d.box.getMinX(), clip.getMinX());
            const float x1 = std::min(d.box.getMaxX(), clip.getMaxX());
            const float y0 = std::max(d.box.getMinY(), clip.getMinY());
            const float y1 = std::min(d.box.getMaxY(), clip.getMaxY());
            if (x1 > x0 && y1 > y0)
                out.push_back({d.node, Rect(x0, y0, x1 - x0, y1 - y0)});
        }
        return;
    }
    std::vector<Node*> children(n->getChildren().begin(), n->getChildren().end());
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    auto child = children.begin();
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) collect(*child, out);
    Picture pic;
    Rect box;
    if (pictureOf(n, pic) && inkBox(n, pic, box))
        out.push_back({n, box});
    for (; child != children.end(); ++child) collect(*child, out);
}

inline bool isAncestor(const Node* a, const Node* n)
{
    for (const Node* p = n->getParent(); p; p = p->getParent())
        if (p == a)
            return true;
    return false;
}

// The first picture under `root` drawn from the file `path` (null when none is).
inline engine::Sprite* pictureNamed(Node* root, const std::string& path)
{
    if (auto* s = dynamic_cast<engine::Sprite*>(root))
        if (s->getTexture() && s->getTexture()->getPath() == path)
            return s;
    for (Node* c : root->getChildren())
        if (engine::Sprite* found = pictureNamed(c, path))
            return found;
    return nullptr;
}

// One line per text, picture or list drawn over a panel that crosses its frame.
inline std::vector<std::string> crossings(const Node* root)
{
    std::vector<Drawn> drawn;
    collect(root, drawn);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    std::vector<std::string> found;
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        Panel p;
        // A backdrop covering the window has no frame on show.
        if (drawn[i].box.size.width >= win.width - 2 && drawn[i].box.size.height >= win.height - 2)
            continue;
        if (!panelOf(drawn[i].node, p))
            continue;
        std::vector<Rect> bars;
        std::vector<const Drawn*> texts;
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
        {
            const Rect& box = drawn[j].box;
            if (isAncestor(drawn[j].node, p.node) || !meets(box, p.outer))
                continue;
            if (inside(p.inner, box))
            {
                // Inside the frame: it must not cover a text on the panel drawn before
                // it (a see-through tint, as a choice's mark, leaves it readable).
                Picture pic;
                const bool isText = dynamic_cast<const engine::Label*>(drawn[j].node) != nullptr;
                const bool covers = isText || (pictureOf(drawn[j].node, pic) &&
                                               pic.at(pic.w / 2, pic.h / 2)[3] >= 160);
                for (const Drawn* t : covers ? texts : std::vector<const Drawn*>())
                    if (meets(t->box, box) && !isAncestor(t->node, drawn[j].node) &&
                        !isAncestor(drawn[j].node, t->node))
                        found.push_back(describe(drawn[j].node) + " at " + text(box) +
                                        " is drawn over " + describe(t->node) + " at " +
                                        text(t->box) + " on " + describe(p.node));
                if (isText)
                {
                    for (const Drawn* t : texts)
                        if (tooClose(t->box, box))
                            found.push_back(describe(drawn[j].node) + " at " + text(box) +
                                            " stands too close to " + describe(t->node) + " at " +
                                            text(t->box) + " on " + describe(p.node));
                    texts.push_back(&drawn[j]);
                }
                continue;
            }
            // A picture over the whole panel hides its frame from what comes after.
            if (inside(box, p.outer))
                break;
            // What is drawn on a bar that crossed the frame, or on a tab, is judged
            // with the bar.
            if (std::any_of(bars.begin(), bars.end(),
                            [&](const Rect& bar) { return inside(bar, box); }))
                continue;
            if (dynamic_cast<const engine::Sprite*>(drawn[j].node))
            {
                bars.push_back(box);
                // A title tab centred on the panel's top or bottom edge, within its
                // sides, stands on the edge as drawn; a bar lying over the frame's
                // band does not.
                const bool onEdge = std::fabs(box.getMidY() - p.outer.getMaxY()) <= 2 ||
                                    std::fabs(box.getMidY() - p.outer.getMinY()) <= 2;
                if (onEdge && box.getMinX() >= p.outer.getMinX() - 1 &&
                    box.getMaxX() <= p.outer.getMaxX() + 1)
                    continue;
            }
            found.push_back(describe(drawn[j].node) + " at " + text(box) +
                            " crosses the frame of " + describe(p.node) + " at " + text(p.outer) +
                            " inside " + text(p.inner));
        }
    }
    return found;
}
}  // namespace panelframes
