#include "engine/Label.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace engine {
namespace {

// One FreeType library and one face per font file, kept for the whole run.
class FontLibrary
{
public:
    static FontLibrary& get()
    {
        static FontLibrary lib;
        return lib;
    }

    // The face for `fontFile` (through the asset search paths), or the fallback.
    FT_Face face(const std::string& fontFile, std::string& resolved)
    {
        auto hit = byName_.find(fontFile);
        if (hit != byName_.end())
        {
            resolved = hit->second.first;
            return hit->second.second;
        }
        std::string path = fontFile.empty()
                               ? std::string()
                               : FileUtils::getInstance()->fullPathForFilename(fontFile);
        FT_Face f = path.empty() ? nullptr : open(path);
        if (!f)
        {
            log("label: font %s not found, using DejaVu Sans", fontFile.c_str());
            path = Label::kFallbackFontPath;
            f = open(path);
        }
        byName_[fontFile] = {path, f};
        resolved = path;
        return f;
    }

private:
    FontLibrary()
    {
        if (FT_Init_FreeType(&lib_) != 0)
        {
            log("label: FreeType failed to start; labels stay empty");
            lib_ = nullptr;
        }
    }
    FT_Face open(const std::string& path)
    {
        auto it = byPath_.find(path);
        if (it != byPath_.end())
            return it->second;
        if (!lib_)
            return nullptr;
        FT_Face f = nullptr;
        if (FT_New_Face(lib_, path.c_str(), 0, &f) != 0)
            f = nullptr;
        if (f)
            byPath_[path] = f;
        return f;
    }

    FT_Library lib_ = nullptr;
    std::map<std::string, FT_Face> byPath_;
    std::map<std::string, std::pair<std::string, FT_Face>> byName_;
};

std::vector<char32_t> decodeUtf8(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();)
    {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80)
            cp = c;
        else if ((c >> 5) == 0x6 && i + 1 < s.size())
        {
            cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F);
            len = 2;
        }
        else if ((c >> 4) == 0xE && i + 2 < s.size())
        {
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
            len = 3;
        }
        else if ((c >> 3) == 0x1E && i + 3 < s.size())
        {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                 (s[i + 3] & 0x3F);
            len = 4;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Rendered glyphs, kept per face, pixel size and character for the whole run:
// every label of a screen draws from the same few glyphs, and FreeType's
// hinting of each glyph (and of each size change) is the costly part.
struct CachedGlyph
{
    bool ok = false;
    float advance = 0.0f;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned rows = 0;
    std::vector<unsigned char> coverage;  // rows x width, 0..255
};

struct GlyphCache
{
    std::map<FT_Face, unsigned> currentPx;
    std::map<std::tuple<FT_Face, unsigned, char32_t>, CachedGlyph> glyphs;
    unsigned px = 0;  // the size the label being laid out uses

    static GlyphCache& get()
    {
        static GlyphCache cache;
        return cache;
    }

    // Sets the face's pixel size when it differs from the one it has.
    void useSize(FT_Face face, unsigned size)
    {
        px = size;
        auto it = currentPx.find(face);
        if (it != currentPx.end() && it->second == size)
            return;
        FT_Set_Pixel_Sizes(face, 0, size);
        currentPx[face] = size;
    }

    const CachedGlyph& glyph(FT_Face face, char32_t cp) { return glyph(face, cp, px); }

    // Printable ASCII at a face and size, for the texts labels are given after
    // they were made ready (scores, names): asked for once, rendered a slice of
    // each frame's time, a glyph at a time, while sizes wait.
    std::set<std::pair<FT_Face, unsigned>> charsetAsked;
    std::vector<std::pair<FT_Face, unsigned>> charsetsWaiting;
    char32_t nextChar = U' ';  // of the last size waiting
    unsigned long long sliceFrame = ~0ull;
    std::chrono::steady_clock::time_point sliceEnd;
    static constexpr std::chrono::milliseconds kCharsetSlice{2};

    void askCharset(FT_Face face, unsigned size)
    {
        if (!charsetAsked.insert({face, size}).second)
            return;
        // The last one waiting is the one under way: a new size waits before it.
        charsetsWaiting.insert(charsetsWaiting.begin(), {face, size});
    }

    void renderWaitingCharsets(unsigned long long frame)
    {
        if (charsetsWaiting.empty())
            return;
        const auto now = std::chrono::steady_clock::now();
        if (frame != sliceFrame)
        {
            sliceFrame = frame;
            sliceEnd = now + kCharsetSlice;
        }
        // A glyph at a time, so a large size does not run far past the slice.
        while (!charsetsWaiting.empty() && std::chrono::steady_clock::now() < sliceEnd)
        {
            const auto [face, size] = charsetsWaiting.back();
            glyph(face, nextChar, size);
            if (++nextChar > U'~')
            {
                nextChar = U' ';
                charsetsWaiting.pop_back();
            }
        }
    }

    // The glyph at `size` pixels, whatever size the label being laid out uses.
    const CachedGlyph& glyph(FT_Face face, char32_t cp, unsigned size)
    {
        auto key = std::make_tuple(face, size, cp);
        auto it = glyphs.find(key);
        if (it != glyphs.end())
            return it->second;
        const unsigned laidOutPx = px;
        useSize(face, size);
        px = laidOutPx;
        CachedGlyph g;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER) == 0)
        {
            const FT_GlyphSlot slot = face->glyph;
            const FT_Bitmap& bm = slot->bitmap;
            g.ok = true;
            g.advance = static_cast<float>(slot->advance.x) / 64.0f;
            g.left = slot->bitmap_left;
            g.top = slot->bitmap_top;
            g.width = bm.width;
            g.rows = bm.rows;
            g.coverage.resize(static_cast<std::size_t>(bm.width) * bm.rows);
            for (unsigned row = 0; row < bm.rows; ++row)
            {
                // Fonts with embedded bitmaps give one bit per pixel; a row
                // then holds width / 8 bytes, so it is read by bits.
                const unsigned char* rowBytes = bm.buffer + row * static_cast<unsigned>(bm.pitch);
                for (unsigned col = 0; col < bm.width; ++col)
                    g.coverage[static_cast<std::size_t>(row) * bm.width + col] =
                        bm.pixel_mode == FT_PIXEL_MODE_MONO
                            ? ((rowBytes[col / 8] & (0x80 >> (col % 8))) ? 255 : 0)
                            : rowBytes[col];
            }
        }
        return glyphs.emplace(key, std::move(g)).first->second;
    }
};

