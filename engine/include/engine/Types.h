/*
 * Supplies the arithmetic that placement, hit testing and drawing share, as small structs that own
 * no memory and can be copied freely. Vec2 and Size combine into Rect, and AffineTransform carries
 * points from one coordinate space to another. Colours exist in byte and float form: widening
 * conversions sit in this header, while narrowing ones must be asked for explicitly. The named
 * constants and a few larger functions are only declared here and need one definition in a source
 * file.
 */
#pragma once
// Basic value types of the engine: points, sizes, rectangles, colours and the 2-D
// affine transform used for drawing. Coordinates are in design points with the
// origin at the bottom left and y going up.
#include <cmath>
#include <cstdint>

namespace engine {
using uint8 = std::uint8_t;
using uint32 = std::uint32_t;

// Serves both as a position and as a displacement; the type does not tell them apart, so the
// caller must know which one it holds.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor must not be zero: there is no check, and float division would put infinities or
    // NaN into the coordinates.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares the floats exactly, with no tolerance. Two positions reached by different
    // arithmetic can differ in the last bit and count as unequal.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Saves the square root when only comparing distances: for (3, 4) it gives 25, to be compared
    // with a squared radius.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float getLength() const { return length(); }
    float getDistance(const Vec2& o) const { return distance(o); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // Gives a vector of length 1 in the same direction, so (3, 4) becomes (0.6, 0.8). The zero
    // vector has no direction and comes back as zero instead of dividing by zero.
    Vec2 getNormalized() const
    {
        float l = length();
        return l > 0.0f ? Vec2(x / l, y / l) : Vec2();
    }
    bool equals(const Vec2& o) const { return *this == o; }

    // Declared without a value because Vec2 is still incomplete inside its own body.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

// Lets the factor stand on the left; the member operator only covers vector * factor.
inline constexpr Vec2 operator*(float s, const Vec2& v)
{
    return {v.x * s, v.y * s};
}

// Kept apart from Vec2 with no conversion between them, so a size cannot be passed as a position
// by mistake. Negative values are not rejected, and subtraction can produce them.
struct Size
{
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const
    {
        return width == o.width && height == o.height;
    }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o) const { return *this == o; }

    static const Size ZERO;
};

// The origin is the corner with the smallest x and y as long as the size is not negative. Rect(10,
// 20, 100, 50) spans x 10 to 110 and y 20 to 70, with its middle at (60, 45).
struct Rect
{
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }

    // Edges included.
    bool containsPoint(const Vec2& p) const
    {
        // A point on the border between two adjoining rectangles is thus inside both. With a
        // negative width or height no point is inside.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on either axis and negates the result. The comparisons are strict, so
    // rectangles that merely touch do intersect: x ranges 0 to 10 and 10 to 20 count as
    // overlapping.
    bool intersectsRect(const Rect& r) const
    {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    bool equals(const Rect& r) const { return origin == r.origin && size == r.size; }
    bool operator==(const Rect& r) const { return equals(r); }
    bool operator!=(const Rect& r) const { return !equals(r); }

    static const Rect ZERO;
};

// Declared ahead because Rgb has constructors taking references to both.
struct Rgba;
struct RgbaF;

struct Rgb
{
    uint8 r = 255;
    uint8 g = 255;
    uint8 b = 255;

    constexpr Rgb() = default;
    constexpr Rgb(uint8 ar, uint8 ag, uint8 ab) : r(ar), g(ag), b(ab) {}
    // Explicit because the alpha is dropped.
    explicit Rgb(const Rgba& c);
    explicit Rgb(const RgbaF& c);
    constexpr bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Rgb& o) const { return !(*this == o); }

    static const Rgb WHITE;
    static const Rgb YELLOW;
    static const Rgb GREEN;
    static const Rgb BLUE;
    static const Rgb RED;
    static const Rgb MAGENTA;
    static const Rgb BLACK;
    static const Rgb ORANGE;
    static const Rgb GRAY;
};

struct Rgba
{
    uint8 r = 255;
    uint8 g = 255;
    uint8 b = 255;
    uint8 a = 255;

    constexpr Rgba() = default;
    constexpr Rgba(uint8 ar, uint8 ag, uint8 ab, uint8 aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Implicit on purpose of use: an Rgb can be passed where an Rgba is expected and becomes
    // opaque, since nothing is lost in this direction.
    constexpr Rgba(const Rgb& c, uint8 aa = 255) : r(c.r), g(c.g), b(c.b), a(aa) {}
    explicit Rgba(const RgbaF& c);
    constexpr bool operator==(const Rgba& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const Rgba& o) const { return !(*this == o); }

    static const Rgba WHITE;
    static const Rgba YELLOW;
    static const Rgba GREEN;
    static const Rgba BLUE;
    static const Rgba RED;
    static const Rgba MAGENTA;
    static const Rgba BLACK;
    static const Rgba ORANGE;
    static const Rgba GRAY;
};

// Channels run from 0 to 1 for the byte range 0 to 255. Nothing clamps them, so values outside
// that range are kept.
struct RgbaF
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr RgbaF() = default;
    constexpr RgbaF(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Byte 51 becomes 0.2. The alpha is already a float here and is not divided by 255.
    explicit RgbaF(const Rgb& c, float aa = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(aa)
    {
    }
    explicit RgbaF(const Rgba& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f)
    {
    }
    constexpr bool operator==(const RgbaF& o) const
    {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }

    static const RgbaF WHITE;
    static const RgbaF YELLOW;
    static const RgbaF GREEN;
    static const RgbaF BLUE;
    static const RgbaF RED;
    static const RgbaF MAGENTA;
    static const RgbaF BLACK;
    static const RgbaF ORANGE;
    static const RgbaF GRAY;
};

// A 2-D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct AffineTransform
{
    // The defaults form the identity, so a fresh transform leaves points where they are.
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (*this) after (inner): first inner, then this. Inline: the scene visit and the
    // bones call it for every node of every frame.
    AffineTransform concat(const AffineTransform& in) const
    {
        // Order matters. With a scale by 2 as this and a move by (5, 0) as the inner one, tx is 2
        // * 5 = 10; swapped, tx is 5.
        AffineTransform r;
        r.a = a * in.a + c * in.b;
        r.b = b * in.a + d * in.b;
        r.c = a * in.c + c * in.d;
        r.d = b * in.c + d * in.d;
        r.tx = a * in.tx + c * in.ty + tx;
        r.ty = b * in.tx + d * in.ty + ty;
        return r;
    }
    AffineTransform inverse() const;
    // The factor by which areas grow. Zero means the plane collapses to a line or point and cannot
    // be undone; a negative value means mirroring.
    float determinant() const { return a * d - b * c; }

    static AffineTransform translation(float x, float y);
    static AffineTransform scale(float sx, float sy);
    static const AffineTransform IDENTITY;
};

// Bounding rectangle of `r` transformed by `t`.
Rect rectApplyTransform(const Rect& r, const AffineTransform& t);

// Expects lo <= hi. A NaN fails both comparisons and is returned unchanged.
inline float clampf(float v, float lo, float hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}
}  // namespace engine
