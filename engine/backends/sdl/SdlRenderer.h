#pragma once
// The SDL2 renderer: draws the engine's textured quads and rectangles with
// SDL_RenderGeometry, into a window's renderer or into an off-screen software
// surface (no display needed).
//
// Design points map to output pixels through the director's show-all transform,
// scaled from the director's frame size to the actual output size. Textures are
// uploaded on first use and again whenever their pixels change.
//
// The software renderer blends pixel by pixel, so two things keep a busy frame
// cheap there:
//  - a picture drawn 1:1 is cut into its band of fully opaque rows, copied
//    without blending, and the rows above and below it, blended;
//  - a picture drawn with the same opacity and tint two frames running gets a
//    copy with the opacity and tint multiplied into its pixels, so SDL blends it
//    on its fast path instead of modulating every pixel (the two paths round
//    differently, by a few colour levels at most). Copies unused for a second
//    are freed, and the total they hold is capped;
//  - a picture drawn scaled or flipped (an output larger or smaller than the
//    design, a mirrored half of a backdrop) at the same size two frames running
//    gets a copy resampled to that size and flip (with its opacity and tint), so
//    it too is copied 1:1 through the two cases above instead of SDL's
//    pixel-by-pixel scaling blits. These copies follow the same rules.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
struct SDL_FRect;

namespace engine {
class SdlRenderer : public Renderer
{
public:
    // Draws through `renderer` (not owned) whose output is `outW` x `outH` pixels.
    SdlRenderer(SDL_Renderer* renderer, int outW, int outH);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(Rgba clear) override;
    void drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                  const AffineTransform& toWorld, const Size& quadSize, Rgb tint, uint8 opacity,
                  bool flipX, bool flipY, bool additive) override;
    void drawRect(const AffineTransform& toWorld, const Size& size, Rgba color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;

    // Called after presenting (windowed) or not at all (off-screen).
    void setPresentOnEndFrame(bool on) { present_ = on; }
    void setOutputSize(int w, int h);
    int getOutputWidth() const { return outW_; }
    int getOutputHeight() const { return outH_; }

    // The pixels of the current output, RGBA, rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba) const;
    // Writes the current output as a PNG. Returns false (logged) on failure.
    bool saveScreenshot(const std::string& path) const;

    // Textures uploaded to SDL (for tests and the memory log).
    std::size_t getUploadedTextureCount() const { return textures_.size(); }
    // Frees the SDL copy of a texture (the engine's texture release hook calls it).
    void forgetTexture(const Texture2D* texture);

private:
    struct Uploaded
    {
        SDL_Texture* texture = nullptr;
        uint32_t generation = 0;
        int width = 0;
        int height = 0;
        bool opaque = false;  // no pixel with alpha below 255
        // The longest run of fully opaque rows: [bandTop, bandBottom).
        int bandTop = 0;
        int bandBottom = 0;
    };
    // A copy of a texture with opacity and tint multiplied in.
    struct ModKey
    {
        const Texture2D* texture;
        uint32_t modulation;  // opacity << 24 | r << 16 | g << 8 | b
        bool operator==(const ModKey& o) const
        {
            return texture == o.texture && modulation == o.modulation;
        }
    };
    struct ModKeyHash
    {
        std::size_t operator()(const ModKey& k) const
        {
            return std::hash<const void*>()(k.texture) ^
                   (static_cast<std::size_t>(k.modulation) * 0x9E3779B1u);
        }
    };
    struct Modulated
    {
        SDL_Texture* texture = nullptr;  // null while only a candidate
        uint32_t generation = 0;
        std::size_t lastFrame = 0;
        std::size_t pixels = 0;
        int width = 0;  // the size the copy was made at
        int height = 0;
    };
    // A copy of a piece of a texture resampled to an output size and flip.
    struct PrepKey
    {
        const Texture2D* texture;
        int srcX, srcY, srcW, srcH, dstW, dstH;
        uint32_t modulation;
        int flip;  // SDL_RendererFlip bits
        bool operator==(const PrepKey& o) const
        {
            return texture == o.texture && srcX == o.srcX && srcY == o.srcY && srcW == o.srcW &&
                   srcH == o.srcH && dstW == o.dstW && dstH == o.dstH &&
                   modulation == o.modulation && flip == o.flip;
        }
    };
    struct PrepKeyHash
    {
        std::size_t operator()(const PrepKey& k) const
        {
            std::size_t h = std::hash<const void*>()(k.texture);
            for (int v : {k.srcX, k.srcY, k.srcW, k.srcH, k.dstW, k.dstH, k.flip})
                h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h ^ (static_cast<std::size_t>(k.modulation) * 0x9E3779B1u);
        }
    };
    struct Prepared
    {
        SDL_Texture* texture = nullptr;  // null while only a candidate
        uint32_t generation = 0;
        std::size_t lastFrame = 0;
        std::size_t pixels = 0;
        bool opaque = false;
        int bandTop = 0;
        int bandBottom = 0;
    };
    Uploaded* upload(const Texture2D* texture);
    // The resampled copy for `key`, or null while it is not steady yet or the cap is
    // reached (draw through SDL then).
    const Prepared* prepared(const PrepKey& key);
    // Copies a texture (whole pixels at `dst`) with its opaque band unblended.
    void copyBanded(SDL_Texture* tex, int w, int h, bool opaque, int bandTop, int bandBottom,
                    const SDL_FRect& dst);
    // The pre-modulated copy of `texture` for (opacity, tint), or null when the
    // pair is not steady yet or the cap is reached (draw with SDL's modulation).
    SDL_Texture* modulated(const Texture2D* texture, uint8 opacity, Rgb tint);
    void freeStaleModulated();
    void copyRows(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, int top, int bottom);
    AffineTransform designToOutput() const;
    void applyClip();

    SDL_Renderer* renderer_;
    int outW_;
    int outH_;
    bool present_ = false;
    std::unordered_map<const Texture2D*, Uploaded> textures_;
    std::vector<Rect> clips_;    // in output pixels
    std::size_t baseClips_ = 0;  // the design area's clip, kept while a frame is drawn
    std::unordered_map<ModKey, Modulated, ModKeyHash> modulated_;
    std::size_t modulatedPixels_ = 0;
    std::unordered_map<PrepKey, Prepared, PrepKeyHash> prepared_;
    std::size_t preparedPixels_ = 0;
    std::vector<unsigned char> convert_;  // upload buffer
    AffineTransform frameXf_;             // design → output, fixed for the frame
};
}  // namespace engine