float advanceOf(FT_Face face, char32_t cp)
{
    return GlyphCache::get().glyph(face, cp).advance;
}

float widthOf(FT_Face face, const std::vector<char32_t>& line)
{
    float w = 0.0f;
    for (char32_t cp : line) w += advanceOf(face, cp);
    return w;
}

// Splits at newlines, then wraps each paragraph at spaces to `maxWidth` (0: no
// wrapping). A single word wider than the box is broken between characters.
std::vector<std::vector<char32_t>> layoutLines(FT_Face face, const std::vector<char32_t>& text,
                                               float maxWidth)
{
    std::vector<std::vector<char32_t>> paragraphs(1);
    for (char32_t cp : text)
    {
        if (cp == U'\n')
            paragraphs.emplace_back();
        else if (cp != U'\r')
            paragraphs.back().push_back(cp);
    }
    if (maxWidth <= 0.0f)
        return paragraphs;
    std::vector<std::vector<char32_t>> lines;
    for (const auto& para : paragraphs)
    {
        std::vector<char32_t> line;
        float lineW = 0.0f;
        std::size_t i = 0;
        if (para.empty())
        {
            lines.emplace_back();
            continue;
        }
        while (i < para.size())
        {
            // Next word (with its leading spaces).
            std::size_t j = i;
            while (j < para.size() && para[j] == U' ') ++j;
            while (j < para.size() && para[j] != U' ') ++j;
            std::vector<char32_t> word(para.begin() + static_cast<std::ptrdiff_t>(i),
                                       para.begin() + static_cast<std::ptrdiff_t>(j));
            float ww = widthOf(face, word);
            if (lineW + ww <= maxWidth || line.empty())
            {
                if (line.empty())
                {
                    // Drop leading spaces at a line start.
                    std::size_t k = 0;
                    while (k < word.size() && word[k] == U' ') ++k;
                    word.erase(word.begin(), word.begin() + static_cast<std::ptrdiff_t>(k));
                    ww = widthOf(face, word);
                }
                if (ww > maxWidth && line.empty())
                {
                    // Break an over-long word between characters.
                    for (char32_t cp : word)
                    {
                        float a = advanceOf(face, cp);
                        if (lineW + a > maxWidth && !line.empty())
                        {
                            lines.push_back(line);
                            line.clear();
                            lineW = 0.0f;
                        }
                        line.push_back(cp);
                        lineW += a;
                    }
                }
                else
                {
                    line.insert(line.end(), word.begin(), word.end());
                    lineW += ww;
                }
                i = j;
            }
            else
            {
                lines.push_back(line);
                line.clear();
                lineW = 0.0f;
                // The word starts the next line (its spaces dropped above).
            }
        }
        lines.push_back(line);
    }
    return lines;
}
}  // namespace

