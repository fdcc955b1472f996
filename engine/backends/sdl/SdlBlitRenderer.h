#pragma once
// A deliberately plain renderer through SDL's own software blitters: each picture
// uploaded as an SDL texture, drawn with SDL_RenderCopyEx (opacity and tint as
// SDL's colour and alpha modulation, scaled copies filtered linearly) or, turned,
// with SDL_RenderGeometry, into an off-screen surface. It is what the compositor
// is measured against in the benchmarks and checked against in the tests; the
// game draws through SdlRenderer.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {
class SdlBlitRenderer : public Renderer
{
public:
    SdlBlitRenderer(int outW, int outH);
    ~SdlBlitRenderer() override;
    SdlBlitRenderer(const SdlBlitRenderer&) = delete;
    SdlBlitRenderer& operator=(const SdlBlitRenderer&) = delete;

    bool isOpen() const { return renderer_ != nullptr; }
    void beginFrame(Rgba clear) override;
    void drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                  const AffineTransform& toWorld, const Size& quadSize, Rgb tint, uint8 opacity,
                  bool flipX, bool flipY, bool additive) override;
    void drawRect(const AffineTransform& toWorld, const Size& size, Rgba color) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void endFrame() override;
    float getPixelsPerPoint() const override { return pixelsPerPoint_; }
    // The pixels of the current output, RGBA, rows top to bottom.
    bool readPixels(std::vector<uint8_t>& rgba) const;

private:
    SDL_Texture* upload(const Texture2D* texture);
    void applyClip();

    int outW_;
    int outH_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    struct Uploaded
    {
        SDL_Texture* texture = nullptr;
        uint32_t generation = 0;
    };
    // Keyed by texture id, so a texture that dies and another at its address differ.
    std::unordered_map<uint32_t, Uploaded> textures_;
    std::vector<Rect> clips_;
    AffineTransform frameXf_;
    float pixelsPerPoint_ = 1.0f;
};
}  // namespace engine
