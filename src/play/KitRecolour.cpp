/*
 * Recolours pixels from the reference kit to a side's kit. ChangeColorTo walks the pixels and
 * sends each colour it has not remembered through hue, saturation and value, where only hues near
 * the two reference hues are rescaled, and back to bytes. The remaining functions register that
 * routine with the sprite-frame cache or pass it a kit, cutting the kit's numbers to whole ones.
 */
#include "play/KitRecolour.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

namespace {
constexpr float kJerseyHue = 193.0f, kJerseySat = 184.0f, kJerseyVal = 168.0f;
constexpr float kStripeHue = 112.0f, kStripeSat = 195.0f, kStripeVal = 139.0f;
// Half the width of each hue window, ends included: the jersey takes hues 173 to 213 and the
// stripes 92 to 132, so the two windows do not overlap.
constexpr float kWindow = 20.0f;

// The second test is negated so that a NaN, which fails every comparison, comes out as hi instead
// of passing through.
float clampTo(float value, float lo, float hi)
{
    if (value < lo)
        return lo;
    if (!(value < hi))
        return hi;
    return value;
}
}  // namespace

void Convert2HSV(float r, float g, float b, float& h, float& s, float& v)
{
    float mn = std::fmin(r, std::fmin(g, b));
    float mx = std::fmax(r, std::fmax(g, b));
    v = mx;
    float delta = mx - mn;
    // Black must leave before the division by mx below.
    if (mx == 0.0f)
    {
        s = 0.0f;
        h = -1.0f;
        return;
    }
    s = delta / mx;
    if (delta == 0.0f)
    {
        // Grey: no hue; it matches neither window and comes back unchanged.
        h = -1.0f;
        return;
    }
    // Each of the six hue sectors spans 40, giving 0 to 240. Red 1, green 0, blue 0.5 gives -0.5,
    // then -20, and the wrap below makes it 220. Comparing floats with == works because mx is a
    // copy of one of the three.
    if (r == mx)
        h = (g - b) / delta;
    else if (g == mx)
        h = 2.0f + (b - r) / delta;
    else
        h = 4.0f + (r - g) / delta;
    h *= 40.0f;
    if (h < 0.0f)
        h += 240.0f;
}

void Convert2RGB(float h, float s, float v, float& r, float& g, float& b)
{
    if (s == 0.0f)
    {
        r = g = b = v;
        return;
    }
    // The whole part picks the sector and the fraction the place within it. Hue 220 with full
    // saturation and value gives 5.5, so the default case returns red 1, green 0, blue 0.5, the
    // colour that Convert2HSV turns into 220.
    float hh = h / 40.0f;
    int i = static_cast<int>(std::floor(hh));
    float f = hh - static_cast<float>(i);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
        case 0:
            r = v, g = t, b = p;
            break;
        case 1:
            r = q, g = v, b = p;
            break;
        case 2:
            r = p, g = v, b = t;
            break;
        case 3:
            r = p, g = q, b = v;
            break;
        case 4:
            r = t, g = p, b = v;
            break;
        default:
            r = v, g = p, b = q;
            break;
    }
}

namespace {
// The new colour of one pixel's red, green and blue.
void recolourPixel(unsigned char* px, int jersey1, int jersey2, int jersey3, int stripe1,
                   int stripe2, int stripe3)
{
    float r = px[0] / 255.0f, g = px[1] / 255.0f, b = px[2] / 255.0f;
    float h, s, v;
    Convert2HSV(r, g, b, h, s, v);
    if (h >= kJerseyHue - kWindow && h <= kJerseyHue + kWindow)
    {
        // Scaling by the ratio to the reference keeps the shading of the art: a pixel half as
        // bright as the reference comes out half as bright as the target.
        h = jersey1 * (h / kJerseyHue);
        s = jersey2 * (s / kJerseySat);
        v = jersey3 * (v / kJerseyVal);
    }
    if (h >= kStripeHue - kWindow && h <= kStripeHue + kWindow)
    {
        h = stripe1 * (h / kStripeHue);
        s = stripe2 * (s / kStripeSat);
        v = stripe3 * (v / kStripeVal);
    }
    h = clampTo(h, 0.0f, 360.0f);
    s = clampTo(s, 0.0f, 1.0f);
    v = clampTo(v, 0.0f, 1.0f);
    Convert2RGB(h, s, v, r, g, b);
    px[0] = static_cast<unsigned char>(r * 255.0f);
    px[1] = static_cast<unsigned char>(g * 255.0f);
    px[2] = static_cast<unsigned char>(b * 255.0f);
}
}  // namespace

void ChangeColorTo(unsigned char* pixels, int count, int jersey1, int jersey2, int jersey3,
                   int stripe1, int stripe2, int stripe3)
{
    if (!pixels || count <= 0)
        return;
    // The art has few colours: each pixel's new colour depends on its own colour
    // alone, so the colours met are remembered (a small table by a hash of the
    // colour) instead of being worked out again for every pixel.
    constexpr std::uint32_t kSlots = 1024;
    // A packed colour uses only the low 24 bits, so this value can never equal a real one.
    constexpr std::uint32_t kEmpty = 0xffffffffu;
    std::vector<std::uint32_t> from(kSlots, kEmpty), to(kSlots, 0);
    for (int i = 0; i < count; ++i)
    {
        unsigned char* px = pixels + 4 * i;
        const std::uint32_t rgb = px[0] | (px[1] << 8) | (static_cast<std::uint32_t>(px[2]) << 16);
        // Shifting by 22 leaves the top 10 bits, 0 to 1023, so the shift and kSlots must change
        // together. Two colours sharing a slot just overwrite each other, and the full comparison
        // below stops a wrong reuse.
        const std::uint32_t slot = (rgb * 2654435761u) >> 22;
        if (from[slot] == rgb)
        {
            px[0] = static_cast<unsigned char>(to[slot]);
            px[1] = static_cast<unsigned char>(to[slot] >> 8);
            px[2] = static_cast<unsigned char>(to[slot] >> 16);
            continue;
        }
        recolourPixel(px, jersey1, jersey2, jersey3, stripe1, stripe2, stripe3);
        // The colour is stored as read before the change, since px now holds the new one. The
        // table lives for one call only, because its results hold for one kit.
        from[slot] = rgb;
        to[slot] = px[0] | (px[1] << 8) | (static_cast<std::uint32_t>(px[2]) << 16);
    }
}

void installKitRecolouring()
{
    // A routine that is already registered stays in place, so repeated calls change nothing.
    if (!engine::SpriteFrameCache::getColorChangeRoutine())
        engine::SpriteFrameCache::setColorChangeRoutine(&ChangeColorTo);
}

void useKitForNextSheets(const KitColor& jersey, const KitColor& stripe)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->SetColorChangeValue(true);
    cache->SetJerseyandStiprColor(static_cast<int>(jersey.x), static_cast<int>(jersey.y),
                                  static_cast<int>(jersey.z), static_cast<int>(stripe.x),
                                  static_cast<int>(stripe.y), static_cast<int>(stripe.z));
}

void recolourToKit(engine::Texture2D* texture, const KitColor& jersey, const KitColor& stripe,
                   const std::string& file)
{
    texture->doColorChange(static_cast<int>(jersey.x), static_cast<int>(jersey.y),
                           static_cast<int>(jersey.z), static_cast<int>(stripe.x),
                           static_cast<int>(stripe.y), static_cast<int>(stripe.z), file);
}
