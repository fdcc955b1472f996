/*
 * Draws a frame's textured quads and filled rectangles into an off-screen surface through SDL's
 * software renderer. beginFrame works out the transform from design points to output pixels and
 * starts the clip stack, so it has to run before a draw or a clip change: the draws read that
 * transform, and the clip methods read the top of the stack. Pictures are uploaded on first use
 * and kept until the destructor runs. readPixels copies the result out.
 */
#include "SdlBlitRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Texture.h"

namespace engine {
SdlBlitRenderer::SdlBlitRenderer(int outW, int outH) : outW_(outW), outH_(outH)
{
    // Either creation can fail; renderer_ then stays null, which is what isOpen reports.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, outW, outH, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_)
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

SdlBlitRenderer::~SdlBlitRenderer()
{
    // Textures go first because destroying the renderer frees its textures too, and the surface
    // goes last because the renderer draws into it.
    for (auto& entry : textures_) SDL_DestroyTexture(entry.second.texture);
    if (renderer_)
        SDL_DestroyRenderer(renderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

SDL_Texture* SdlBlitRenderer::upload(const Texture2D* texture)
{
    // Asking for the pixels can decode a deferred picture and change its size, so they are fetched
    // before the width and height are read.
    const std::vector<unsigned char>& px = texture->getPixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    // A 64 x 64 picture needs 16384 bytes. The cast comes first so that the product is worked out
    // in size_t and not in int.
    if (w <= 0 || h <= 0 || px.size() < static_cast<std::size_t>(w) * h * 4u)
        return nullptr;
    // Creates an empty entry for an id not seen before. If the texture cannot be created the entry
    // stays null, and the next draw tries again.
    Uploaded& u = textures_[texture->getId()];
    if (!u.texture)
    {
        u.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!u.texture)
            return nullptr;
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    if (u.generation != texture->getGeneration())
    {
        SDL_UpdateTexture(u.texture, nullptr, px.data(), w * 4);
        u.generation = texture->getGeneration();
    }
    return u.texture;
}

void SdlBlitRenderer::beginFrame(Rgba clear)
{
    drawCalls_ = 0;
    Director* d = Director::getInstance();
    const Size frame = d->getFrameSize();
    const float sx = frame.width > 0 ? static_cast<float>(outW_) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(outH_) / frame.height : 1.0f;
    // The right-hand transform applies first: design to frame, then frame to output. A 1280 wide
    // frame on a 640 wide output gives sx = 0.5.
    frameXf_ = AffineTransform::scale(sx, sy).concat(d->getDesignToFrameTransform());
    pixelsPerPoint_ = std::fabs(frameXf_.a) > 0.0f ? std::fabs(frameXf_.a) : 1.0f;
    const Size design = d->getDesignResolutionSize();
    // The y axis may flip on the way to the output, so either corner can hold the smaller
    // coordinate; hence the min and fabs below.
    const Vec2 p0 = frameXf_.apply(Vec2(0, 0));
    const Vec2 p1 = frameXf_.apply(Vec2(design.width, design.height));
    const Rect area(std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                    std::fabs(p1.y - p0.y));
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // One clear a frame, as a plain SDL program does: the clear colour where the
    // design area fills the output, else black and the area filled.
    const bool fills = std::lround(area.getMinX()) <= 0 && std::lround(area.getMinY()) <= 0 &&
                       std::lround(area.getMaxX()) >= outW_ && std::lround(area.getMaxY()) >= outH_;
    if (fills)
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    else
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Starting over with one entry also drops any clip the last frame left pushed.
    clips_.assign(1, area);
    applyClip();
    if (!fills)
    {
        // The null rectangle means the whole target, but the clip just applied limits the fill to
        // the design area and leaves the borders black.
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, nullptr);
    }
}

void SdlBlitRenderer::drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                               const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                               uint8 opacity, bool flipX, bool flipY, bool additive)
{
    if (!texture || opacity == 0 || quadSize.width == 0.0f || quadSize.height == 0.0f)
        return;
    SDL_Texture* tex = upload(texture);
    if (!tex)
        return;
    const AffineTransform m = frameXf_.concat(toWorld);
    const Vec2 corners[4] = {m.apply(Vec2(0, 0)), m.apply(Vec2(quadSize.width, 0)),
                             m.apply(Vec2(quadSize.width, quadSize.height)),
                             m.apply(Vec2(0, quadSize.height))};
    // Blend mode, tint and opacity stay on the cached texture, so each draw sets all three again
    // or it would inherit those of the last one.
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, opacity);
    ++drawCalls_;
    if (m.b == 0.0f && m.c == 0.0f)
    {
        // A requested flip and a mirroring transform cancel out. Vertically the test is reversed:
        // node space has y up and the output y down, so an upright quad has a negative d.
        const bool fx = flipX != (m.a < 0.0f);
        const bool fy = flipY != (m.d > 0.0f);
        const SDL_FRect dst{
            std::min(corners[0].x, corners[2].x), std::min(corners[0].y, corners[2].y),
            std::fabs(corners[2].x - corners[0].x), std::fabs(corners[2].y - corners[0].y)};
        const SDL_Rect src{static_cast<int>(std::lround(texRectPixels.getMinX())),
                           static_cast<int>(std::lround(texRectPixels.getMinY())),
                           static_cast<int>(std::lround(texRectPixels.size.width)),
                           static_cast<int>(std::lround(texRectPixels.size.height))};
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0.0, nullptr,
                          static_cast<SDL_RendererFlip>((fx ? SDL_FLIP_HORIZONTAL : 0) |
                                                        (fy ? SDL_FLIP_VERTICAL : 0)));
        return;
    }
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Texture coordinates are fractions of the whole picture: a piece 64 wide at x = 32 of a 128
    // wide picture runs from 0.25 to 0.75.
    float u0 = texRectPixels.getMinX() / tw, u1 = texRectPixels.getMaxX() / tw;
    float vTop = texRectPixels.getMinY() / th, vBottom = texRectPixels.getMaxY() / th;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);
    // Same order as corners, whose first is the quad's bottom left, while picture rows run
    // downwards; so it takes vBottom.
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the vertices carry
    // tint and opacity.
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] =
            SDL_Vertex{SDL_FPoint{corners[i].x, corners[i].y},
                       SDL_Color{tint.r, tint.g, tint.b, opacity}, SDL_FPoint{uv[i][0], uv[i][1]}};
    // Two triangles each: SDL's software renderer would take a quad that looks
    // axis-aligned (a quarter turn) for a plain copy and lose the turn.
    SDL_RenderGeometry(renderer_, tex, v, 3, nullptr, 0);
    const SDL_Vertex second[3] = {v[0], v[2], v[3]};
    SDL_RenderGeometry(renderer_, tex, second, 3, nullptr, 0);
}

