/*
 * Measures an SVG and draws it into a Canvas through librsvg and Cairo. Both entry points parse
 * the file afresh with openSvg and take its size from intrinsicSize, so they accept and refuse the
 * same documents. renderSvg uses that size only as a check: the picture is stretched to the
 * caller's w x h. On failure each function fills the error text and returns false.
 */
#include "Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace assetgen {
namespace {
// Drops the one reference openSvg takes, so early returns need no clean-up for the handle.
struct HandleDeleter
{
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using Handle = std::unique_ptr<RsvgHandle, HandleDeleter>;

Handle openSvg(const std::string& file, std::string& error)
{
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &err);
    if (!h)
    {
        error = "cannot read the SVG " + file + (err ? std::string(" (") + err->message + ")" : "");
        if (err)
            g_error_free(err);
        return nullptr;
    }
    // Fixes how physical units become pixels: at 96 dpi a width of 1in measures 96 pixels.
    rsvg_handle_set_dpi(h, 96.0);
    return Handle(h);
}

// Prefers the document's own pixel size and falls back to the viewBox, whose units are then taken
// as pixels. A zero or negative side counts as no size.
bool intrinsicSize(RsvgHandle* h, double& w, double& ht)
{
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &ht) && w > 0 && ht > 0)
        return true;
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(h, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (!hasViewBox || viewBox.width <= 0 || viewBox.height <= 0)
        return false;
    w = viewBox.width;
    ht = viewBox.height;
    return true;
}
}  // namespace

bool svgSize(const std::string& file, double& width, double& height, std::string& error)
{
    Handle h = openSvg(file, error);
    if (!h)
        return false;
    if (!intrinsicSize(h.get(), width, height))
    {
        error = file + ": the SVG has neither a size nor a viewBox";
        return false;
    }
    return true;
}

bool renderSvg(const std::string& file, int w, int h, Canvas& out, std::string& error)
{
    Handle handle = openSvg(file, error);
    if (!handle)
        return false;
    double iw = 0, ih = 0;
    if (!intrinsicSize(handle.get(), iw, ih))
    {
        error = file + ": the SVG has neither a size nor a viewBox";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* err = nullptr;
    bool ok = rsvg_handle_render_document(handle.get(), cr, &viewport, &err);
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    if (!ok)
    {
        error = "cannot draw the SVG " + file + (err ? std::string(" (") + err->message + ")" : "");
        if (err)
            g_error_free(err);
        cairo_surface_destroy(surface);
        return false;
    }
    // Cairo keeps premultiplied native-endian ARGB; the canvas holds straight RGBA.
    out = Canvas(w, h);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Rows may be padded, so they are stepped by stride and not by w * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t>& px = out.pixels();
    for (int y = 0; y < h; ++y)
    {
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x)
        {
            uint32_t v = row[x];
            unsigned a = v >> 24;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (a == 0)
            {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            // Undoes the premultiplication, rounding to nearest: c = 64 at a = 128 gives (16320 +
            // 64) / 128 = 128. Alpha 0 is handled above, as it would divide by zero.
            auto un = [a](unsigned c) {
                return static_cast<uint8_t>(std::min(255u, (c * 255u + a / 2) / a));
            };
            p[0] = un((v >> 16) & 0xff);
            p[1] = un((v >> 8) & 0xff);
            p[2] = un(v & 0xff);
            p[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return true;
}
}  // namespace assetgen
