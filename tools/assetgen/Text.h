#pragma once
// Labels drawn with FreeType: centred in a box and sized to fit it.
#include <string>

#include "Canvas.h"

namespace assetgen {
class TextRenderer
{
public:
    TextRenderer() = default;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Opens the font file; false with a message when FreeType cannot read it.
    bool open(const std::string& fontFile, std::string& error);

    // Draws `text` (UTF-8, '\n' separates lines) centred in the box (x, y, w, h),
    // at the largest size up to `maxSize` pixels whose ink fits in the box.
    void drawCentred(Canvas& canvas, const std::string& text, float x, float y, float w, float h,
                     int maxSize, Rgba colour);

    // The size drawCentred would draw `text` at in a w x h box (0 without a font).
    int fittedSize(const std::string& text, float w, float h, int maxSize);

private:
    struct Layout;
    bool layout(const std::string& text, int size, Layout& out);

    void* library_ = nullptr;  // FT_Library
    void* face_ = nullptr;     // FT_Face
};
}  // namespace assetgen
