#pragma once
// Text labels drawn with TrueType fonts through FreeType.
//
// The label lays its text out whenever the text, font, size, box or alignment
// changes, and renders it into its own RGBA texture when a renderer first draws it
// (or its texture is asked for), at the renderer's output pixels a point, so the
// text is as sharp as the output shows it while its layout stays in points; the content size is
// known right after creation: without a box it is the text's width × (lines × line height); with a
// box of width w (height 0: grow with the text) the text wraps at spaces to fit w and the content
// size is the box. Font names resolve through the asset search paths; a font that cannot be found
// or opened falls back to DejaVu Sans with one log line. The anchor point defaults to the middle.
//
// The text colour (setTextColor) colours the glyphs; the node colour (setColor)
// tints them on top, as for sprites.
#include <string>
#include <vector>

#include "engine/Node.h"

namespace engine {
class Texture2D;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node
{
public:
    static Label* create();
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions = Size::ZERO,
                         TextHAlignment hAlign = TextHAlignment::LEFT,
                         TextVAlignment vAlign = TextVAlignment::TOP);

    // The font every label falls back to when its own cannot be found or opened.
    static constexpr const char* kFallbackFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    Label();
    ~Label() override;
    bool initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                      const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(const Rgba& color);
    const Rgba& getTextColor() const { return textColor_; }
    // Box for wrapping and alignment; (0, 0) = no box.
    void setDimensions(float width, float height);
    Size getDimensions() const { return dimensions_; }
    void setWidth(float w) { setDimensions(w, dimensions_.height); }
    void setAlignment(TextHAlignment h);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Changes the font size (for TrueType labels as well).
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setFontSize(float size) { setSystemFontSize(size); }
    float getFontSize() const { return fontSize_; }
    void setTTFFont(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    // The path of the font actually used.
    const std::string& getResolvedFontPath() const { return resolvedFont_; }
    float getLineHeight() const { return lineHeight_; }
    int getStringNumLines() const { return lines_; }

    // The rendered text (rendered now if it is not yet); null for no text.
    Texture2D* getTexture() const;
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Rgb color) override;
    // A label adds no picture (its texture is made when it is first drawn), but
    // renders the glyphs of its text at the drawing renderer's scale now (and,
    // a slice of each frame, printable ASCII at its font and size, for texts it
    // is given later), so the frame that first shows it does not wait on the
    // font's hinting.
    void addPictures(std::vector<const Texture2D*>& out) const override;

private:
    void layout();
    // Renders the text at `scale` output pixels a point.
    void rasterise(float scale);
    // The text's RGBA pixels at the label's size times `scale`; false when there
    // is nothing to draw.
    bool makePixels(std::vector<unsigned char>& pixels, int& tw, int& th, float scale);
    // Lets go of the texture, leaving whoever else holds it its pixels.
    void forgetTexture();
    void dropTexture();

    std::string text_;
    std::string fontFile_;
    std::string resolvedFont_;
    float fontSize_ = 12.0f;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::LEFT;
    TextVAlignment vAlign_ = TextVAlignment::TOP;
    Rgba textColor_ = Rgba::WHITE;
    float lineHeight_ = 0.0f;
    int lines_ = 0;
    // The layout the pixels are made from.
    std::vector<std::vector<char32_t>> laidOut_;
    std::vector<float> lineWidths_;
    float ascender_ = 0.0f;
    float textH_ = 0.0f;
    bool rasterPending_ = false;
    float rasterScale_ = 1.0f;  // the scale texture_ was rendered at
    // The scale the glyphs of this text were made ready at (0: not yet).
    mutable float glyphsReadyAt_ = 0.0f;
    Texture2D* texture_ = nullptr;
};
}  // namespace engine
