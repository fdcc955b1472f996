#include "SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {
namespace {
// Live renderers, so a texture that dies frees its SDL copies (engine thread only).
std::vector<SdlRenderer*>& liveRenderers()
{
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

void onTextureReleased(Texture2D* texture)
{
    for (SdlRenderer* r : liveRenderers()) r->forgetTexture(texture);
}

Rect intersect(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
// Pre-modulated copies: freed after this many frames unused; at most this many
// pixels in all (32 MB).
constexpr std::size_t kModulatedIdleFrames = 60;
constexpr std::size_t kModulatedPixelCap = 8u << 20;
// A band thinner than this is not worth two more copies.
constexpr int kMinBandRows = 8;
// Resampled copies: at most this many pixels in all (48 MB), none larger than this.
constexpr std::size_t kPreparedPixelCap = 12u << 20;
constexpr int kPreparedMaxSide = 4096;

// The longest run of wholly opaque rows of ARGB pixels: [top, bottom).
void opaqueBand(const uint32_t* px, int w, int h, int& top, int& bottom)
{
    top = bottom = 0;
    int runStart = 0;
    for (int row = 0; row < h; ++row)
    {
        const uint32_t* r = px + static_cast<std::size_t>(row) * w;
        bool rowOpaque = true;
        for (int x = 0; x < w && rowOpaque; ++x) rowOpaque = (r[x] >> 24) == 255;
        if (!rowOpaque)
        {
            runStart = row + 1;
            continue;
        }
        if (row + 1 - runStart > bottom - top)
        {
            top = runStart;
            bottom = row + 1;
        }
    }
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, int outW, int outH)
    : renderer_(renderer), outW_(outW), outH_(outH)
{
    if (liveRenderers().empty())
        Texture2D::setReleaseHook(onTextureReleased);
    liveRenderers().push_back(this);
}

SdlRenderer::~SdlRenderer()
{
    for (auto& entry : textures_)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    textures_.clear();
    for (auto& entry : modulated_)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    modulated_.clear();
    for (auto& entry : prepared_)
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    prepared_.clear();
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty())
        Texture2D::setReleaseHook(nullptr);
}

void SdlRenderer::setOutputSize(int w, int h)
{
    outW_ = w;
    outH_ = h;
}

void SdlRenderer::forgetTexture(const Texture2D* texture)
{
    for (auto m = modulated_.begin(); m != modulated_.end();)
    {
        if (m->first.texture != texture)
        {
            ++m;
            continue;
        }
        if (m->second.texture)
        {
            SDL_DestroyTexture(m->second.texture);
            modulatedPixels_ -= m->second.pixels;
        }
        m = modulated_.erase(m);
    }
    for (auto p = prepared_.begin(); p != prepared_.end();)
    {
        if (p->first.texture != texture)
        {
            ++p;
            continue;
        }
        if (p->second.texture)
        {
            SDL_DestroyTexture(p->second.texture);
            preparedPixels_ -= p->second.pixels;
        }
        p = prepared_.erase(p);
    }
    auto it = textures_.find(texture);
    if (it == textures_.end())
        return;
    if (it->second.texture)
        SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
}

AffineTransform SdlRenderer::designToOutput() const
{
    Director* d = Director::getInstance();
    const Size frame = d->getFrameSize();
    const float sx = frame.width > 0 ? static_cast<float>(outW_) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(outH_) / frame.height : 1.0f;
    return AffineTransform::scale(sx, sy).concat(d->getDesignToFrameTransform());
}

void SdlRenderer::beginFrame(Rgba clear)
{
    drawCalls_ = 0;
    frameXf_ = designToOutput();
    clips_.clear();
    baseClips_ = 0;
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Borders outside the design area stay black; the design area gets the clear colour.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const Size design = Director::getInstance()->getDesignResolutionSize();
    const Vec2 p0 = frameXf_.apply(Vec2(0, 0));
    const Vec2 p1 = frameXf_.apply(Vec2(design.width, design.height));
    SDL_FRect area{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::fabs(p1.x - p0.x),
                   std::fabs(p1.y - p0.y)};
    if (area.x <= 0.0f && area.y <= 0.0f && area.x + area.w >= static_cast<float>(outW_) &&
        area.y + area.h >= static_cast<float>(outH_))
    {
        // No borders: one fill does, and nothing needs clipping.
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRectF(renderer_, &area);
    // Everything drawn this frame stays inside the design area, so the borders stay
    // black even where a picture reaches past the design's edges.
    clips_.push_back(Rect(area.x, area.y, area.w, area.h));
    baseClips_ = 1;
    applyClip();
}

SdlRenderer::Uploaded* SdlRenderer::upload(const Texture2D* texture)
{
    // The pixels first: a deferred picture is decoded here, and one whose body
    // fails becomes the placeholder, with another size. Every draw comes through
    // this upload, so the size read after it holds for the rest of the draw.
    const std::vector<unsigned char>& pixels = texture->getPixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0 ||
        pixels.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u)
        return nullptr;
    Uploaded& u = textures_[texture];
    // Marks the texture as having a backend copy, so its destructor calls the
    // release hook (forgetTexture). Without it the copy of a freed texture stays
    // behind, and a new texture allocated at the same address would be drawn
    // with the old picture.
    if (!texture->backendHandle)
        const_cast<Texture2D*>(texture)->backendHandle = this;
    if (u.texture && (u.width != w || u.height != h))
    {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
    }
    if (!u.texture)
    {
        // ARGB8888 is the layout SDL's software blitters have fast blending paths for.
        u.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!u.texture)
        {
            log("sdl: cannot create a %dx%d texture (%s)", w, h, SDL_GetError());
            textures_.erase(texture);
            return nullptr;
        }
        u.width = w;
        u.height = h;
        u.generation = 0;
    }
    if (u.generation != texture->getGeneration())
    {
        convert_.resize(pixels.size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4,
                          SDL_PIXELFORMAT_ARGB8888, convert_.data(), w * 4);
        SDL_UpdateTexture(u.texture, nullptr, convert_.data(), w * 4);
        u.generation = texture->getGeneration();
        // Which rows are wholly opaque: the whole picture (drawn without
        // blending) or its longest band of such rows (see drawQuad).
        u.bandTop = u.bandBottom = 0;
        int runStart = 0;
        for (int row = 0; row < h; ++row)
        {
            const unsigned char* a = pixels.data() + static_cast<std::size_t>(row) * w * 4 + 3;
            bool rowOpaque = true;
            for (int x = 0; x < w && rowOpaque; ++x) rowOpaque = a[x * 4] == 255;
            if (!rowOpaque)
            {
                runStart = row + 1;
                continue;
            }
            if (row + 1 - runStart > u.bandBottom - u.bandTop)
            {
                u.bandTop = runStart;
                u.bandBottom = row + 1;
            }
        }
        u.opaque = u.bandTop == 0 && u.bandBottom == h;
    }
    return &u;
}

SDL_Texture* SdlRenderer::modulated(const Texture2D* texture, uint8 opacity, Rgb tint)
{
    const ModKey key{texture, static_cast<uint32_t>(opacity) << 24 |
                                  static_cast<uint32_t>(tint.r) << 16 |
                                  static_cast<uint32_t>(tint.g) << 8 | tint.b};
    auto it = modulated_.find(key);
    if (it == modulated_.end())
    {
        // First sighting: only a candidate. A fade asks for a new opacity every
        // frame and never gets a copy.
        Modulated m;
        m.lastFrame = frames_;
        modulated_.emplace(key, m);
        return nullptr;
    }
    Modulated& m = it->second;
    const bool steady = m.lastFrame + 1 >= frames_;
    m.lastFrame = frames_;
    if (!m.texture && !steady)
        return nullptr;
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (m.texture && (m.width != w || m.height != h))
    {
        // The texture was rebuilt at another size (a label given a longer
        // text): the copy is made again at the new size, never squeezed into
        // the old one.
        SDL_DestroyTexture(m.texture);
        m.texture = nullptr;
        modulatedPixels_ -= m.pixels;
        m.pixels = 0;
    }
    if (!m.texture)
    {
        if (modulatedPixels_ + count > kModulatedPixelCap)
            return nullptr;
        m.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!m.texture)
            return nullptr;
        m.pixels = count;
        m.width = w;
        m.height = h;
        m.generation = 0;
        modulatedPixels_ += count;
    }
    if (m.generation != texture->getGeneration())
    {
        // The same products SDL's modulating blitters form per pixel.
        const std::vector<unsigned char>& px = texture->getPixels();
        convert_.resize(count * 4);
        auto* out = reinterpret_cast<uint32_t*>(convert_.data());
        for (std::size_t i = 0; i < count; ++i)
        {
            const unsigned char* p = &px[i * 4];
            const uint32_t r = p[0] * tint.r / 255u;
            const uint32_t g = p[1] * tint.g / 255u;
            const uint32_t b = p[2] * tint.b / 255u;
            const uint32_t a = p[3] * static_cast<uint32_t>(opacity) / 255u;
            out[i] = a << 24 | r << 16 | g << 8 | b;
        }
        SDL_UpdateTexture(m.texture, nullptr, convert_.data(), w * 4);
        m.generation = texture->getGeneration();
    }
    return m.texture;
}