Label* Label::create()
{
    return create("", "", 12.0f);
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* l = new (std::nothrow) Label();
    if (l && l->initWithFont(text, fontFile, fontSize, dimensions, hAlign, vAlign))
    {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

Label::Label()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;
    cascadeColor_ = true;
}

Label::~Label()
{
    if (texture_)
        forgetTexture();
}

void Label::forgetTexture()
{
    // Whoever else holds the texture keeps its pixels, made now while this
    // label can still make them.
    if (texture_->getReferenceCount() > 1)
        texture_->getPixels();
    texture_->setPixelSource(nullptr);
    texture_->release();
    texture_ = nullptr;
}

bool Label::initWithFont(const std::string& text, const std::string& fontFile, float fontSize,
                         const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Node::init())
        return false;
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize > 0.0f ? fontSize : 12.0f;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    layout();
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    layout();
}

void Label::setTextColor(const Rgba& color)
{
    if (color == textColor_)
        return;
    textColor_ = color;
    layout();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
    layout();
}

void Label::setAlignment(TextHAlignment h)
{
    setAlignment(h, vAlign_);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v)
{
    if (h == hAlign_ && v == vAlign_)
        return;
    hAlign_ = h;
    vAlign_ = v;
    layout();
}

void Label::setSystemFontSize(float size)
{
    if (size <= 0.0f || size == fontSize_)
        return;
    fontSize_ = size;
    layout();
}

void Label::setTTFFont(const std::string& fontFile)
{
    fontFile_ = fontFile;
    layout();
}

void Label::layout()
{
    laidOut_.clear();
    glyphsReadyAt_ = 0.0f;
    lineWidths_.clear();
    rasterPending_ = false;
    FT_Face face = FontLibrary::get().face(fontFile_, resolvedFont_);
    if (!face)
    {
        lineHeight_ = fontSize_;
        lines_ = 0;
        setContentSize(dimensions_);
        dropTexture();
        return;
    }
    const unsigned px = static_cast<unsigned>(std::lround(fontSize_));
    GlyphCache::get().useSize(face, px > 0 ? px : 1);
    ascender_ = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    lineHeight_ = static_cast<float>(face->size->metrics.height) / 64.0f;

    auto lines = layoutLines(face, decodeUtf8(text_), dimensions_.width);
    if (text_.empty())
        lines.clear();
    lines_ = static_cast<int>(lines.size());
    float textW = 0.0f;
    for (const auto& l : lines)
    {
        lineWidths_.push_back(widthOf(face, l));
        textW = std::max(textW, lineWidths_.back());
    }
    const float textH = lineHeight_ * static_cast<float>(lines.size());
    const float boxW = dimensions_.width > 0.0f ? dimensions_.width : std::ceil(textW);
    const float boxH = dimensions_.height > 0.0f ? dimensions_.height : std::ceil(textH);
    setContentSize(Size(boxW, boxH));
    textH_ = textH;

    const int tw = static_cast<int>(std::ceil(boxW));
    const int th = static_cast<int>(std::ceil(boxH));
    if (tw <= 0 || th <= 0 || lines.empty())
    {
        dropTexture();
        return;
    }
    laidOut_ = std::move(lines);
    // The pixels are made when a renderer first draws the label (or someone asks
    // for its texture): a label whose text changes every frame, or that is never
    // shown, costs only its layout.
    rasterPending_ = true;
}

void Label::dropTexture()
{
    if (texture_)
        forgetTexture();
}

