#include "Picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Svg.h"

namespace assetgen {
namespace {
const char* const kStyles[] = {"solid", "panel", "button", "round", "background",
                               "icon",  "flag",  "bar",    "svg"};

std::string colourText(Rgba c)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%u,%u,%u,%u", c.r, c.g, c.b, c.a);
    return buf;
}

// Readable label colour on a fill: near-white on dark fills, near-black on light ones.
Rgba contrasting(Rgba fill)
{
    return luminance(fill) > 0.6f ? Rgba{30, 30, 30, 255} : Rgba{255, 255, 255, 255};
}

// The outline of each style, used for the fill and for the selected glow.
Sdf outline(const PictureDef& s)
{
    float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    float m = std::min(w, h);
    if (s.style == "round")
        return ellipse(w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f);
    if (s.style == "button")
        return roundedRect(0, 0, w, h, std::max(2.0f, m * 0.3f));
    if (s.style == "panel")
        return roundedRect(0, 0, w, h, std::clamp(m * 0.12f, 2.0f, 24.0f));
    if (s.style == "icon")
        return roundedRect(0, 0, w, h, m * 0.2f);
    if (s.style == "bar")
        return roundedRect(0, 0, w, h, h * 0.5f);
    return roundedRect(0, 0, w, h, 0);
}
}  // namespace

namespace {
// Where a picture's label goes and the largest size it may take.
struct LabelPlace
{
    float x, y, w, h;
    int maxSize;
};

LabelPlace labelPlace(const PictureDef& s)
{
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    if (s.labelBox[2] > 0)
        return {static_cast<float>(s.labelBox[0]), static_cast<float>(s.labelBox[1]),
                static_cast<float>(s.labelBox[2]), static_cast<float>(s.labelBox[3]),
                s.labelBox[3]};
    const float inset = s.style == "button"  ? 0.14f
                        : s.style == "round" ? 0.22f
                        : s.style == "icon"  ? 0.15f
                                             : 0.1f;
    // Full-screen pictures and panels carry a title, not a word filling them.
    const float share = s.style == "background" ? 0.12f
                        : s.style == "panel"    ? 0.25f
                                                : 1.0f - 2 * inset;
    const float bx = w * inset, by = h * inset;
    return {bx, by, w - 2 * bx, h - 2 * by, static_cast<int>(std::max(4.0f, h * share))};
}
}  // namespace

int ownCaptionSize(const PictureDef& s, TextRenderer& text)
{
    const LabelPlace at = labelPlace(s);
    return text.fittedSize(s.label, at.w, at.h, at.maxSize);
}

bool isKnownStyle(const std::string& style)
{
    for (const char* s : kStyles)
        if (style == s)
            return true;
    return false;
}

std::string PictureDef::fingerprint() const
{
    std::string f =
        style + "|" + std::to_string(w) + "x" + std::to_string(h) + "|" + colourText(color);
    f += "|" + (hasColor2 ? colourText(color2) : std::string("-"));
    f += "|" + (hasColor3 ? colourText(color3) : std::string("-"));
    f += "|" + (hasLabelColor ? colourText(labelColor) : std::string("-"));
    f += "|a" + std::to_string(alpha);
    if (labelBox[2] > 0)
        f += "|box" + std::to_string(labelBox[0]) + "," + std::to_string(labelBox[1]) + "," +
             std::to_string(labelBox[2]) + "," + std::to_string(labelBox[3]);
    f += "|" + std::string(selected ? "sel" : "norm") + "|" + label;
    if (captionSize > 0)
        f += "|cap" + std::to_string(captionSize);
    if (margin[0] || margin[1] || margin[2] || margin[3])
        f += "|margin" + std::to_string(margin[0]) + "," + std::to_string(margin[1]) + "," +
             std::to_string(margin[2]) + "," + std::to_string(margin[3]);
    if (border > 0)
        f += "|border" + std::to_string(border);
    if (!svg.empty())
        f += "|svg" + svg + "=" + svgStamp;
    return f;
}