const SdlRenderer::Prepared* SdlRenderer::prepared(const PrepKey& key)
{
    auto it = prepared_.find(key);
    if (it == prepared_.end())
    {
        // First sighting: only a candidate, so a picture scaled by an action (a new
        // size every frame) never gets a copy.
        Prepared p;
        p.lastFrame = frames_;
        prepared_.emplace(key, p);
        return nullptr;
    }
    Prepared& p = it->second;
    const bool steady = p.lastFrame + 1 >= frames_;
    p.lastFrame = frames_;
    if (!p.texture && !steady)
        return nullptr;
    const int w = key.dstW;
    const int h = key.dstH;
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!p.texture)
    {
        if (preparedPixels_ + count > kPreparedPixelCap)
            return nullptr;
        p.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!p.texture)
            return nullptr;
        p.pixels = count;
        p.generation = 0;
        preparedPixels_ += count;
    }
    if (p.generation != key.texture->getGeneration())
    {
        // Bilinear resampling of the source piece with premultiplied alpha (no dark
        // fringes at transparent edges), the opacity and tint multiplied in and the
        // flip applied, into ARGB.
        const std::vector<unsigned char>& px = key.texture->getPixels();
        const int tw = key.texture->getPixelsWide();
        const float op = static_cast<float>(key.modulation >> 24) / 255.0f;
        const float tr = static_cast<float>((key.modulation >> 16) & 0xff) / 255.0f;
        const float tg = static_cast<float>((key.modulation >> 8) & 0xff) / 255.0f;
        const float tb = static_cast<float>(key.modulation & 0xff) / 255.0f;
        const float kx = static_cast<float>(key.srcW) / static_cast<float>(w);
        const float ky = static_cast<float>(key.srcH) / static_cast<float>(h);
        const bool fx = key.flip & SDL_FLIP_HORIZONTAL;
        const bool fy = key.flip & SDL_FLIP_VERTICAL;
        convert_.resize(count * 4);
        auto* out = reinterpret_cast<uint32_t*>(convert_.data());
        std::vector<int> x0s(static_cast<std::size_t>(w)), x1s(static_cast<std::size_t>(w));
        std::vector<float> wxs(static_cast<std::size_t>(w));
        for (int x = 0; x < w; ++x)
        {
            float sx = (static_cast<float>(x) + 0.5f) * kx - 0.5f;
            sx = std::clamp(sx, 0.0f, static_cast<float>(key.srcW - 1));
            const int i0 = static_cast<int>(sx);
            x0s[static_cast<std::size_t>(x)] = key.srcX + i0;
            x1s[static_cast<std::size_t>(x)] = key.srcX + std::min(i0 + 1, key.srcW - 1);
            wxs[static_cast<std::size_t>(x)] = sx - static_cast<float>(i0);
        }
        for (int y = 0; y < h; ++y)
        {
            float sy = (static_cast<float>(y) + 0.5f) * ky - 0.5f;
            sy = std::clamp(sy, 0.0f, static_cast<float>(key.srcH - 1));
            const int j0 = static_cast<int>(sy);
            const int row0 = key.srcY + j0;
            const int row1 = key.srcY + std::min(j0 + 1, key.srcH - 1);
            const float wy = sy - static_cast<float>(j0);
            const int oy = fy ? h - 1 - y : y;
            uint32_t* orow = out + static_cast<std::size_t>(oy) * w;
            for (int x = 0; x < w; ++x)
            {
                const std::size_t xi = static_cast<std::size_t>(x);
                const unsigned char* c[4] = {
                    &px[(static_cast<std::size_t>(row0) * tw + x0s[xi]) * 4],
                    &px[(static_cast<std::size_t>(row0) * tw + x1s[xi]) * 4],
                    &px[(static_cast<std::size_t>(row1) * tw + x0s[xi]) * 4],
                    &px[(static_cast<std::size_t>(row1) * tw + x1s[xi]) * 4]};
                const float wx = wxs[xi];
                const float wgt[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
                float r = 0, g = 0, b = 0, a = 0;
                for (int k = 0; k < 4; ++k)
                {
                    const float ak = wgt[k] * static_cast<float>(c[k][3]);
                    r += ak * c[k][0];
                    g += ak * c[k][1];
                    b += ak * c[k][2];
                    a += ak;
                }
                uint32_t v = 0;
                if (a > 0.0f)
                {
                    const float inv = 1.0f / a;
                    const uint32_t ar = static_cast<uint32_t>(a * op + 0.5f);
                    v = std::min(ar, 255u) << 24 |
                        static_cast<uint32_t>(std::min(255.0f, r * inv * tr + 0.5f)) << 16 |
                        static_cast<uint32_t>(std::min(255.0f, g * inv * tg + 0.5f)) << 8 |
                        static_cast<uint32_t>(std::min(255.0f, b * inv * tb + 0.5f));
                }
                orow[fx ? w - 1 - x : x] = v;
            }
        }
        SDL_UpdateTexture(p.texture, nullptr, convert_.data(), w * 4);
        opaqueBand(out, w, h, p.bandTop, p.bandBottom);
        p.opaque = p.bandTop == 0 && p.bandBottom == h;
        p.generation = key.texture->getGeneration();
    }
    return &p;
}