void SdlBlitRenderer::drawRect(const AffineTransform& toWorld, const Size& size, Rgba color)
{
    if (color.a == 0 || size.width == 0.0f || size.height == 0.0f)
        return;
    const AffineTransform m = frameXf_.concat(toWorld);
    const Rect r = rectApplyTransform(Rect(0, 0, size.width, size.height), m);
    // beginFrame leaves the draw blend mode at NONE, under which a translucent colour would
    // overwrite what is below it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect f{r.getMinX(), r.getMinY(), r.size.width, r.size.height};
    SDL_RenderFillRectF(renderer_, &f);
    ++drawCalls_;
}

void SdlBlitRenderer::pushClip(const Rect& designRect)
{
    const Vec2 a = frameXf_.apply(designRect.origin);
    const Vec2 b = frameXf_.apply(Vec2(designRect.getMaxX(), designRect.getMaxY()));
    const Rect& top = clips_.back();
    const float x0 = std::max(std::min(a.x, b.x), top.getMinX());
    const float y0 = std::max(std::min(a.y, b.y), top.getMinY());
    const float x1 = std::min(std::max(a.x, b.x), top.getMaxX());
    const float y1 = std::min(std::max(a.y, b.y), top.getMaxY());
    // Clips that do not meet give a negative extent, held at zero: 150 to 200 inside a clip ending
    // at 100 gives x0 = 150, x1 = 100, width 0. It is pushed all the same, so each popClip still
    // matches its push.
    clips_.push_back(Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)));
    applyClip();
}

void SdlBlitRenderer::popClip()
{
    // The design area's own clip is never removed, so clips_.back() stays valid after an extra
    // pop.
    if (clips_.size() > 1)
        clips_.pop_back();
    applyClip();
}

void SdlBlitRenderer::applyClip()
{
    const Rect& r = clips_.back();
    // Edges are rounded, not the width, so neighbouring clips share an edge: 10.4 to 20.6 becomes
    // 10 to 21, 11 wide, though its width of 10.2 would round to 10.
    SDL_Rect c{static_cast<int>(std::lround(r.getMinX())),
               static_cast<int>(std::lround(r.getMinY())),
               static_cast<int>(std::lround(r.getMaxX()) - std::lround(r.getMinX())),
               static_cast<int>(std::lround(r.getMaxY()) - std::lround(r.getMinY()))};
    if (c.w <= 0 || c.h <= 0)
        c = SDL_Rect{-2, -2, 1, 1};  // SDL takes an empty rectangle for "no clip"
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlBlitRenderer::endFrame()
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++frames_;
}

bool SdlBlitRenderer::readPixels(std::vector<uint8_t>& rgba) const
{
    // The buffer is sized before SDL writes into it, and a failed read returns false. RGBA32 names
    // the byte order in memory, whatever the machine's endianness.
    rgba.assign(static_cast<std::size_t>(outW_) * outH_ * 4u, 0);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                outW_ * 4) == 0;
}
}  // namespace engine
