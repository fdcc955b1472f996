/*
 * Lays out and draws multi-line labels with FreeType. A label is first laid out from glyph metrics
 * alone, fittedSize repeats that at shrinking sizes until the ink fits the box, and drawCentred
 * then renders the glyphs of the chosen layout into the canvas. All of this shares one face, whose
 * pixel size and glyph slot change with each call, so a TextRenderer must not be used by two
 * threads at once. open has to succeed first; without a face, drawing does nothing and the fitted
 * size is 0.
 */
#include "Text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace assetgen {
namespace {
// Decodes UTF-8; a malformed byte becomes U+FFFD so a bad label still renders.
std::vector<char32_t> decodeUtf8(const std::string& s)
{
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 110xxxxx one, 1110xxxx two, 11110xxx three. A
        // stray continuation byte gives -1, and a sequence cut off by the end of the text is
        // treated the same way.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + extra >= s.size())
        {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3, and the
        // loop makes (3 << 6) | 0x29 = U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad sequence only its lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}
}  // namespace

// The result of one layout pass. inkLeft stays at INT_MAX when no glyph has ink, as in a label of
// spaces, and callers test for that before using the box.
struct TextRenderer::Layout
{
    struct Glyph
    {
        unsigned index;
        int penX;  // 26.6 pen position of the glyph origin
        int line;
    };
    std::vector<Glyph> glyphs;
    int lineHeight = 0;  // pixels
    // Ink box relative to the first line's baseline at pen 0 (pixels, y down).
    int inkLeft = INT_MAX, inkTop = INT_MAX, inkRight = INT_MIN, inkBottom = INT_MIN;
    std::vector<int> lineWidths;  // pixels (advance widths)
};

TextRenderer::~TextRenderer()
{
    // The face goes before the library, because FT_Done_FreeType also destroys the faces that
    // belong to it.
    if (face_)
        FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_)
        FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool TextRenderer::open(const std::string& fontFile, std::string& error)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib))
    {
        error = "FreeType could not start";
        return false;
    }
    // Stored before the font is tried, so the destructor frees the library even when the font
    // cannot be opened.
    library_ = lib;
    FT_Face face = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &face))
    {
        error = "cannot open font " + fontFile;
        return false;
    }
    face_ = face;
    return true;
}

// Needs an open face and leaves it set to `size`; drawCentred relies on that when it renders the
// glyphs afterwards.
bool TextRenderer::layout(const std::string& text, int size, Layout& out)
{
    FT_Face face = static_cast<FT_Face>(face_);
    if (FT_Set_Pixel_Sizes(face, 0, size))
        return false;
    out = Layout{};
    out.lineHeight = static_cast<int>(face->size->metrics.height >> 6);
    int line = 0, pen = 0;
    unsigned prev = 0;
    out.lineWidths.push_back(0);
    for (char32_t cp : decodeUtf8(text))
    {
        if (cp == '\n')
        {
            ++line;
            pen = 0;
            prev = 0;
            out.lineWidths.push_back(0);
            continue;
        }
        unsigned index = FT_Get_Char_Index(face, cp);
        if (prev && index && FT_HAS_KERNING(face))
        {
            FT_Vector kern;
            if (!FT_Get_Kerning(face, prev, index, FT_KERNING_DEFAULT, &kern))
                pen += kern.x;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT))
            continue;
        FT_GlyphSlot g = face->glyph;
        out.glyphs.push_back({index, pen, line});
        // Ink box from the outline's metrics, so the layout needs no rendering.
        int left = (pen + g->metrics.horiBearingX) >> 6;
        // Positions are in 1/64 pixel. The left edge rounds down and the right edge up, so the box
        // covers partly touched pixels: 100 becomes 1 on the left and 2 on the right.
        int right = (pen + g->metrics.horiBearingX + g->metrics.width + 63) >> 6;
        int top = -(g->metrics.horiBearingY >> 6) + line * out.lineHeight;
        int bottom =
            ((g->metrics.height - g->metrics.horiBearingY + 63) >> 6) + line * out.lineHeight;
        if (g->metrics.width > 0 && g->metrics.height > 0)
        {
            out.inkLeft = std::min(out.inkLeft, left);
            out.inkRight = std::max(out.inkRight, right);
            out.inkTop = std::min(out.inkTop, top);
            out.inkBottom = std::max(out.inkBottom, bottom);
        }
        pen += g->advance.x;
        out.lineWidths[line] = (pen + 63) >> 6;
        prev = index;
    }
    return true;
}

int TextRenderer::fittedSize(const std::string& text, float w, float h, int maxSize)
{
    if (!face_ || text.empty())
        return 0;
    Layout lay;
    int size = std::max(maxSize, 4);
    // Shrink until the ink fits (about 10 % per step keeps it to a few tries).
    for (;;)
    {
        if (!layout(text, size, lay))
            return 0;
        bool empty = lay.inkLeft == INT_MAX;
        int inkW = empty ? 0 : lay.inkRight - lay.inkLeft;
        int inkH = empty ? 0 : lay.inkBottom - lay.inkTop;
        if ((inkW <= w && inkH <= h) || size <= 4)
            return size;
        // Starting from 25 the sizes tried are 25, 22, 19, 17 and so on. Size 4 is the floor and
        // is returned even when the ink still does not fit.
        size = std::max(4, std::min(size - 1, static_cast<int>(size * 0.9f)));
    }
}

void TextRenderer::drawCentred(Canvas& canvas, const std::string& text, float x, float y, float w,
                               float h, int maxSize, Rgba colour)
{
    if (!face_ || text.empty() || w < 1 || h < 1)
        return;
    FT_Face face = static_cast<FT_Face>(face_);
    Layout lay;
    const int size = fittedSize(text, w, h, maxSize);
    if (size == 0 || !layout(text, size, lay) || lay.inkLeft == INT_MAX)
        return;
    // Each line is centred horizontally on its own; the block is centred on its ink.
    int widest = *std::max_element(lay.lineWidths.begin(), lay.lineWidths.end());
    // Baseline of the first line. With y = 0, h = 40 and ink from -20 to 4 it is 8 + 20 = 28,
    // which puts the ink at 8 to 32.
    float originY = y + (h - (lay.inkBottom - lay.inkTop)) * 0.5f - lay.inkTop;
    float blockLeft = x + (w - (lay.inkRight - lay.inkLeft)) * 0.5f - lay.inkLeft;
    for (const auto& gl : lay.glyphs)
    {
        if (FT_Load_Glyph(face, gl.index, FT_LOAD_RENDER))
            continue;
        FT_GlyphSlot g = face->glyph;
        const FT_Bitmap& bm = g->bitmap;
        float lineShift = (widest - lay.lineWidths[gl.line]) * 0.5f;
        int gx =
            static_cast<int>(std::lround(blockLeft + lineShift)) + (gl.penX >> 6) + g->bitmap_left;
        int gy = static_cast<int>(std::lround(originY)) + gl.line * lay.lineHeight - g->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
        {
            for (unsigned col = 0; col < bm.width; ++col)
            {
                unsigned char v = bm.buffer[row * bm.pitch + col];
                if (v)
                    canvas.blend(gx + static_cast<int>(col), gy + static_cast<int>(row), colour,
                                 v / 255.0f);
            }
        }
    }
}
}  // namespace assetgen
