/*
 * Draws nothing and only counts: beginFrame() clears the draw, quad and rectangle counts of the
 * frame before, while endFrame() adds to a frame total that keeps growing.
 */
#include "engine/Renderer.h"

namespace engine {
void HeadlessRenderer::beginFrame(Rgba)
{
    drawCalls_ = 0;
    quads_ = 0;
    rects_ = 0;
}

void HeadlessRenderer::drawQuad(const Texture2D*, const Rect&, const AffineTransform&, const Size&,
                                Rgb, uint8, bool, bool, bool)
{
    ++drawCalls_;
    ++quads_;
}

void HeadlessRenderer::drawRect(const AffineTransform&, const Size&, Rgba)
{
    ++drawCalls_;
    ++rects_;
}

void HeadlessRenderer::endFrame()
{
    ++frames_;
}
}  // namespace engine
