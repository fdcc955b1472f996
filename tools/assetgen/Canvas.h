#pragma once
// A small RGBA8888 raster with anti-aliased shape fills and PNG output.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {
struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// Mixes two colours: t = 0 gives a, t = 1 gives b (alpha mixed too).
Rgba mix(Rgba a, Rgba b, float t);
// Lighter (amount > 0, towards white) or darker (amount < 0, towards black).
Rgba shade(Rgba c, float amount);
// Relative brightness in 0..1, used to pick a readable label colour.
float luminance(Rgba c);

// Signed distance of a pixel centre to a shape's edge: negative inside.
using Sdf = std::function<float(float x, float y)>;
// Colour of a pixel inside a shape (gradients, patterns).
using Paint = std::function<Rgba(int x, int y)>;

// Shapes, in pixel coordinates with y growing downwards.
Sdf roundedRect(float x0, float y0, float x1, float y1, float radius);
Sdf ellipse(float cx, float cy, float rx, float ry);

class Canvas
{
public:
    Canvas() = default;
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Straight (not premultiplied) RGBA, row by row from the top.
    std::vector<uint8_t>& pixels() { return pixels_; }

    Rgba get(int x, int y) const;
    // Source-over blend of `c`, its alpha scaled by `coverage` (0..1).
    void blend(int x, int y, Rgba c, float coverage);
    // Fills a shape with anti-aliased edges.
    void fill(const Sdf& shape, const Paint& paint);
    void fill(const Sdf& shape, Rgba colour);
    // A band of `width` pixels just inside the shape's edge, fading towards the
    // inside when `soft` is set (used for borders and the selected-button glow).
    void stroke(const Sdf& shape, float width, Rgba colour, bool soft);
    // Multiplies every pixel's alpha by `factor` (0..1).
    void scaleAlpha(float factor);
    // Copies `src` in at (x, y), replacing the pixels (no blending).
    void blit(const Canvas& src, int x, int y);

    // Writes a PNG (8-bit RGBA, no time stamp, so the bytes only depend on the
    // pixels). Writes a temporary file and renames it over the old one.
    bool writePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};
}  // namespace assetgen