bool Label::makePixels(std::vector<unsigned char>& pixels, int& tw, int& th, float scale)
{
    FT_Face face = FontLibrary::get().face(fontFile_, resolvedFont_);
    const Size box = getContentSize();
    // At another scale than 1 the text keeps the layout of the label's own size
    // (every pen position and baseline scaled), drawn with the glyphs of the
    // scaled font size: the same text in the same place, as sharp as the output.
    tw = static_cast<int>(std::ceil(box.width * scale));
    th = static_cast<int>(std::ceil(box.height * scale));
    if (!face || tw <= 0 || th <= 0 || laidOut_.empty())
        return false;
    const unsigned px = static_cast<unsigned>(std::lround(fontSize_));
    GlyphCache::get().useSize(face, px > 0 ? px : 1);
    const unsigned drawnPx = std::max(1u, static_cast<unsigned>(std::lround(fontSize_ * scale)));
    // Coverage to alpha, once for all 256 levels.
    unsigned char alphaOf[256];
    for (unsigned c = 0; c < 256; ++c)
        alphaOf[c] = static_cast<unsigned char>(c * textColor_.a / 255u);
    pixels.assign(static_cast<std::size_t>(tw) * th * 4, 0);
    float top = 0.0f;  // from the top of the box
    if (vAlign_ == TextVAlignment::CENTER)
        top = (box.height - textH_) * 0.5f;
    else if (vAlign_ == TextVAlignment::BOTTOM)
        top = box.height - textH_;
    for (std::size_t li = 0; li < laidOut_.size(); ++li)
    {
        float x = 0.0f;
        if (hAlign_ == TextHAlignment::CENTER)
            x = (box.width - lineWidths_[li]) * 0.5f;
        else if (hAlign_ == TextHAlignment::RIGHT)
            x = box.width - lineWidths_[li];
        const float baseline = top + ascender_ + lineHeight_ * static_cast<float>(li);
        for (char32_t cp : laidOut_[li])
        {
            const CachedGlyph& laid = GlyphCache::get().glyph(face, cp);
            const CachedGlyph& g =
                drawnPx == px ? laid : GlyphCache::get().glyph(face, cp, drawnPx);
            const float penX = x;
            x += laid.advance;
            if (!g.ok)
                continue;
            const int gx = static_cast<int>(std::lround(penX * scale)) + g.left;
            const int gy = static_cast<int>(std::lround(baseline * scale)) - g.top;
            // The glyph's columns inside the box, once for all its rows.
            const int c0 = std::max(0, -gx);
            const int c1 = std::min(static_cast<int>(g.width), tw - gx);
            const int r0 = std::max(0, -gy);
            const int r1 = std::min(static_cast<int>(g.rows), th - gy);
            for (int row = r0; row < r1; ++row)
            {
                const unsigned char* cov =
                    g.coverage.data() + static_cast<std::size_t>(row) * g.width;
                unsigned char* out = &pixels[(static_cast<std::size_t>(gy + row) * tw + gx) * 4];
                for (int col = c0; col < c1; ++col)
                {
                    const unsigned char a = alphaOf[cov[col]];
                    unsigned char* p = out + static_cast<std::size_t>(col) * 4;
                    if (a > p[3])
                    {
                        p[0] = textColor_.r;
                        p[1] = textColor_.g;
                        p[2] = textColor_.b;
                        p[3] = a;
                    }
                }
            }
        }
    }
    return true;
}

void Label::addPictures(std::vector<const Texture2D*>& out) const
{
    (void)out;
    // Only a renderer that draws wants the glyphs, at its own scale.
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !renderer->needsTransforms())
        return;
    const float scale = renderer->getPixelsPerPoint() > 0.0f ? renderer->getPixelsPerPoint() : 1.0f;
    GlyphCache& cache = GlyphCache::get();
    if (glyphsReadyAt_ != scale)
    {
        glyphsReadyAt_ = scale;
        std::string resolved;
        if (FT_Face face = FontLibrary::get().face(fontFile_, resolved))
        {
            const unsigned drawnPx =
                std::max(1u, static_cast<unsigned>(std::lround(fontSize_ * scale)));
            for (const auto& line : laidOut_)
                for (char32_t cp : line) cache.glyph(face, cp, drawnPx);
            cache.askCharset(face, drawnPx);
        }
    }
    cache.renderWaitingCharsets(Director::getInstance()->getTotalFrames());
}

void Label::rasterise(float scale)
{
    rasterPending_ = false;
    rasterScale_ = scale;
    std::vector<unsigned char> pixels;
    int tw = 0;
    int th = 0;
    if (!makePixels(pixels, tw, th, scale))
        return;
    if (!texture_)
        texture_ = new Texture2D();
    texture_->initWithData(std::move(pixels), tw, th);
    // A renderer that keeps its own copy may free these pixels: they are made
    // again from the text should anything want them.
    texture_->setPixelSource([this, tw, th, scale](std::vector<unsigned char>& rgba) {
        int w = 0;
        int h = 0;
        return makePixels(rgba, w, h, scale) && w == tw && h == th;
    });
}

Texture2D* Label::getTexture() const
{
    if (rasterPending_)
        const_cast<Label*>(this)->rasterise(rasterScale_);
    return texture_;
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity, Rgb color)
{
    if ((!texture_ && !rasterPending_) || opacity == 0)
        return;
    if (!renderer.needsTransforms())
    {
        // Nothing is drawn: the call is made for the count alone, the text is not
        // rasterised.
        renderer.drawQuad(texture_, Rect(), toWorld, getContentSize(), color, opacity, false, false,
                          false);
        return;
    }
    // The text is rendered at the output's scale: one texture pixel an output
    // pixel, drawn over the label's own size.
    const float scale = renderer.getPixelsPerPoint() > 0.0f ? renderer.getPixelsPerPoint() : 1.0f;
    if (rasterPending_ || (texture_ && scale != rasterScale_))
        rasterise(scale);
    if (!texture_)
        return;
    const float tw = static_cast<float>(texture_->getPixelsWide());
    const float th = static_cast<float>(texture_->getPixelsHigh());
    renderer.drawQuad(texture_, Rect(0, 0, tw, th), toWorld,
                      Size(tw / rasterScale_, th / rasterScale_), color, opacity, false, false,
                      false);
}
}  // namespace engine
