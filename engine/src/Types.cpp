/*
 * Defines the shared constants for points, sizes, rectangles and colours, together with colour
 * narrowing, rectangle union and affine transforms. A transform maps x' = a*x + c*y + tx and y' =
 * b*x + d*y + ty. The factories start from the identity and change only the fields they need.
 */
#include "engine/Types.h"

#include <algorithm>

namespace engine {
const Vec2 Vec2::ZERO{0.0f, 0.0f};
// Anchors are fractions of a node's size with y pointing up, so the top edge is 1 and the bottom
// edge 0.
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
const Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
const Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
const Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
const Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};
const Size Size::ZERO{0.0f, 0.0f};
const Rect Rect::ZERO{0.0f, 0.0f, 0.0f, 0.0f};

const Rgb Rgb::WHITE{255, 255, 255};
const Rgb Rgb::YELLOW{255, 255, 0};
const Rgb Rgb::GREEN{0, 255, 0};
const Rgb Rgb::BLUE{0, 0, 255};
const Rgb Rgb::RED{255, 0, 0};
const Rgb Rgb::MAGENTA{255, 0, 255};
const Rgb Rgb::BLACK{0, 0, 0};
const Rgb Rgb::ORANGE{255, 127, 0};
const Rgb Rgb::GRAY{166, 166, 166};

const Rgba Rgba::WHITE{255, 255, 255, 255};
const Rgba Rgba::YELLOW{255, 255, 0, 255};
const Rgba Rgba::GREEN{0, 255, 0, 255};
const Rgba Rgba::BLUE{0, 0, 255, 255};
const Rgba Rgba::RED{255, 0, 0, 255};
const Rgba Rgba::MAGENTA{255, 0, 255, 255};
const Rgba Rgba::BLACK{0, 0, 0, 255};
const Rgba Rgba::ORANGE{255, 127, 0, 255};
const Rgba Rgba::GRAY{166, 166, 166, 255};

const RgbaF RgbaF::WHITE{1, 1, 1, 1};
const RgbaF RgbaF::YELLOW{1, 1, 0, 1};
const RgbaF RgbaF::GREEN{0, 1, 0, 1};
const RgbaF RgbaF::BLUE{0, 0, 1, 1};
const RgbaF RgbaF::RED{1, 0, 0, 1};
const RgbaF RgbaF::MAGENTA{1, 0, 1, 1};
const RgbaF RgbaF::BLACK{0, 0, 0, 1};
const RgbaF RgbaF::ORANGE{1, 0.5f, 0, 1};
const RgbaF RgbaF::GRAY{0.65f, 0.65f, 0.65f, 1};

const AffineTransform AffineTransform::IDENTITY{};

namespace {
uint8 toByte(float f)
{
    // Clamping comes first because casting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.65 gives 166.25 and so 166, while 1.0 gives 255.5, which still
    // truncates to 255.
    return static_cast<uint8>(clampf(f, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Rgb::Rgb(const Rgba& c) : r(c.r), g(c.g), b(c.b) {}
Rgb::Rgb(const RgbaF& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)) {}
Rgba::Rgba(const RgbaF& c) : r(toByte(c.r)), g(toByte(c.g)), b(toByte(c.b)), a(toByte(c.a)) {}

Rect Rect::unionWithRect(const Rect& o) const
{
    // An empty rectangle still counts by its position: (10, 10, 20, 20) joined with ZERO gives (0,
    // 0, 30, 30).
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const
{
    float det = determinant();
    AffineTransform r;
    if (det == 0.0f)
    {
        // A node scaled to zero: nothing maps back; answer the origin.
        r.a = r.b = r.c = r.d = 0.0f;
        r.tx = r.ty = 0.0f;
        return r;
    }
    // For a scale of 2 with tx = 10, det is 4, so a becomes 0.5 and tx (0 - 2 * 10) / 4 = -5; x =
    // 5 maps to 20, and 20 back to 5.
    float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    r.tx = (c * ty - d * tx) * inv;
    r.ty = (b * tx - a * ty) * inv;
    return r;
}

AffineTransform AffineTransform::translation(float x, float y)
{
    AffineTransform t;
    t.tx = x;
    t.ty = y;
    return t;
}

AffineTransform AffineTransform::scale(float sx, float sy)
{
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

Rect rectApplyTransform(const Rect& r, const AffineTransform& t)
{
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped and
    // boxed: (0, 0, 10, 20) scaled by (-1, 1) becomes (-10, 0, 10, 20).
    Vec2 p[4] = {t.apply({r.getMinX(), r.getMinY()}), t.apply({r.getMaxX(), r.getMinY()}),
                 t.apply({r.getMinX(), r.getMaxY()}), t.apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p)
    {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}
}  // namespace engine