void SdlRenderer::copyBanded(SDL_Texture* tex, int w, int h, bool opaque, int bandTop,
                             int bandBottom, const SDL_FRect& dst)
{
    const SDL_Rect src{0, 0, w, h};
    if (opaque)
    {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer_, tex, &src, &dst);
        return;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (dst.x >= 0.0f && dst.y >= 0.0f && bandBottom - bandTop >= kMinBandRows)
    {
        copyRows(tex, src, dst, 0, bandTop);
        copyRows(tex, src, dst, bandBottom, h);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        copyRows(tex, src, dst, bandTop, bandBottom);
        return;
    }
    SDL_RenderCopyF(renderer_, tex, &src, &dst);
}

void SdlRenderer::freeStaleModulated()
{
    for (auto it = prepared_.begin(); it != prepared_.end();)
    {
        const std::size_t idle = frames_ - it->second.lastFrame;
        if ((it->second.texture && idle > kModulatedIdleFrames) ||
            (!it->second.texture && idle > 1))
        {
            if (it->second.texture)
            {
                SDL_DestroyTexture(it->second.texture);
                preparedPixels_ -= it->second.pixels;
            }
            it = prepared_.erase(it);
        }
        else
        {
            ++it;
        }
    }
    for (auto it = modulated_.begin(); it != modulated_.end();)
    {
        const std::size_t idle = frames_ - it->second.lastFrame;
        if ((it->second.texture && idle > kModulatedIdleFrames) ||
            (!it->second.texture && idle > 1))
        {
            if (it->second.texture)
            {
                SDL_DestroyTexture(it->second.texture);
                modulatedPixels_ -= it->second.pixels;
            }
            it = modulated_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void SdlRenderer::copyRows(SDL_Texture* tex, const SDL_Rect& src, const SDL_FRect& dst, int top,
                           int bottom)
{
    if (bottom <= top)
        return;
    const SDL_Rect s{src.x, top, src.w, bottom - top};
    const SDL_FRect d{dst.x, dst.y + static_cast<float>(top - src.y), dst.w,
                      static_cast<float>(bottom - top)};
    SDL_RenderCopyF(renderer_, tex, &s, &d);
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                           const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                           uint8 opacity, bool flipX, bool flipY, bool additive)
{
    if (!texture || opacity == 0 || quadSize.width == 0.0f || quadSize.height == 0.0f)
        return;
    Uploaded* up = upload(texture);
    if (!up)
        return;
    SDL_Texture* tex = up->texture;
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Node-space corners (y up): bottom-left, bottom-right, top-right, top-left.
    const AffineTransform m = frameXf_.concat(toWorld);
    const Vec2 corners[4] = {m.apply(Vec2(0, 0)), m.apply(Vec2(quadSize.width, 0)),
                             m.apply(Vec2(quadSize.width, quadSize.height)),
                             m.apply(Vec2(0, quadSize.height))};
    // Texture rows run top to bottom, so the quad's bottom edge takes the rect's last row.
    float u0 = texRectPixels.getMinX() / tw;
    float u1 = texRectPixels.getMaxX() / tw;
    float vTop = texRectPixels.getMinY() / th;
    float vBottom = texRectPixels.getMaxY() / th;
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(vTop, vBottom);
    const SDL_Color col{tint.r, tint.g, tint.b, opacity};
    if (m.b == 0.0f && m.c == 0.0f)
    {
        // Axis-aligned (nearly every sprite and label): a plain copy, which the
        // software renderer blits far faster than it rasterises triangles. A
        // negative scale is a flip.
        bool fx = flipX != (m.a < 0.0f);
        bool fy = flipY != (m.d > 0.0f);  // output rows run downwards
        const float x0 = std::min(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y);
        const SDL_FRect dst{x0, y0, std::fabs(corners[2].x - corners[0].x),
                            std::fabs(corners[2].y - corners[0].y)};
        const SDL_Rect src{static_cast<int>(std::lround(texRectPixels.getMinX())),
                           static_cast<int>(std::lround(texRectPixels.getMinY())),
                           static_cast<int>(std::lround(texRectPixels.size.width)),
                           static_cast<int>(std::lround(texRectPixels.size.height))};
        const int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
        const bool modulate = opacity != 255 || tint.r != 255 || tint.g != 255 || tint.b != 255;
        const int dstW = static_cast<int>(std::lround(dst.w));
        const int dstH = static_cast<int>(std::lround(dst.h));
        if (!additive && (dstW != src.w || dstH != src.h || flip != 0) && dstW > 0 && dstH > 0 &&
            dstW <= kPreparedMaxSide && dstH <= kPreparedMaxSide && src.w > 0 && src.h > 0 &&
            src.x >= 0 && src.y >= 0 && src.x + src.w <= texture->getPixelsWide() &&
            src.y + src.h <= texture->getPixelsHigh())
        {
            const PrepKey key{texture,
                              src.x,
                              src.y,
                              src.w,
                              src.h,
                              dstW,
                              dstH,
                              static_cast<uint32_t>(opacity) << 24 |
                                  static_cast<uint32_t>(tint.r) << 16 |
                                  static_cast<uint32_t>(tint.g) << 8 | tint.b,
                              flip};
            if (const Prepared* p = prepared(key))
            {
                const SDL_FRect whole{std::floor(dst.x + 0.5f * (dst.w - static_cast<float>(dstW))),
                                      std::floor(dst.y + 0.5f * (dst.h - static_cast<float>(dstH))),
                                      static_cast<float>(dstW), static_cast<float>(dstH)};
                copyBanded(p->texture, dstW, dstH, p->opaque, p->bandTop, p->bandBottom, whole);
                ++drawCalls_;
                return;
            }
        }
        SDL_Texture* pre = modulate ? modulated(texture, opacity, tint) : nullptr;
        SDL_Texture* drawn = pre ? pre : tex;
        const bool plain = up->opaque && opacity == 255 && !additive;
        SDL_SetTextureBlendMode(drawn, additive
                                           ? SDL_BLENDMODE_ADD
                                           : (plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND));
        if (!pre)
        {
            SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(tex, opacity);
        }
        // Drawn 1:1 at whole pixels (SDL truncates the destination to them, and
        // for positive coordinates so do the pieces): the opaque band goes in
        // without blending, pixel for pixel what one blended copy would give.
        const int bandTop = std::max(src.y, up->bandTop);
        const int bandBottom = std::min(src.y + src.h, up->bandBottom);
        const bool split = !plain && opacity == 255 && !additive && flip == 0 && dst.x >= 0.0f &&
                           dst.y >= 0.0f && static_cast<int>(dst.w) == src.w &&
                           static_cast<int>(dst.h) == src.h && bandBottom - bandTop >= kMinBandRows;
        if (split)
        {
            const SDL_FRect whole{std::floor(dst.x), std::floor(dst.y), dst.w, dst.h};
            copyRows(drawn, src, whole, src.y, bandTop);
            copyRows(drawn, src, whole, bandBottom, src.y + src.h);
            SDL_SetTextureBlendMode(drawn, SDL_BLENDMODE_NONE);
            copyRows(drawn, src, whole, bandTop, bandBottom);
        }
        else if (flip == 0)
            SDL_RenderCopyF(renderer_, drawn, &src, &dst);
        else
            SDL_RenderCopyExF(renderer_, drawn, &src, &dst, 0.0, nullptr,
                              static_cast<SDL_RendererFlip>(flip));
        if (!pre)
        {
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        }
        ++drawCalls_;
        return;
    }
    SDL_Vertex v[4];
    const float uv[4][2] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
    for (int i = 0; i < 4; ++i)
    {
        v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
        v[i].color = col;
        v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    SDL_SetTextureBlendMode(tex, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    if (std::fabs(m.a) < 1e-6f && std::fabs(m.d) < 1e-6f)
    {
        // A quarter turn. SDL's software renderer copies axis-aligned quads as plain
        // rectangles and then loses the quarter turn of the picture, so these go in
        // as two separate triangles, which it rasterises as such.
        SDL_RenderGeometry(renderer_, tex, v, 3, nullptr, 0);
        const SDL_Vertex second[3] = {v[0], v[2], v[3]};
        SDL_RenderGeometry(renderer_, tex, second, 3, nullptr, 0);
    }
    else
    {
        SDL_RenderGeometry(renderer_, tex, v, 4, kQuadIndices, 6);
    }
    ++drawCalls_;
}

void SdlRenderer::drawRect(const AffineTransform& toWorld, const Size& size, Rgba color)
{
    if (color.a == 0 || size.width == 0.0f || size.height == 0.0f)
        return;
    const AffineTransform m = frameXf_.concat(toWorld);
    const Vec2 corners[4] = {m.apply(Vec2(0, 0)), m.apply(Vec2(size.width, 0)),
                             m.apply(Vec2(size.width, size.height)), m.apply(Vec2(0, size.height))};
    const SDL_Color col{color.r, color.g, color.b, color.a};
    // Axis-aligned rectangles (nearly all of them) take the plain fill.
    const bool aligned = m.b == 0.0f && m.c == 0.0f;
    if (aligned)
    {
        const float x0 = std::min(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y);
        SDL_FRect r{x0, y0, std::fabs(corners[2].x - corners[0].x),
                    std::fabs(corners[2].y - corners[0].y)};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &r);
    }
    else
    {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
        {
            v[i].position = SDL_FPoint{corners[i].x, corners[i].y};
            v[i].color = col;
            v[i].tex_coord = SDL_FPoint{0, 0};
        }
        SDL_RenderGeometry(renderer_, nullptr, v, 4, kQuadIndices, 6);
    }
    ++drawCalls_;
}

void SdlRenderer::pushClip(const Rect& designRect)
{
    const Vec2 a = frameXf_.apply(designRect.origin);
    const Vec2 b = frameXf_.apply(Vec2(designRect.getMaxX(), designRect.getMaxY()));
    Rect r(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    if (!clips_.empty())
        r = intersect(r, clips_.back());
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip()
{
    // The design area's clip (the first one, when there are borders) stays to the
    // end of the frame.
    if (clips_.size() > baseClips_)
        clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip()
{
    if (clips_.empty())
    {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clips_.back();
    SDL_Rect c{static_cast<int>(std::floor(r.getMinX())), static_cast<int>(std::floor(r.getMinY())),
               static_cast<int>(std::ceil(r.getMaxX()) - std::floor(r.getMinX())),
               static_cast<int>(std::ceil(r.getMaxY()) - std::floor(r.getMinY()))};
    if (c.w <= 0 || c.h <= 0)
    {
        // An empty clip: SDL treats a zero rect as "no clip", so clip to one pixel off-screen.
        c = SDL_Rect{-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(renderer_, &c);
}

void SdlRenderer::endFrame()
{
    SDL_RenderSetClipRect(renderer_, nullptr);
    clips_.clear();
    baseClips_ = 0;
    if (present_)
        SDL_RenderPresent(renderer_);
    ++frames_;
    if (!modulated_.empty() || !prepared_.empty())
        freeStaleModulated();
}

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba) const
{
    rgba.assign(static_cast<std::size_t>(outW_) * static_cast<std::size_t>(outH_) * 4u, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), outW_ * 4) !=
        0)
    {
        log("sdl: cannot read the frame (%s)", SDL_GetError());
        rgba.clear();
        return false;
    }
    return true;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const
{
    std::vector<uint8_t> rgba;
    if (!readPixels(rgba))
        return false;
    // The frame has no transparency: store it opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!Image::encodePng(path, rgba.data(), outW_, outH_))
    {
        log("sdl: cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}
}  // namespace engine