Canvas renderPicture(const PictureDef& s, TextRenderer& text)
{
    if (s.margin[0] || s.margin[1] || s.margin[2] || s.margin[3])
    {
        // The drawing, smaller by the margins, inside a transparent picture of the
        // full size (a button kept off the screen's edge, a row off a frame).
        PictureDef inner = s;
        std::fill(std::begin(inner.margin), std::end(inner.margin), 0);
        inner.w = s.w - s.margin[0] - s.margin[2];
        inner.h = s.h - s.margin[1] - s.margin[3];
        Canvas c(s.w, s.h);
        c.blit(renderPicture(inner, text), s.margin[0], s.margin[1]);
        return c;
    }
    Canvas c(s.w, s.h);
    const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
    const float m = std::min(w, h);
    // The selected picture of a button is the same drawing, brighter, with a glow
    // along its edge, so swapping the two on a press keeps the layout.
    Rgba fill = s.selected ? shade(s.color, 0.3f) : s.color;
    Sdf shape = outline(s);
    Rgba labelColour = s.hasLabelColor ? s.labelColor : contrasting(fill);

    if (s.style == "svg")
    {
        // Drawn by librsvg, stretched to the picture's size; a file that cannot be
        // drawn leaves the picture transparent (the manifest reader checked it).
        std::string error;
        Canvas drawn;
        if (renderSvg(s.svg, s.w, s.h, drawn, error))
            c = drawn;
        if (s.selected)
            c.stroke(shape, std::max(3.0f, m * 0.14f), Rgba{255, 236, 140, 230}, true);
    }
    else if (s.style == "solid")
    {
        c.fill(shape, fill);
    }
    else if (s.style == "panel")
    {
        c.fill(shape, fill);
        Rgba border = s.hasColor2 ? s.color2 : shade(fill, -0.35f);
        c.stroke(shape, s.border > 0 ? static_cast<float>(s.border) : std::max(2.0f, m * 0.04f),
                 border, false);
    }
    else if (s.style == "button")
    {
        // Bevel: lighter at the top, darker at the bottom, a darker rim.
        Rgba top = shade(fill, 0.25f), bottom = shade(fill, -0.25f);
        c.fill(shape, [&](int, int y) { return mix(top, bottom, (y + 0.5f) / h); });
        c.stroke(shape, std::max(1.5f, m * 0.06f), shade(fill, -0.45f), false);
        Sdf shine = roundedRect(m * 0.12f, m * 0.08f, w - m * 0.12f, h * 0.45f, m * 0.2f);
        c.fill(shine, Rgba{255, 255, 255, 40});
        if (!s.hasLabelColor)
            labelColour = s.hasColor2 ? s.color2 : Rgba{255, 255, 255, 255};
    }
    else if (s.style == "round")
    {
        c.fill(shape, fill);
        if (s.hasColor2)
            c.stroke(shape, std::max(1.5f, m * 0.06f), s.color2, false);
    }
    else if (s.style == "background")
    {
        // Vertical gradient with faint diagonal stripes, so a full screen is not flat.
        Rgba top = fill, bottom = s.hasColor2 ? s.color2 : shade(fill, -0.4f);
        c.fill(shape, [&](int x, int y) {
            Rgba base = mix(top, bottom, (y + 0.5f) / h);
            bool stripe = ((x + y) / 24) % 2 == 0;
            return stripe ? shade(base, 0.04f) : base;
        });
    }
    else if (s.style == "icon")
    {
        c.fill(shape, fill);
        c.stroke(shape, std::max(1.5f, m * 0.05f), s.hasColor2 ? s.color2 : shade(fill, -0.4f),
                 false);
    }
    else if (s.style == "flag")
    {
        Rgba bands[3] = {fill, s.hasColor2 ? s.color2 : fill, s.hasColor3 ? s.color3 : fill};
        c.fill(shape,
               [&](int, int y) { return bands[std::clamp(static_cast<int>(y * 3 / h), 0, 2)]; });
    }
    else if (s.style == "bar")
    {
        Rgba top = shade(fill, 0.2f);
        c.fill(shape, [&](int, int y) { return (y + 0.5f) < h * 0.5f ? top : fill; });
        if (s.hasColor2)
            c.stroke(shape, std::max(1.0f, h * 0.15f), s.color2, false);
    }

    if (s.selected)
        c.stroke(shape, std::max(3.0f, m * 0.14f), Rgba{255, 236, 140, 230}, true);

    if (!s.label.empty())
    {
        const LabelPlace at = labelPlace(s);
        text.drawCentred(c, s.label, at.x, at.y, at.w, at.h,
                         s.captionSize > 0 ? s.captionSize : at.maxSize, labelColour);
    }
    if (s.alpha < 255)
        c.scaleAlpha(s.alpha / 255.0f);
    return c;
}
}  // namespace assetgen
