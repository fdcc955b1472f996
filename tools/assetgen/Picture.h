#pragma once
// One picture of a manifest: what it looks like and how it is drawn.
#include <string>

#include "Canvas.h"
#include "Text.h"

namespace assetgen {
struct PictureDef
{
    std::string path;    // output path (pictures) or frame name (sheets)
    std::string origin;  // "assets/pictures/menus.json, entry 3" for messages
    int w = 0;
    int h = 0;
    std::string style;     // solid, panel, button, round, background, icon, flag, bar, svg
    std::string svg;       // style "svg": the SVG file drawn to the picture's size
    std::string svgStamp;  // a fingerprint of that file's bytes
    Rgba color{128, 128, 128, 255};
    Rgba color2{255, 255, 255, 255};
    Rgba color3{0, 0, 0, 255};
    bool hasColor2 = false;
    bool hasColor3 = false;
    std::string label;
    Rgba labelColor{255, 255, 255, 255};
    bool hasLabelColor = false;
    // Where the label goes, in pixels from the top left (x, y, w, h); w == 0: the
    // style's own centred box. For pictures whose game text takes the other part.
    int labelBox[4] = {0, 0, 0, 0};
    // Pictures of one caption group (one kind of button) share one label size:
    // the largest at which every member's label fits its own box.
    std::string captionGroup;
    int captionSize = 0;  // that size, once the group is known; 0: the label's own fit
    // Transparent border around the drawing, in pixels: left, top, right, bottom.
    int margin[4] = {0, 0, 0, 0};
    int border = 0;         // a panel's frame width in pixels; 0: from the panel's size
    int alpha = 255;        // opacity of the whole picture, 0-255
    bool glow = false;      // also make base + "_glow.png"
    bool selected = false;  // this is the brighter "_glow" picture

    // Everything that decides the pixels, as text: unchanged text, unchanged picture.
    std::string fingerprint() const;
};

bool isKnownStyle(const std::string& style);

// The size the label is drawn at when the picture has no caption group.
int ownCaptionSize(const PictureDef& def, TextRenderer& text);

// Draws the picture at its size.
Canvas renderPicture(const PictureDef& def, TextRenderer& text);
}  // namespace assetgen
