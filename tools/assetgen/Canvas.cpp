/*
 * Draws antialiased shapes into an 8-bit RGBA buffer and writes it out as a PNG. A shape is a
 * function giving the signed distance to its edge in pixels, negative inside. Filling and stroking
 * sample it at pixel centres, turn the distance into a coverage from 0 to 1 and composite the
 * colour through one shared blend step. Colour is kept unmultiplied by alpha throughout, which the
 * blending, fading and saving steps rely on.
 */
#include "Canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "OutputFile.h"

namespace assetgen {
namespace {
uint8_t clamp8(float v)
{
    // Clamping before the narrowing cast matters: 300 becomes 255 here, where the cast alone would
    // wrap it to 44.
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
}  // namespace

Rgba mix(Rgba a, Rgba b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return {clamp8(a.r + (b.r - a.r) * t), clamp8(a.g + (b.g - a.g) * t),
            clamp8(a.b + (b.b - a.b) * t), clamp8(a.a + (b.a - a.a) * t)};
}

Rgba shade(Rgba c, float amount)
{
    // The target takes c's own alpha, so mixing moves only the colour: amount -0.5 turns a channel
    // of 200 into 100.
    Rgba target = amount >= 0 ? Rgba{255, 255, 255, c.a} : Rgba{0, 0, 0, c.a};
    return mix(c, target, std::fabs(amount));
}

float luminance(Rgba c)
{
    return (0.299f * c.r + 0.587f * c.g + 0.114f * c.b) / 255.0f;
}

Sdf roundedRect(float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f, hy = (y1 - y0) * 0.5f;
    // A radius over half the shorter side is cut to it, so a 40x10 box asked for 20 gets 5 and
    // round ends. The corners must come in order, or the upper bound goes negative.
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - (hx - radius);
        float qy = std::fabs(y - cy) - (hy - radius);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // The root measures outside the box shrunk by the radius, the min term the depth inside
        // it. At the centre of a 10x10 box with radius 2 this is 0 - 3 - 2 = -5, the distance to a
        // side.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf ellipse(float cx, float cy, float rx, float ry)
{
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    return [=](float x, float y) {
        // First-order distance estimate: f / |grad f|, exact enough for edges.
        float dx = (x - cx) / rx, dy = (y - cy) / ry;
        float f = dx * dx + dy * dy - 1.0f;
        float gx = 2.0f * dx / rx, gy = 2.0f * dy / ry;
        float g = std::sqrt(gx * gx + gy * gy);
        // The gradient vanishes at the centre, so the depth is given directly instead of dividing
        // by zero.
        if (g < 1e-6f)
            return -std::min(rx, ry);
        return f / g;
    };
}

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0)
{
}

Rgba Canvas::get(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {0, 0, 0, 0};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, Rgba c, float coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f)
        return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    // Source-over on unmultiplied colour, hence the division by the resulting alpha. Opaque red at
    // coverage 0.5 over an empty pixel stays 255 red with alpha 128, so soft edges do not darken.
    float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    float da = p[3] / 255.0f;
    float oa = sa + da * (1.0f - sa);
    if (oa <= 0.0f)
        return;
    auto channel = [&](uint8_t s, uint8_t d) {
        return clamp8((s * sa + d * da * (1.0f - sa)) / oa);
    };
    p[0] = channel(c.r, p[0]);
    p[1] = channel(c.g, p[1]);
    p[2] = channel(c.b, p[2]);
    p[3] = clamp8(oa * 255.0f);
}

void Canvas::fill(const Sdf& shape, const Paint& paint)
{
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            float d = shape(x + 0.5f, y + 0.5f);
            // An edge through the pixel centre (d = 0) gives half coverage; half a pixel further
            // in gives full, half a pixel out none.
            float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f)
                blend(x, y, paint(x, y), coverage);
        }
    }
}

void Canvas::fill(const Sdf& shape, Rgba colour)
{
    fill(shape, [colour](int, int) { return colour; });
}

void Canvas::stroke(const Sdf& shape, float width, Rgba colour, bool soft)
{
    if (width <= 0.0f)
        return;
    for (int y = 0; y < height_; ++y)
    {
        for (int x = 0; x < width_; ++x)
        {
            float d = shape(x + 0.5f, y + 0.5f);
            float outer = std::clamp(0.5f - d, 0.0f, 1.0f);          // inside the edge
            // The band lies wholly inside the edge. With width 3, d = -1 is fully covered, d = -3
            // half and d = -4 not at all.
            float inner = std::clamp(d + width + 0.5f, 0.0f, 1.0f);  // within the band
            float coverage = std::min(outer, inner);
            // Soft strokes fade inwards: with width 4, d = -1 keeps 0.75 of its coverage.
            if (soft && coverage > 0.0f)
                coverage *= std::clamp(1.0f + d / width, 0.0f, 1.0f);
            if (coverage > 0.0f)
                blend(x, y, colour, coverage);
        }
    }
}

void Canvas::scaleAlpha(float factor)
{
    factor = std::clamp(factor, 0.0f, 1.0f);
    for (size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = clamp8(pixels_[i] * factor);
}

void Canvas::blit(const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.height_; ++sy)
    {
        int dy = y + sy;
        if (dy < 0 || dy >= height_)
            continue;
        for (int sx = 0; sx < src.width_; ++sx)
        {
            int dx = x + sx;
            if (dx < 0 || dx >= width_)
                continue;
            const uint8_t* s = &src.pixels_[(static_cast<size_t>(sy) * src.width_ + sx) * 4];
            uint8_t* d = &pixels_[(static_cast<size_t>(dy) * width_ + dx) * 4];
            // All four bytes are replaced without blending, so transparent source pixels erase
            // what was here.
            std::copy(s, s + 4, d);
        }
    }
}

bool Canvas::writePng(const std::string& path, std::string& error) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string tmp = prepareTempFile(path);
    FILE* file = std::fopen(tmp.c_str(), "wb");
    if (!file)
    {
        error = "cannot write " + tmp;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info)
    {
        png_destroy_write_struct(&png, nullptr);
        std::fclose(file);
        error = "libpng could not start";
        return false;
    }
    // With no error handler given, libpng reports failures by jumping back here, a canvas of zero
    // width or height included. Keep objects with destructors out of the steps below, since the
    // jump would skip them.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        fs::remove(tmp, ec);
        error = "libpng failed writing " + path;
        return false;
    }
    png_init_io(png, file);
    // Fast compression: the files are small and the generator runs at every build.
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y)
        png_write_row(png, const_cast<png_bytep>(&pixels_[static_cast<size_t>(y) * width_ * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only now; the temporary
    // file is committed only after this succeeds.
    if (std::fclose(file) != 0)
    {
        fs::remove(tmp, ec);
        error = "cannot finish " + tmp;
        return false;
    }
    return commitTempFile(tmp, path, error);
}
}  // namespace assetgen
