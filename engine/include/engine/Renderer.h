#pragma once
// The drawing interface the backends implement.
//
// The director calls beginFrame, then each visible node's draw with transforms
// that map node space to design points (y up), then endFrame. A renderer maps
// design points to its frame pixels with Director::getDesignToFrameTransform()
// (the show-all scale and offset; the borders stay black).
#include <cstddef>
#include <vector>

#include "engine/Types.h"

namespace engine {
class Texture2D;

// A picture as a sprite would draw it now, for a renderer to ready the copies
// it draws at the output's size before the first frame wants them.
struct PictureDraw
{
    const Texture2D* texture = nullptr;
    Rect rect;                // the piece of the texture, in pixels
    AffineTransform toWorld;  // node space to design points
    Size size;                // the quad, in node space
    bool flipX = false;
    bool flipY = false;
};

class Renderer
{
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Rgba clear) = 0;
    // Draws `texRectPixels` of `texture` (pixels, y from the top) onto the quad
    // (0, 0)-(quadSize) of node space; `toWorld` maps node space to design points.
    // The picture's colours are multiplied by `tint`, its alpha by opacity/255.
    virtual void drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                          const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                          uint8 opacity, bool flipX, bool flipY, bool additive) = 0;
    // A filled rectangle (0, 0)-(size) of node space.
    virtual void drawRect(const AffineTransform& toWorld, const Size& size, Rgba color) = 0;
    // Clips what follows to a rectangle of design points (scroll views); nested
    // clips intersect.
    virtual void pushClip(const Rect& designRect) { (void)designRect; }
    virtual void popClip() {}
    virtual void endFrame() = 0;
    // False for a renderer that reads nothing of what it is given but the calls
    // themselves: the visit then keeps the drawing order, visibility and the draw
    // calls and works out no transforms.
    virtual bool needsTransforms() const { return true; }
    // Output pixels per design point (the show-all scale of the output the
    // frame is drawn at): labels render their text at this scale, so it is as
    // sharp as the output can show.
    virtual float getPixelsPerPoint() const { return 1.0f; }
    // Pictures about to be drawn (a screen's, before its first frame): a
    // renderer that converts a picture the first time it is drawn converts
    // them now, as far as its budget allows, and keeps them before others, so
    // no frame of that screen waits for a decode; `draws` says at what size
    // the sprites among them would draw them now.
    virtual void prepare(const std::vector<const Texture2D*>& textures,
                         const std::vector<PictureDraw>& draws)
    {
        (void)textures;
        (void)draws;
    }

    std::size_t getDrawCalls() const { return drawCalls_; }
    std::size_t getFrameCount() const { return frames_; }

protected:
    std::size_t drawCalls_ = 0;
    std::size_t frames_ = 0;
};

// Draws nothing; counts frames and draw calls (the last frame's count).
class HeadlessRenderer : public Renderer
{
public:
    void beginFrame(Rgba clear) override;
    void drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                  const AffineTransform& toWorld, const Size& quadSize, Rgb tint, uint8 opacity,
                  bool flipX, bool flipY, bool additive) override;
    void drawRect(const AffineTransform& toWorld, const Size& size, Rgba color) override;
    void endFrame() override;
    bool needsTransforms() const override { return false; }
    std::size_t getQuadCount() const { return quads_; }
    std::size_t getRectCount() const { return rects_; }

private:
    std::size_t quads_ = 0;
    std::size_t rects_ = 0;
};
}  // namespace engine
