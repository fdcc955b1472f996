#include "SdlRenderer.h"

#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <tuple>
#include <unordered_set>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define CRICKET_WIDE_BLEND 1
#endif

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace engine {
namespace {
// Live renderers, so a texture that dies frees its converted copy (engine thread only).
std::vector<SdlRenderer*>& liveRenderers()
{
    static std::vector<SdlRenderer*> renderers;
    return renderers;
}

void onTextureReleased(Texture2D* texture)
{
    for (SdlRenderer* r : liveRenderers()) r->forgetTexture(texture);
}

// Opaque draws at least this large count as covers (hiding what is under them),
// and a 1:1 picture this large leaves the pending clear to its see-through runs;
// for smaller ones the region work would cost more than it saves.
constexpr int kSplitMinPixels = 128 * 128;

// A frame whose changed boxes add up to this share of the design area is drawn
// whole; a changed region of more pieces than this is drawn as its extents.
constexpr double kMostRedrawnShare = 0.5;
constexpr int kMostRedrawPieces = 96;
// The most time one call of prepare spends converting.
constexpr std::chrono::milliseconds kPrepareSlice(6);
// The most pixels one band of a packed picture's rows holds, as it is drawn
// or made.
constexpr std::size_t kBandPixels = 1u << 16;

inline uint32_t mul255(uint32_t a, uint32_t b)
{
    const uint32_t t = a * b + 128u;
    return (t + (t >> 8)) >> 8;
}

// The four channels of `v` each times k / 255, rounded as mul255 rounds: two
// channels a multiply, each in its own 16 bits (255 * 255 + 128 + 254 fits).
inline uint32_t scale4(uint32_t v, uint32_t k)
{
    uint32_t rb = (v & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((v >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

#if defined(CRICKET_WIDE_BLEND)
// Whether this processor blends eight pixels at a time (AVX2), asked once.
const bool kWideBlend = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// Each 16-bit channel of `v16` times the one of `f16`, / 255 rounded as
// mul255 rounds.
__attribute__((target("avx2"))) inline __m256i timesWide(__m256i v16, __m256i f16)
{
    return _mm256_mulhi_epu16(
        _mm256_add_epi16(_mm256_mullo_epi16(v16, f16), _mm256_set1_epi16(0x80)),
        _mm256_set1_epi16(0x101));
}

// overRow's blend eight pixels at a time, each 128-bit half exactly as its
// four-pixel loop does it: the pixels it leaves are the same. Returns how
// many of the `n` pixels it blended (a multiple of eight).
__attribute__((target("avx2"))) int overRowWide(uint32_t* d, const uint32_t* s, int n, uint32_t op)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi32(0xff);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xff000000u));
    const __m256i k = _mm256_set1_epi16(static_cast<short>(op));
    int i = 0;
    for (; i + 8 <= n; i += 8)
    {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (op != 255)
            sv = _mm256_packus_epi16(timesWide(_mm256_unpacklo_epi8(sv, zero), k),
                                     timesWide(_mm256_unpackhi_epi8(sv, zero), k));
        __m256i keep = _mm256_sub_epi32(full, _mm256_srli_epi32(sv, 24));
        keep = _mm256_or_si256(keep, _mm256_slli_epi32(keep, 16));
        const __m256i dv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i));
        const __m256i kept = _mm256_packus_epi16(
            timesWide(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi32(keep, keep)),
            timesWide(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi32(keep, keep)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i),
                            _mm256_or_si256(_mm256_adds_epu8(sv, kept), opaque));
    }
    return i;
}
#endif

// The frame's pixel `d` with the premultiplied `s` times op / 255 blended over
// it, each product rounded as pixman rounds; opaque.
inline uint32_t overPixel(uint32_t d, uint32_t s, uint32_t op)
{
    const uint32_t v = op == 255 ? s : scale4(s, op);
    return (v + scale4(d, 255u - (v >> 24))) | 0xff000000u;
}

// Blends `n` premultiplied pixels over the frame's, first each times op / 255
// (a faded picture): each channel of the frame times (255 - alpha) / 255 plus
// the picture's, rounded as pixman rounds, so the pixels are those its blender
// draws; the frame stays opaque. Four pixels at a time where SSE2 is there,
// eight where AVX2 is.
void overRow(uint32_t* d, const uint32_t* s, int n, uint32_t op)
{
    int i = 0;
#if defined(CRICKET_WIDE_BLEND)
    if (n >= 8 && kWideBlend)
        i = overRowWide(d, s, n, op);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(0x80);
    const __m128i by255 = _mm_set1_epi16(0x101);  // (t * 257) >> 16 == (t + (t >> 8)) >> 8
    const __m128i full = _mm_set1_epi32(0xff);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i k = _mm_set1_epi16(static_cast<short>(op));
    auto times = [&](__m128i v16, __m128i f16) {
        return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v16, f16), half), by255);
    };
    for (; i + 4 <= n; i += 4)
    {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (op != 255)
            sv = _mm_packus_epi16(times(_mm_unpacklo_epi8(sv, zero), k),
                                  times(_mm_unpackhi_epi8(sv, zero), k));
        __m128i keep = _mm_sub_epi32(full, _mm_srli_epi32(sv, 24));
        keep = _mm_or_si128(keep, _mm_slli_epi32(keep, 16));
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i kept =
            _mm_packus_epi16(times(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi32(keep, keep)),
                             times(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi32(keep, keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i),
                         _mm_or_si128(_mm_adds_epu8(sv, kept), opaque));
    }
#endif
    for (; i < n; ++i)
    {
        d[i] = overPixel(d[i], s[i], op);
    }
}

// Run-length packing of a picture's premultiplied pixels, for copies not drawn
// now. Each row is packed on its own, in words of a count with the kind in the
// top two bits: kRepeat then one value repeated `count` times, kAbove: the
// `count` values of the row above (stripes and plain areas are mostly that),
// or neither: the `count` values that follow, as they are. No run crosses the
// end of a row, each row's first word is noted, and every kKeyRows-th row is
// packed without the row above, so any rectangle of the picture can be
// unpacked on its own, from at most kKeyRows - 1 rows above it: a picture is
// drawn 1:1 straight from its packed rows.
constexpr uint32_t kRepeat = 0x40000000u;
constexpr uint32_t kAbove = 0x80000000u;
constexpr uint32_t kKinds = kRepeat | kAbove;
constexpr std::size_t kMostCount = kRepeat - 1;
constexpr int kKeyRows = 16;

// Packs the `w` values of `px` (`above`: the row before, null for none).
void packRow(const uint32_t* px, const uint32_t* above, std::size_t w, std::vector<uint32_t>& out)
{
    auto aboveFrom = [&](std::size_t i, std::size_t least) {
        std::size_t a = i;
        if (above)
            while (a < w && px[a] == above[a]) ++a;
        return a - i >= least ? a - i : 0u;
    };
    auto repeatFrom = [&](std::size_t i, std::size_t least) {
        std::size_t r = i + 1;
        while (r < w && px[r] == px[i]) ++r;
        return r - i >= least ? r - i : 0u;
    };
    std::size_t i = 0;
    while (i < w)
    {
        const std::size_t same = aboveFrom(i, 4);
        const std::size_t repeat = repeatFrom(i, 3);
        if (same && same >= repeat)
        {
            out.push_back(static_cast<uint32_t>(same) | kAbove);
            i += same;
            continue;
        }
        if (repeat)
        {
            out.push_back(static_cast<uint32_t>(repeat) | kRepeat);
            out.push_back(px[i]);
            i += repeat;
            continue;
        }
        // Values as they are, up to where a run of either kind starts.
        std::size_t e = i + 1;
        while (e < w && !aboveFrom(e, 4) &&
               !(e + 2 < w && px[e] == px[e + 1] && px[e] == px[e + 2]))
            ++e;
        out.push_back(static_cast<uint32_t>(e - i));
        out.insert(out.end(), px + i, px + e);
        i = e;
    }
}

// `n` copies of `v`, four at a time where the run is long (the runs of a
// plain area are).
inline void fillWords(uint32_t* to, std::size_t n, uint32_t v)
{
    if (n >= 8)
    {
        const uint64_t two = static_cast<uint64_t>(v) << 32 | v;
        const uint64_t four[2] = {two, two};
        for (; n >= 4; n -= 4, to += 4) std::memcpy(to, four, sizeof four);
    }
    for (; n > 0; --n) *to++ = v;
}

// `n` values from `from`: the short runs between a striped picture's plain
// ones copied in place, not through a call.
inline void copyWords(uint32_t* to, const uint32_t* from, std::size_t n)
{
    if (n >= 16)
    {
        std::memcpy(to, from, n * sizeof(uint32_t));
        return;
    }
    for (; n > 0; --n) *to++ = *from++;
}

// What a premultiplied pixel leaves blended at `op` / 255 over an opaque
// colour, as overRow blends it: a picture drawn where nothing is drawn yet
// leaves a function of its own pixel alone, so its packed values can be
// turned into the frame's as they are unpacked (a run of one value stays a
// run of one value, a run like the row above stays one).
struct OverColour
{
    uint32_t op;
    uint32_t under;
    uint32_t operator()(uint32_t s) const { return overPixel(under, s, op); }
};

// unpackRow for a whole row as it is: no columns to clip each run to (a
// backdrop drawn across the frame is unpacked so, a run at a time).
bool unpackWholeRow(const uint32_t* in, std::size_t begin, std::size_t end, std::size_t w,
                    const uint32_t* above, uint32_t* to)
{
    std::size_t x = 0, i = begin;
    while (i < end && x < w)
    {
        const uint32_t word = in[i++];
        const std::size_t count = word & ~kKinds;
        if (count == 0 || count > w - x)
            return false;
        switch (word & kKinds)
        {
            case kRepeat:
                if (i >= end)
                    return false;
                fillWords(to + x, count, in[i++]);
                break;
            case kAbove:
                if (!above)
                    return false;
                copyWords(to + x, above + x, count);
                break;
            case 0:
                if (count > end - i)
                    return false;
                copyWords(to + x, in + i, count);
                i += count;
                break;
            default:
                return false;
        }
        x += count;
    }
    return x == w && i == end;
}

// Unpacks columns [x0, x1) of the packed row in[begin, end) of a `w` wide
// picture into `to` (column x0 first); `above` holds the same columns of the
// row above (null for a key row), as unpacked. With `over`, each value is
// unpacked as it shows over that colour. False when the row is not a packed
// row of that width.
bool unpackRow(const uint32_t* in, std::size_t begin, std::size_t end, std::size_t w,
               std::size_t x0, std::size_t x1, const uint32_t* above, uint32_t* to,
               const OverColour* over = nullptr)
{
    if (x0 == 0 && x1 == w && !over)
        return unpackWholeRow(in, begin, end, w, above, to);
    std::size_t x = 0, i = begin;
    while (i < end && x < x1)
    {
        const uint32_t word = in[i++];
        const std::size_t count = word & ~kKinds;
        if (count == 0 || count > w - x)
            return false;
        const std::size_t lo = std::max(x, x0), hi = std::min(x + count, x1);
        switch (word & kKinds)
        {
            case kRepeat:
                if (i >= end)
                    return false;
                if (lo < hi)
                    fillWords(to + (lo - x0), hi - lo, over ? (*over)(in[i]) : in[i]);
                ++i;
                break;
            case kAbove:
                if (!above)
                    return false;
                if (lo < hi)
                    copyWords(to + (lo - x0), above + (lo - x0), hi - lo);
                break;
            case 0:
                if (count > end - i)
                    return false;
                if (lo < hi && over)
                    std::transform(in + i + (lo - x), in + i + (hi - x), to + (lo - x0), *over);
                else if (lo < hi)
                    copyWords(to + (lo - x0), in + i + (lo - x), hi - lo);
                i += count;
                break;
            default:
                return false;
        }
        x += count;
    }
    return x >= x1 && (x1 < w || (x == w && i == end));
}

// Unpacks rows of a packed picture's columns [x0, x1), top to bottom, from
// the key row above the first.
class RowUnpacker
{
public:
    // With `over`, the rows as they show over that colour.
    RowUnpacker(const std::vector<uint32_t>& packed, const std::vector<uint32_t>& rows,
                std::size_t w, std::size_t x0, std::size_t x1, const OverColour* over = nullptr)
        : packed_(packed), rows_(rows), w_(w), x0_(x0), x1_(x1), over_(over)
    {
    }
    // Rows [y0, y1) into `to`, `stride` values apart (0: x1 - x0); rows asked
    // for go down the picture, each call from where the last ended or further
    // down.
    bool rows(std::size_t y0, std::size_t y1, uint32_t* to, std::size_t stride = 0)
    {
        const std::size_t span = x1_ - x0_;
        if (stride == 0)
            stride = span;
        if (y1 + 1 > rows_.size() || y0 > y1 || x1_ > w_ || x0_ > x1_)
            return false;
        if (y0 < next_ || y0 - next_ >= static_cast<std::size_t>(kKeyRows))
            next_ = y0 - y0 % kKeyRows;
        carry_.resize(3 * span);
        for (; next_ < y0; ++next_)
        {
            uint32_t* row = carry_.data() + (next_ & 1u) * span;
            if (!one(next_, row))
                return false;
            above_ = row;
        }
        for (; next_ < y1; ++next_)
        {
            uint32_t* row = to + (next_ - y0) * stride;
            if (!one(next_, row))
                return false;
            above_ = row;
        }
        // The last row may be written over by the caller: kept for the next call.
        if (y1 > y0)
        {
            std::copy_n(to + (y1 - 1 - y0) * stride, span, carry_.data() + 2 * span);
            above_ = carry_.data() + 2 * span;
        }
        return true;
    }

private:
    bool one(std::size_t y, uint32_t* row)
    {
        const bool key = y % kKeyRows == 0;
        return unpackRow(packed_.data(), rows_[y], rows_[y + 1], w_, x0_, x1_,
                         key ? nullptr : above_, row, over_);
    }
    const std::vector<uint32_t>& packed_;
    const std::vector<uint32_t>& rows_;
    std::size_t w_, x0_, x1_;
    const OverColour* over_;
    std::size_t next_ = 0;
    const uint32_t* above_ = nullptr;
    std::vector<uint32_t> carry_;
};

pixman_color_t colorOf(uint32_t argb)
{
    // pixman's colours are 16 bits a channel, premultiplied.
    auto wide = [](uint32_t v) { return static_cast<uint16_t>((v & 0xffu) * 0x101u); };
    return pixman_color_t{wide(argb >> 16), wide(argb >> 8), wide(argb), wide(argb >> 24)};
}

pixman_transform_t toPixman(const AffineTransform& inv)
{
    pixman_transform_t t;
    t.matrix[0][0] = pixman_double_to_fixed(inv.a);
    t.matrix[0][1] = pixman_double_to_fixed(inv.c);
    t.matrix[0][2] = pixman_double_to_fixed(inv.tx);
    t.matrix[1][0] = pixman_double_to_fixed(inv.b);
    t.matrix[1][1] = pixman_double_to_fixed(inv.d);
    t.matrix[1][2] = pixman_double_to_fixed(inv.ty);
    t.matrix[2][0] = 0;
    t.matrix[2][1] = 0;
    t.matrix[2][2] = pixman_fixed_1;
    return t;
}

// An allocator whose elements start uninitialised, for buffers that are
// written whole right after they are made.
template <class T>
struct Uncleared : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = Uncleared<U>;
    };
    Uncleared() = default;
    template <class U>
    Uncleared(const Uncleared<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* at) noexcept
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// std::lround, without the call for the whole numbers a picture's piece is
// given in.
inline int roundedInt(float v)
{
    if (std::fabs(v) < 1e9f)
    {
        const int i = static_cast<int>(v);
        if (static_cast<float>(i) == v)
            return i;
    }
    return static_cast<int>(std::lround(v));
}

// Pictures freed or converted again so far (by any renderer): while the count
// stands, the pictures a frame's commands point at are those they were made
// from, so the next frame may take them as they are.
uint64_t pictureChanges = 0;

// The same bits (floats compared so, as what is worked out from them is).
template <typename T>
bool sameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool near(float v, float want, float eps)
{
    return std::fabs(v - want) < eps;
}
}  // namespace

// A texture converted for drawing.
struct SdlRenderer::Picture
{
    pixman_image_t* image = nullptr;
    // Premultiplied a8r8g8b8, or a8 rows for a mask; filled whole when it is
    // made, so it is not cleared first.
    std::vector<uint32_t, Uncleared<uint32_t>> bits;
    uint32_t generation = 0;
    uint64_t version = 0;      // which conversion the pixels are
    uint64_t drawnIn = 0;      // the last game frame that drew it, shown or hidden
    uint64_t shownIn = 0;      // one past the last game frame that showed it (0: never)
    Picture* owner = nullptr;  // for a mirrored twin: the picture it mirrors
    // Made ready before it was drawn (prepare): kept before the others while
    // the budget is short, and packed rather than freed when another scene is
    // shown.
    bool prepared = false;
    // The pixels run-length packed (empty: none). A copy not drawn now keeps
    // only these, so drawn again it is unpacked from memory, not decoded from
    // its file; once made they are kept beside the pixels, so freeing the
    // pixels again costs nothing.
    std::vector<uint32_t> packed;
    std::vector<uint32_t> packedRows;  // where each row starts in `packed`, and its end
    uint64_t directIn = 0;             // the last game frame its own pixels were read
    bool incompressible = false;
    int width = 0;
    int height = 0;
    // A picture of one colour (`colour`, straight) whose pixels differ only in
    // coverage: `image` is its a8 mask.
    bool mask = false;
    // A mask whose every pixel has the same coverage (`coverage`: a dimming
    // layer): no pixels are kept, it is drawn as a filled rectangle of the
    // colour times that coverage, until a turned draw wants its pixels.
    bool uniform = false;
    uint8_t coverage = 0;
    // A picture of one opaque colour (`colour`): no pixels are kept, it is drawn
    // as a filled rectangle.
    bool flat = false;
    uint32_t colour = 0;
    bool opaque = false;  // every pixel opaque
    // Runs of rows, in picture pixels: wholly opaque, and partly transparent.
    pixman_region32_t opaqueRuns;
    pixman_region32_t partialRuns;
    // The largest rectangle of opaque runs, worked out by the compositor when
    // the picture first covers something (`coreOf`: the conversion it is of).
    Box core;
    uint64_t coreOf = 0;
    struct Piece
    {
        int x, y, w, h;
        pixman_image_t* image;
    };
    std::vector<Piece> pieces;
    // The picture mirrored left to right, made when it is first drawn so at 1:1
    // (the mirrored half of a backdrop), which then draws as a plain 1:1 picture.
    Picture* mirror = nullptr;
    // A piece of the picture scaled (and mirrored or flipped) to fill a box of
    // w x h output pixels: made the second time that box size is asked for, then
    // drawn 1:1 as a picture of its own (opaque runs copied, the rest blended).
    // A size asked for once (a picture an action scales frame by frame) is drawn
    // through the transform, to the same pixels.
    struct Scaled
    {
        int rx, ry, rw, rh;  // the piece
        int w, h;            // the box it fills
        bool mirrorX, mirrorY;
        int asked;
        uint64_t usedIn;  // the game frame that last drew it
        Picture* copy;    // null until made
    };
    std::vector<Scaled> scaled;

    Picture()
    {
        pixman_region32_init(&opaqueRuns);
        pixman_region32_init(&partialRuns);
    }
    ~Picture() { release(); }
    // Bytes held for it, its mirrored twin's included.
    std::size_t bytes() const
    {
        std::size_t n = (bits.size() + packed.size() + packedRows.size()) * sizeof(uint32_t) +
                        (mirror ? mirror->bytes() : 0u);
        for (const Scaled& sc : scaled)
            if (sc.copy)
                n += sc.copy->bytes();
        return n;
    }
    // A small picture that never packs (a coverage mask, a flat colour, or
    // pixels that do not pack to half): kept as it is where a packable one
    // would be packed away, since freed it would be decoded from its file
    // again on the frame that shows it next.
    static constexpr std::size_t kMostKeptWhole = 64u << 10;
    bool keptWhole() const { return (mask || flat || incompressible) && bytes() <= kMostKeptWhole; }
    // Pixels of its own in a8r8g8b8 (not a mask, a flat colour or a fill).
    bool packable() const
    {
        return !mask && !flat && !uniform &&
               (image ? bits.size() ==
                            static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                      : !packed.empty());
    }
    // Packs the pixels, keeping them too; false when they do not pack to
    // half their size (remembered, so they are not tried again).
    bool pack()
    {
        if (!packed.empty())
            return true;
        if (incompressible || !packable() || !image || static_cast<std::size_t>(width) > kMostCount)
            return false;
        const std::size_t w = static_cast<std::size_t>(width);
        packedRows.resize(static_cast<std::size_t>(height) + 1u);
        for (int y = 0; y < height; ++y)
        {
            packedRows[static_cast<std::size_t>(y)] = static_cast<uint32_t>(packed.size());
            const uint32_t* row = bits.data() + static_cast<std::size_t>(y) * w;
            packRow(row, y % kKeyRows ? row - w : nullptr, w, packed);
            if (packed.size() > bits.size() / 2)
                break;
        }
        if (packed.size() > bits.size() / 2)
        {
            decltype(packed)().swap(packed);
            decltype(packedRows)().swap(packedRows);
            incompressible = true;
            return false;
        }
        packedRows.back() = static_cast<uint32_t>(packed.size());
        packed.shrink_to_fit();
        return true;
    }
    // Frees the pixels, keeping them packed; false (nothing freed) when they
    // do not pack or are packed away already.
    bool packAway()
    {
        if (!image || !pack())
            return false;
        for (Piece& pc : pieces) pixman_image_unref(pc.image);
        pieces.clear();
        pixman_image_unref(image);
        image = nullptr;
        decltype(bits)().swap(bits);
        return true;
    }
    // The pixels back from their packed form, when packed away; false when
    // they cannot be had.
    bool unpacked(uint64_t frame)
    {
        directIn = frame;
        if (image)
            return true;
        if (packed.empty())
            return false;
        bits.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        const std::size_t w = static_cast<std::size_t>(width);
        if (!RowUnpacker(packed, packedRows, w, 0, w)
                 .rows(0, static_cast<std::size_t>(height), bits.data()))
            return false;
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, bits.data(), width * 4);
        return image != nullptr;
    }
    void release()
    {
        ++pictureChanges;
        for (Piece& p : pieces) pixman_image_unref(p.image);
        pieces.clear();
        for (Scaled& sc : scaled) delete sc.copy;
        scaled.clear();
        delete mirror;
        mirror = nullptr;
        if (image)
            pixman_image_unref(image);
        image = nullptr;
        decltype(packed)().swap(packed);
        decltype(packedRows)().swap(packedRows);
        incompressible = false;
        pixman_region32_fini(&opaqueRuns);
        pixman_region32_fini(&partialRuns);
        pixman_region32_init(&opaqueRuns);
        pixman_region32_init(&partialRuns);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* presenter, int outW, int outH)
    : presenter_(presenter), outW_(std::max(1, outW)), outH_(std::max(1, outH))
{
    pending_ = new pixman_region32_t;
    pixman_region32_init(pending_);
    redraw_ = new pixman_region32_t;
    pixman_region32_init(redraw_);
    clipNow_ = new pixman_region32_t;
    pixman_region32_init(clipNow_);
    // The framebuffer is made by the first frame, at the design size then known
    // (and in the window's own surface when that fits).
    if (liveRenderers().empty())
        Texture2D::setReleaseHook(onTextureReleased);
    liveRenderers().push_back(this);
}

SdlRenderer::~SdlRenderer()
{
    for (auto& entry : pictures_)
    {
        const_cast<Texture2D*>(entry.first)->backendHandle = nullptr;
        delete entry.second;
    }
    pictures_.clear();
    for (auto& entry : solids_) pixman_image_unref(entry.second);
    if (frame_)
        pixman_image_unref(frame_);
    if (screen_)
        SDL_DestroyTexture(screen_);
    if (frameSurface_)
        SDL_FreeSurface(frameSurface_);
    pixman_region32_fini(pending_);
    delete pending_;
    pixman_region32_fini(redraw_);
    delete redraw_;
    pixman_region32_fini(clipNow_);
    delete clipNow_;
    auto& live = liveRenderers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty())
        Texture2D::setReleaseHook(nullptr);
}

SDL_Surface* SdlRenderer::fittingWindowSurface() const
{
    if (!window_)
        return nullptr;
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out || out->format->format != SDL_PIXELFORMAT_RGB888 || out->w != fbW_ || out->h != fbH_ ||
        out->pitch != fbW_ * 4 || SDL_MUSTLOCK(out) || !out->pixels)
        return nullptr;
    return out;
}

void SdlRenderer::allocate(int w, int h)
{
    if (frame_)
        pixman_image_unref(frame_);
    fbW_ = std::max(1, w);
    fbH_ = std::max(1, h);
    const std::size_t count = static_cast<std::size_t>(fbW_) * static_cast<std::size_t>(fbH_);
    // A window whose own surface is the framebuffer's size and format is drawn
    // into directly: no framebuffer of our own, no copy to show it.
    shared_ = fittingWindowSurface();
    if (shared_)
    {
        std::vector<uint32_t>().swap(pixels_);
        // SDL made it black already.
        fb_ = static_cast<uint32_t*>(shared_->pixels);
    }
    else
    {
        pixels_.assign(count, 0xff000000u);
        fb_ = pixels_.data();
    }
    frame_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, fbW_, fbH_, fb_, fbW_ * 4);
    if (frameSurface_)
        SDL_FreeSurface(frameSurface_);
    frameSurface_ = nullptr;
    // The framebuffer's pixels as SDL's x8r8g8b8, without a copy; no blending.
    if (window_ && !shared_)
        frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(fb_, fbW_, fbH_, 32, fbW_ * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    // Nothing of the last frame is left to keep; the next frame blackens the
    // borders again.
    viewport_ = Box{};
    fullRedraw_ = true;
    screenCurrent_ = false;
    previous_.clear();
    if (screen_)
        SDL_DestroyTexture(screen_);
    screen_ = nullptr;
    if (presenter_)
    {
        screen_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                    fbW_, fbH_);
        if (!screen_)
            log("sdl: cannot create the %dx%d screen texture (%s)", fbW_, fbH_, SDL_GetError());
        else
            SDL_SetTextureScaleMode(screen_, SDL_ScaleModeLinear);
    }
}

void SdlRenderer::setOutputSize(int w, int h)
{
    if (w <= 0 || h <= 0)
        return;
    outW_ = w;
    outH_ = h;
    if (shared_)
    {
        // The window's surface is replaced when it is next asked for: the frame
        // moves into a framebuffer of our own until the next frame looks again.
        pixels_.assign(fb_, fb_ + static_cast<std::size_t>(fbW_) * static_cast<std::size_t>(fbH_));
        fb_ = pixels_.data();
        shared_ = nullptr;
        pixman_image_unref(frame_);
        frame_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, fbW_, fbH_, fb_, fbW_ * 4);
        frameSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(fb_, fbW_, fbH_, 32, fbW_ * 4,
                                                           SDL_PIXELFORMAT_RGB888);
    }
}

void SdlRenderer::forgetUndrawn()
{
    // A picture of a file is decoded from it again, one made from data converted
    // again from the texture's pixels, should it be drawn later. One a loading
    // prepared keeps its packed form (a screen shown over the match, which
    // comes back to it): the budget frees it when it must.
    for (auto it = pictures_.begin(); it != pictures_.end();)
    {
        Picture& p = *it->second;
        if (p.shownIn == frameNo_ + 1 || (p.drawnIn == frameNo_ && composedIn_ != frameNo_ + 1))
        {
            ++it;
            continue;
        }
        if (p.prepared && p.keptWhole())
        {
            ++it;
            continue;
        }
        if (p.prepared && !p.packed.empty())
        {
            p.packAway();
            delete p.mirror;
            p.mirror = nullptr;
            for (Picture::Scaled& sc : p.scaled) delete sc.copy;
            p.scaled.clear();
            ++it;
            continue;
        }
        it = dropPicture(it);
    }
}

void SdlRenderer::makeRoom(std::size_t incoming, const Texture2D* converting, bool frameDone)
{
    std::size_t total = incoming;
    for (const auto& entry : pictures_)
        if (entry.first != converting)
            total += entry.second->bytes();
    if (total <= pictureBudget_)
        return;
    // The longest unshown go first. What this frame or the one before showed
    // stays, whatever it costs: a frame that shows more than the budget must not
    // free what it is about to draw again. What this frame drew is kept until it
    // is composed (it may yet show). The first frame of another scene keeps only
    // what it draws itself: the scene before is not coming back. Drawn but hidden
    // is not shown: such a copy may go, and is made again when it shows.
    // Once the frame is being composed all it draws is known: what only the frame
    // before showed is not drawn again.
    const bool lastCounts = !frameDone && !composing_ && !purgeAfterFrame_ && frameNo_ != 0;
    auto kept = [&](const Picture& p) {
        if (p.shownIn == frameNo_ + 1)
            return true;
        // While the frame is drawn what it shows is known: the rest may go.
        if (frameDone || drawing_)
            return false;
        return p.drawnIn == frameNo_ || (lastCounts && p.shownIn == frameNo_);
    };
    // First the pixels of pictures drawn only through their scaled copies (the
    // output is larger than the design) for two frames: the copies are what is
    // drawn, the picture itself is kept packed until a new size is wanted.
    for (auto& entry : pictures_)
    {
        if (total <= pictureBudget_)
            return;
        Picture& p = *entry.second;
        if (entry.first == converting || !p.image || p.directIn + 1 >= frameNo_ ||
            std::none_of(p.scaled.begin(), p.scaled.end(),
                         [](const Picture::Scaled& sc) { return sc.copy != nullptr; }))
            continue;
        const std::size_t before = p.bytes();
        if (p.packAway())
            total -= before - p.bytes();
    }
    // Then the idle ones, those a loading prepared last: packed away (the
    // picture and its copies) where that frees at least half of them, or
    // freed; and when that is not enough, packed ones freed too, but never a
    // prepared one (it would only be prepared again).
    std::vector<std::tuple<bool, uint64_t, const Texture2D*>> idle;
    for (const auto& entry : pictures_)
        if (entry.first != converting && entry.second->bytes() > 0 && !kept(*entry.second))
            idle.emplace_back(entry.second->prepared, entry.second->shownIn, entry.first);
    std::sort(idle.begin(), idle.end());
    for (const auto& [prepared, shownIn, texture] : idle)
    {
        if (total <= pictureBudget_)
            return;
        Picture& p = *pictures_.find(texture)->second;
        const std::size_t before = p.bytes();
        // A piece drawn at many sizes (a board flipping over, a zoom) keeps
        // only the copy it was drawn from last, to be packed: each of the
        // others would be packed only to be freed later, and a size drawn
        // again is made again. A sheet's other pieces keep theirs.
        const auto samePiece = [](const Picture::Scaled& a, const Picture::Scaled& b) {
            return a.rx == b.rx && a.ry == b.ry && a.rw == b.rw && a.rh == b.rh &&
                   a.mirrorX == b.mirrorX && a.mirrorY == b.mirrorY;
        };
        const auto stale = [&](const Picture::Scaled& e) {
            return std::any_of(p.scaled.begin(), p.scaled.end(), [&](const Picture::Scaled& o) {
                return &o != &e && samePiece(o, e) &&
                       (o.usedIn > e.usedIn || (o.usedIn == e.usedIn && &o > &e));
            });
        };
        if (p.scaled.size() > 1)
        {
            std::vector<Picture::Scaled> left;
            for (const Picture::Scaled& e : p.scaled)
            {
                if (stale(e))
                    delete e.copy;
                else
                    left.push_back(e);
            }
            p.scaled.swap(left);
        }
        bool packs = p.packAway();
        if (p.mirror)
            packs = p.mirror->packAway() || packs;
        for (Picture::Scaled& sc : p.scaled)
            if (sc.copy)
                packs = sc.copy->packAway() || packs;
        // Packed away already: only the last pass below frees it. A small
        // prepared picture that never packs keeps its pixels.
        if (!packs && (!p.image || (prepared && p.keptWhole())))
            continue;
        total -= before - p.bytes();
        // A small prepared one keeps what packing left: freed, it would be
        // decoded from its file again on the frame that shows it next.
        if (p.bytes() > before / 2 && !(prepared && p.bytes() <= Picture::kMostKeptWhole))
        {
            total -= p.bytes();
            dropPicture(pictures_.find(texture));
        }
    }
    for (const auto& [prepared, shownIn, texture] : idle)
    {
        if (total <= pictureBudget_)
            return;
        auto it = pictures_.find(texture);
        if (it == pictures_.end() || prepared)
            continue;
        total -= it->second->bytes();
        dropPicture(it);
    }
}

void SdlRenderer::prepare(const std::vector<const Texture2D*>& textures,
                          const std::vector<PictureDraw>& draws)
{
    // What makeRoom would keep whatever comes: this frame's and the last
    // frame's pictures, and those prepared already. Each picture is converted
    // and packed (kept beside its pixels, so freeing them later costs nothing
    // and drawing it again only unpacks it); one that does not fit beside the
    // others keeps only its packed form, and one that does not pack either is
    // left to be converted when it is first drawn.
    std::size_t held = 0;
    for (const auto& entry : pictures_)
    {
        const Picture& p = *entry.second;
        if (p.prepared || p.shownIn >= frameNo_ || p.drawnIn == frameNo_)
            held += p.bytes();
    }
    // A slice of work a call: a loading screen calls again each frame.
    const auto until = std::chrono::steady_clock::now() + kPrepareSlice;
    std::unordered_set<const Texture2D*> seen;
    for (const Texture2D* texture : textures)
    {
        if (std::chrono::steady_clock::now() >= until)
            return;
        if (!texture || !seen.insert(texture).second)
            continue;
        auto known = pictures_.find(texture);
        Picture* p = known != pictures_.end() ? known->second : nullptr;
        if (p && p->prepared)
            continue;
        const std::size_t before = p ? p->bytes() : 0u;
        const std::size_t incoming =
            static_cast<std::size_t>(std::max(0, texture->getPixelsWide())) *
            static_cast<std::size_t>(std::max(0, texture->getPixelsHigh())) * 4u;
        const bool fits = held + incoming <= pictureBudget_ + before;
        if (!fits && ((p && p->incompressible) || unpackable_.count(texture)))
            continue;
        // Converted now, but not drawn: the stamps stay as they were. Room is
        // made for it as for any conversion, so the peak stays within the
        // budget; one that does not fit is packed away right after.
        const uint64_t drawnIn = p ? p->drawnIn : 0u;

        p = upload(texture);
        if (!p)
            continue;
        p->drawnIn = drawnIn;
        if (!p->pack() && !fits)
        {
            // Not packed, and no room for its pixels: as if never converted,
            // and not tried again.
            unpackable_.insert(texture);
            if (before == 0)
                dropPicture(pictures_.find(texture));
            continue;
        }
        p->prepared = true;
        if (!fits)
            p->packAway();
        held += p->bytes() - std::min(before, p->bytes());
    }
    for (const PictureDraw& draw : draws)
    {
        if (std::chrono::steady_clock::now() >= until)
            return;
        prepareScaled(draw, held);
    }
}

void SdlRenderer::prepareScaled(const PictureDraw& draw, std::size_t& held)
{
    auto it = pictures_.find(draw.texture);
    if (it == pictures_.end() || !it->second->prepared || it->second->flat || it->second->uniform)
        return;
    Picture& p = *it->second;
    // Where it would land now, nothing clipped: a panel off the screen now
    // may slide in. Not drawn: the stamps stay as they were.
    const uint64_t drawnIn = p.drawnIn;
    constexpr int kFar = 1 << 28;
    clips_.push_back(Box{-kFar, -kFar, kFar, kFar});
    Command c;
    const bool drawn = quadCommand(draw.texture, draw.rect, draw.toWorld, draw.size, Rgb::WHITE,
                                   255, draw.flipX, draw.flipY, false, c);
    clips_.pop_back();
    p.drawnIn = drawnIn;
    if (!drawn || c.kind != Command::Kind::Picture || c.pic != &p || c.oneToOne || c.turned)
        return;
    const std::size_t which = scaledEntry(p, c);
    if (p.scaled[which].copy)
        return;
    // Asked for as if drawn twice: its first draw is drawn from it.
    p.scaled[which].asked = 2;
    p.scaled[which].usedIn = frameNo_;
    const std::size_t bytes = static_cast<std::size_t>(p.scaled[which].w) *
                              static_cast<std::size_t>(p.scaled[which].h) * 4u;
    const bool fits = held + bytes <= pictureBudget_;
    // While it is made, room is made as for a picture this frame draws: not
    // from it.
    const uint64_t directIn = p.directIn;
    p.drawnIn = frameNo_;
    p.directIn = frameNo_;
    Picture* copy = makeScaled(p, which, !fits && !p.mask);
    p.drawnIn = drawnIn;
    p.directIn = directIn;
    p.scaled[which].copy = copy;
    if (!copy)
        return;
    // Packed beside its pixels too, so making room later only frees them.
    if (fits)
        copy->pack();
    held += copy->bytes();
}

AffineTransform SdlRenderer::designToOutput() const
{
    Director* d = Director::getInstance();
    const Size frame = d->getFrameSize();
    const float sx = frame.width > 0 ? static_cast<float>(outW_) / frame.width : 1.0f;
    const float sy = frame.height > 0 ? static_cast<float>(outH_) / frame.height : 1.0f;
    return AffineTransform::scale(sx, sy).concat(d->getDesignToFrameTransform());
}

SdlRenderer::Box SdlRenderer::clipBox(Box b) const
{
    const Box& c = clips_.back();
    b.x0 = std::max(b.x0, c.x0);
    b.y0 = std::max(b.y0, c.y0);
    b.x1 = std::min(b.x1, c.x1);
    b.y1 = std::min(b.y1, c.y1);
    return b;
}

SdlRenderer::Box SdlRenderer::coverOf(const Command& c)
{
    if (c.hidden || c.turned || c.additive)
        return Box{};
    if (c.opaque)
        return c.drawn;  // every pixel of its box opaque (a fill, an opaque picture)
    Picture* p = c.pic;
    if (c.kind != Command::Kind::Picture || !p || c.opacity != 255 || c.tint.r != 255 ||
        c.tint.g != 255 || c.tint.b != 255)
        return Box{};
    int rx = c.rx, ry = c.ry;
    if (!c.oneToOne)
    {
        // Scaled: drawn 1:1 from its scaled copy where it has one already (a
        // panel at the output's size), so the copy's opaque middle covers.
        const int which = findScaled(*p, c);
        if (which < 0 || !p->scaled[static_cast<std::size_t>(which)].copy)
            return Box{};
        p = p->scaled[static_cast<std::size_t>(which)].copy;
        rx = ry = 0;
    }
    if (p->mask)
        return Box{};
    if (p->coreOf != p->version)
    {
        // The largest rectangle of its opaque runs (the runs of a row are
        // merged with those above them where the same, so a rounded panel's
        // opaque middle rows are one).
        int rn = 0;
        const pixman_box32_t* r = pixman_region32_rectangles(&p->opaqueRuns, &rn);
        Box best;
        long bestArea = 0;
        for (int i = 0; i < rn; ++i)
        {
            const long area = static_cast<long>(r[i].x2 - r[i].x1) * (r[i].y2 - r[i].y1);
            if (area > bestArea)
            {
                bestArea = area;
                best = Box{r[i].x1, r[i].y1, r[i].x2, r[i].y2};
            }
        }
        p->core = best;
        p->coreOf = p->version;
    }
    // Picture pixels to framebuffer pixels, within the piece drawn and its clip.
    const int dx = c.box.x0 - rx;
    const int dy = c.box.y0 - ry;
    return Box{std::max(p->core.x0 + dx, c.drawn.x0), std::max(p->core.y0 + dy, c.drawn.y0),
               std::min(p->core.x1 + dx, c.drawn.x1), std::min(p->core.y1 + dy, c.drawn.y1)};
}

void SdlRenderer::drawnUnseen(const Command& c)
{
    // What drawing it would have done but for the pixels: the scaled copy its
    // box asks for counted (and made) and its pixels unpacked, so the pictures
    // kept, and whether a later frame draws a picture from its scaled copy or
    // through its transform (a level apart at colour edges), are what they are
    // when nothing covers it.
    if (c.kind != Command::Kind::Picture || !c.pic)
        return;
    Picture* p = c.pic;
    bool oneToOne = c.oneToOne;
    if (!c.oneToOne && !c.turned)
        if (Picture* copy = scaledCopy(*p, c))
        {
            p = copy;
            oneToOne = true;
        }
    // One packed away would be drawn 1:1 from its packed rows, not unpacked,
    // and a small piece of one scaled from that piece's rows alone.
    if ((!p->uniform || c.turned) && !(oneToOne && !p->image && !p->packed.empty()) &&
        !(!oneToOne && !c.turned && unpacksAlone(*p, c.rw, c.rh)))
        unpack(*p);
}

void SdlRenderer::findShown(const pixman_box32_t* rects, int n)
{
    // Where each draw shows: the redrawn rectangles it meets (its own clip is
    // in its box already), less the opaque middles of the draws after it that
    // cover it there (worked out from the last draw back), so what is drawn and
    // then covered is not drawn at all. A draw whose pieces would grow past a
    // few dozen is drawn in those it has; drawing a covered part as well is only
    // work, never wrong, as the cover is drawn over it.
    constexpr std::size_t kMostPieces = 48;
    constexpr int kLeastCover = 16 * 16;
    constexpr std::size_t kMostCovers = 1024;
    shown_.clear();
    shownAt_.assign(commands_.size(), {0u, 0u});
    toDraw_.clear();
    // A draw covered throughout, or outside what is redrawn: drawn 1:1 or
    // turned from pixels it has (most draws outside what is redrawn), all
    // drawing it would keep is that its pixels were read, stamped now; any
    // other is left to the drawing, to keep what drawing it would keep.
    const auto passOver = [this](std::size_t i, const Command& c) {
        Picture* p = c.kind == Command::Kind::Picture ? c.pic : nullptr;
        if (p && (c.oneToOne || c.turned) && p->image && (!p->uniform || c.turned))
        {
            p->directIn = frameNo_;
            return;
        }
        shownAt_[i] = {kCovered, 0u};
        toDraw_.push_back(static_cast<uint32_t>(i));
    };
    covers_.clear();
    const bool byRect = n > 1 && n <= 64;
    if (byRect)
    {
        if (rectCovers_.size() < static_cast<std::size_t>(n))
            rectCovers_.resize(n);
        for (int j = 0; j < n; ++j) rectCovers_[j].clear();
    }
    // The first rectangle reaching below each row of 8 pixels (the rectangles
    // run in bands from top to bottom), so the rectangles a draw can meet start
    // at its top row's, and end at the first band starting below its bottom.
    constexpr int kRowShift = 3;
    const int rows = (fbH_ >> kRowShift) + 1;
    firstRects_.resize(static_cast<std::size_t>(rows));
    for (int row = 0, j = 0; row < rows; ++row)
    {
        while (j < n && rects[j].y2 <= row << kRowShift) ++j;
        firstRects_[static_cast<std::size_t>(row)] = j;
    }
    // A draw's pieces, and what is left of them by a cover: a cut leaves at
    // most four of each, and none is cut once they are more than kMostPieces.
    const std::size_t room =
        std::max<std::size_t>(static_cast<std::size_t>(n), kMostPieces) * 4 + 4;
    if (pieces_.size() < room)
    {
        pieces_.resize(room);
        rest_.resize(room);
    }
    for (std::size_t i = commands_.size(); i-- > 0;)
    {
        const Command& c = commands_[i];
        if (c.hidden || (c.kind == Command::Kind::Picture && !c.pic))
            continue;
        const Box& d = c.drawn;
        const pixman_box32_t* r =
            d.y0 >= 0 && d.y0 < fbH_
                ? rects + firstRects_[static_cast<std::size_t>(d.y0 >> kRowShift)]
                : std::partition_point(rects, rects + n,
                                       [&d](const pixman_box32_t& b) { return b.y2 <= d.y0; });
        pixman_box32_t* pieces = pieces_.data();
        std::size_t count = 0;
        int onlyRect = -1;  // the one rectangle its pieces are in, -2 for several
        for (; r != rects + n && r->y1 < d.y1; ++r)
        {
            const pixman_box32_t b{std::max(r->x1, d.x0), std::max(r->y1, d.y0),
                                   std::min(r->x2, d.x1), std::min(r->y2, d.y1)};
            if (b.x1 < b.x2 && b.y1 < b.y2)
            {
                pieces[count++] = b;
                onlyRect = onlyRect == -1 ? static_cast<int>(r - rects) : -2;
            }
        }
        if (count == 0)
        {
            // Not in what is redrawn.
            passOver(i, c);
            continue;
        }
        // The pieces less each cover k after the draw (left as they are where k
        // meets none of them, so a draw within one rectangle skips the covers
        // that miss it).
        pixman_box32_t* rest = rest_.data();
        const pixman_box32_t* kc = covers_.data();
        const pixman_box32_t* end = kc + covers_.size();
        if (byRect && onlyRect >= 0)
        {
            kc = rectCovers_[onlyRect].data();
            end = kc + rectCovers_[onlyRect].size();
        }
        for (; kc != end && count != 0 && count <= kMostPieces; ++kc)
        {
            const pixman_box32_t k = *kc;
            if (k.x2 <= d.x0 || k.x1 >= d.x1 || k.y2 <= d.y0 || k.y1 >= d.y1)
                continue;
            std::size_t left = 0;
            for (std::size_t j = 0; j < count; ++j)
            {
                const pixman_box32_t q = pieces[j];
                if (k.x2 <= q.x1 || k.x1 >= q.x2 || k.y2 <= q.y1 || k.y1 >= q.y2)
                {
                    rest[left++] = q;
                    continue;
                }
                // The piece less the cover: the bands above and below it, and
                // beside it in between.
                const int y1 = std::max(q.y1, k.y1);
                const int y2 = std::min(q.y2, k.y2);
                if (q.y1 < k.y1)
                    rest[left++] = {q.x1, q.y1, q.x2, k.y1};
                if (q.x1 < k.x1)
                    rest[left++] = {q.x1, y1, k.x1, y2};
                if (k.x2 < q.x2)
                    rest[left++] = {k.x2, y1, q.x2, y2};
                if (k.y2 < q.y2)
                    rest[left++] = {q.x1, k.y2, q.x2, q.y2};
            }
            std::swap(pieces, rest);
            count = left;
        }
        if (count == 0)
        {
            passOver(i, c);
            continue;
        }
        shownAt_[i] = {static_cast<uint32_t>(shown_.size()), static_cast<uint32_t>(count)};
        toDraw_.push_back(static_cast<uint32_t>(i));
        shown_.insert(shown_.end(), pieces, pieces + count);
        const Box k = coverOf(c);
        if (covers_.size() < kMostCovers && !k.empty() &&
            (k.x1 - k.x0) * (k.y1 - k.y0) >= kLeastCover)
        {
            // Kept largest first: a backdrop under a panel and the rows on it
            // is cut by the panel first, into the few pieces around it, which
            // the rows then miss, before its pieces could grow past the most.
            const pixman_box32_t kb{k.x0, k.y0, k.x1, k.y1};
            const auto add = [&kb](std::vector<pixman_box32_t>& to) {
                const auto area = [](const pixman_box32_t& b) {
                    return static_cast<long>(b.x2 - b.x1) * (b.y2 - b.y1);
                };
                // After those as large (found by halves: the list is in order).
                const long a = area(kb);
                to.insert(std::upper_bound(
                              to.begin(), to.end(), a,
                              [&area](long v, const pixman_box32_t& b) { return v > area(b); }),
                          kb);
            };
            if (byRect)
                for (int j = 0; j < n; ++j)
                    if (k.x0 < rects[j].x2 && rects[j].x1 < k.x1 && k.y0 < rects[j].y2 &&
                        rects[j].y1 < k.y1)
                        add(rectCovers_[j]);
            add(covers_);
        }
    }
}

void SdlRenderer::beginFrame(Rgba clear)
{
    drawCalls_ = 0;
    commands_.clear();
    deferredDraws_ = 0;
    opaqueDraws_ = false;
    hiddenBefore_ = false;
    // Another scene shown: what the scenes before it drew goes once this frame
    // has shown what the new one draws.
    // Pictures are stamped with the game's frame, so "drawn in the frame before"
    // means the game's frame before, however often this renderer draws.
    frameNo_ = Director::getInstance()->getTotalFrames();
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (scene != shownScene_)
    {
        shownScene_ = scene;
        purgeAfterFrame_ = true;
    }
    // The frame is composed at the output's size: the design area shows in the
    // show-all viewport between black borders, each picture scaled once on its
    // way into it and text rendered at that scale.
    const Size design = Director::getInstance()->getDesignResolutionSize();
    if (outW_ != fbW_ || outH_ != fbH_ || !frame_ ||
        (window_ && !shared_ && fittingWindowSurface()))
        allocate(outW_, outH_);
    frameXf_ = designToOutput();
    pixelsPerPoint_ = std::fabs(frameXf_.a) > 0.0f ? std::fabs(frameXf_.a) : 1.0f;
    const Vec2 p0 = frameXf_.apply(Vec2(0, 0));
    const Vec2 p1 = frameXf_.apply(Vec2(design.width, design.height));
    const Box viewport{std::max(0, static_cast<int>(std::lround(std::min(p0.x, p1.x)))),
                       std::max(0, static_cast<int>(std::lround(std::min(p0.y, p1.y)))),
                       std::min(fbW_, static_cast<int>(std::lround(std::max(p0.x, p1.x)))),
                       std::min(fbH_, static_cast<int>(std::lround(std::max(p0.y, p1.y))))};
    if (viewport.x0 != viewport_.x0 || viewport.y0 != viewport_.y0 || viewport.x1 != viewport_.x1 ||
        viewport.y1 != viewport_.y1)
    {
        // The design area moved within the output: the borders are made black
        // again and the area drawn whole.
        std::fill(fb_, fb_ + static_cast<std::size_t>(fbW_) * static_cast<std::size_t>(fbH_),
                  0xff000000u);
        viewport_ = viewport;
        fullRedraw_ = true;
        screenCurrent_ = false;
    }
    // Nothing is drawn outside the design area: the borders stay black.
    clips_.assign(1, viewport_);
    // What the last frame's commands were made from is as it was: they may be
    // taken again.
    recordingFrom_ = pictureChanges;
    takeCommands_ = pictureChanges == picturesChangedAt_ && sameBits(frameXf_, lastFrameXf_);
    takeNext_ = 0;
    const uint32_t argb = 0xff000000u | static_cast<uint32_t>(clear.r) << 16 |
                          static_cast<uint32_t>(clear.g) << 8 | clear.b;
    if (argb != clearArgb_)
        fullRedraw_ = true;
    clearArgb_ = argb;
}

void SdlRenderer::fillClear(const pixman_box32_t* boxes, int n)
{
    if (n <= 0)
        return;
    // The clear is owed to the whole redrawn part, whatever the draw's own clip.
    pixman_image_set_clip_region32(frame_, nullptr);
    const pixman_color_t c = colorOf(clearArgb_);
    pixman_image_fill_boxes(PIXMAN_OP_SRC, frame_, &c, n, boxes);
    pixman_image_set_clip_region32(frame_, clipNow_);
}

void SdlRenderer::clearPending()
{
    if (!pixman_region32_not_empty(pending_))
        return;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(pending_, &n);
    fillClear(boxes, n);
    pixman_region32_clear(pending_);
}

void SdlRenderer::clearUnder(const Box& box, const pixman_region32_t* opaque, bool coversBox)
{
    if (!pixman_region32_not_empty(pending_))
        return;
    if (!coversBox && !opaque)
    {
        // A picture that blends everywhere: the whole clear, now.
        clearPending();
        return;
    }
    pixman_region32_t drawn;
    pixman_region32_init_rect(&drawn, box.x0, box.y0, static_cast<unsigned>(box.x1 - box.x0),
                              static_cast<unsigned>(box.y1 - box.y0));
    if (!coversBox)
    {
        // Under the picture's see-through pixels the clear colour must be there first.
        pixman_region32_t under;
        pixman_region32_init(&under);
        pixman_region32_intersect(&under, pending_, &drawn);
        pixman_region32_subtract(&under, &under, opaque);
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(&under, &n);
        fillClear(boxes, n);
        pixman_region32_fini(&under);
    }
    pixman_region32_subtract(pending_, pending_, &drawn);
    pixman_region32_fini(&drawn);
}

// A number no other conversion had, so a draw of these pixels is told from a
// draw of whatever was converted before at the same address.
uint64_t SdlRenderer::nextConversion()
{
    static uint64_t conversions = 0;
    return ++conversions;
}

// Converts RGBA rows, given top to bottom, into a picture: premultiplied, each
// row's runs classified as transparent, opaque or partly transparent, and the
// picture kept as a coverage mask or a flat colour when its pixels allow.
struct SdlRenderer::Converter
{
    Picture& p;
    int w;
    int h;
    std::vector<pixman_box32_t> opaqueBoxes;
    std::vector<pixman_box32_t> partialBoxes;
    // One colour throughout (text): only its coverage differs.
    bool oneColour = true;
    bool seen = false;
    bool allOpaque = true;
    uint32_t colour = 0;
    // One coverage throughout, every pixel partly transparent.
    bool oneAlpha = true;
    bool alphaSeen = false;
    uint32_t alpha = 0;
    // Rows given premultiplied already (a converted copy flipped).
    bool premultiplied = false;
    // Rows given a band at a time in `band` (its first row `bandY0`), not kept:
    // the picture keeps only its packed form.
    uint32_t* band = nullptr;
    int bandY0 = 0;

    Converter(Picture& picture, int width, int height, bool holdPixels = true)
        : p(picture), w(width), h(height)
    {
        p.release();
        p.version = nextConversion();
        p.width = w;
        p.height = h;
        if (holdPixels)
            p.bits.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    }

    // The row of the picture's own pixels, for decoding straight into.
    uint32_t* rowAt(int y)
    {
        if (band)
            return band + static_cast<std::size_t>(y - bandY0) * static_cast<std::size_t>(w);
        return p.bits.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    }

    // Row `y` of RGBA bytes: packed into the picture's row, then classified.
    void row(int y, const unsigned char* px)
    {
        uint32_t* out = rowAt(y);
        for (int x = 0; x < w; ++x)
        {
            const unsigned char* s = &px[x * 4];
            out[x] = static_cast<uint32_t>(s[3]) << 24 | static_cast<uint32_t>(s[0]) << 16 |
                     static_cast<uint32_t>(s[1]) << 8 | s[2];
        }
        classify(y);
    }

    // Row `y`, straight a8r8g8b8 in the picture's row already: its runs noted,
    // its partly transparent pixels premultiplied, its transparent ones zeroed.
    void classify(int y)
    {
        uint32_t* out = rowAt(y);
        int x = 0;
        while (x < w)
        {
            const uint32_t a = out[x] >> 24;
            int end = x;
            if (a == 0)
            {
                for (; end < w && (out[end] >> 24) == 0; ++end) out[end] = 0u;
                allOpaque = false;
                oneAlpha = false;
            }
            else if (a == 255)
            {
                for (; end < w && (out[end] >> 24) == 255; ++end)
                    if (oneColour)
                        sameColour(out[end] & 0xffffffu);
                opaqueBoxes.push_back({x, y, end, y + 1});
                oneAlpha = false;
            }
            else
            {
                for (; end < w && (out[end] >> 24) != 0 && (out[end] >> 24) != 255; ++end)
                {
                    const uint32_t v = out[end];
                    if (oneColour)
                        sameColour(v & 0xffffffu);
                    if (oneAlpha)
                        sameAlpha(v >> 24);
                    if (premultiplied)
                        continue;
                    const uint32_t sa = v >> 24;
                    out[end] = sa << 24 | mul255(v >> 16 & 0xffu, sa) << 16 |
                               mul255(v >> 8 & 0xffu, sa) << 8 | mul255(v & 0xffu, sa);
                }
                partialBoxes.push_back({x, y, end, y + 1});
                allOpaque = false;
            }
            x = end;
        }
    }

    void sameAlpha(uint32_t a)
    {
        if (!alphaSeen)
            alpha = a;
        alphaSeen = true;
        oneAlpha = a == alpha;
    }

    void sameColour(uint32_t c)
    {
        if (!seen)
            colour = c;
        seen = true;
        oneColour = c == colour;
    }

    bool finish()
    {
        p.opaque = allOpaque;
        pixman_region32_fini(&p.opaqueRuns);
        pixman_region32_fini(&p.partialRuns);
        pixman_region32_init_rects(&p.opaqueRuns, opaqueBoxes.data(),
                                   static_cast<int>(opaqueBoxes.size()));
        pixman_region32_init_rects(&p.partialRuns, partialBoxes.data(),
                                   static_cast<int>(partialBoxes.size()));
        p.mask = oneColour && seen && !allOpaque;
        p.flat = oneColour && seen && allOpaque;
        p.uniform = p.mask && oneAlpha && alphaSeen;
        if (p.flat)
        {
            p.colour = colour;
            decltype(p.bits)().swap(p.bits);
            const pixman_color_t c = colorOf(0xff000000u | colour);
            p.image = pixman_image_create_solid_fill(&c);
        }
        else if (p.uniform)
        {
            p.colour = colour;
            p.coverage = static_cast<uint8_t>(alpha);
            decltype(p.bits)().swap(p.bits);
            const pixman_color_t c = colorOf(alpha << 24);
            p.image = pixman_image_create_solid_fill(&c);
        }
        else if (p.mask)
        {
            // The coverage is the premultiplied pixels' alpha.
            p.colour = colour;
            const int stride = (w + 3) & ~3;
            decltype(p.bits) coverage(static_cast<std::size_t>(stride) *
                                      static_cast<std::size_t>(h) / 4u);
            auto* out = reinterpret_cast<unsigned char*>(coverage.data());
            for (int y = 0; y < h; ++y)
            {
                const uint32_t* in = p.bits.data() + static_cast<std::size_t>(y) * w;
                unsigned char* to = out + static_cast<std::size_t>(y) * stride;
                for (int x = 0; x < w; ++x) to[x] = static_cast<unsigned char>(in[x] >> 24);
                std::fill(to + w, to + stride, static_cast<unsigned char>(0));
            }
            p.bits.swap(coverage);
            p.image = pixman_image_create_bits(PIXMAN_a8, w, h, p.bits.data(), stride);
        }
        else if (band)
        {
            // Packed only: drawn from its packed rows, unpacked when its
            // pixels are wanted.
            return !p.packed.empty();
        }
        else
        {
            p.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, p.bits.data(), w * 4);
        }
        return p.image != nullptr;
    }
};

inline bool SdlRenderer::current(const Picture& p, const Texture2D* texture)
{
    // Packed away counts as converted: it is unpacked where its pixels are read.
    return (p.image || !p.packed.empty()) && !texture->isDecodePending() && !texture->isStale() &&
           p.generation == texture->getGeneration() && p.width == texture->getPixelsWide() &&
           p.height == texture->getPixelsHigh();
}

SdlRenderer::Picture* SdlRenderer::upload(const Texture2D* texture)
{
    // Converted already and unchanged: the texture's own pixels (which may have
    // been released) are not wanted.
    auto known = pictures_.find(texture);
    if (known != pictures_.end() && current(*known->second, texture))
    {
        known->second->drawnIn = frameNo_;
        return known->second;
    }
    // Room for the copy about to be made (four bytes a pixel at most).
    makeRoom(static_cast<std::size_t>(std::max(0, texture->getPixelsWide())) *
                 static_cast<std::size_t>(std::max(0, texture->getPixelsHigh())) * 4u,
             texture, false);
    Picture*& slot = pictures_[texture];
    if (!slot)
        slot = new Picture();
    // Marks the texture as having a converted copy, so its destructor calls the
    // release hook (forgetTexture). Without it the copy of a freed texture stays
    // behind, and a new texture allocated at the same address would be drawn
    // with the old picture.
    if (!texture->backendHandle)
        const_cast<Texture2D*>(texture)->backendHandle = this;

    // Pixels not held (a picture not decoded yet, or released): decoded straight
    // into the converted copy a row at a time, so no RGBA copy of the whole
    // picture is made. A picture that fails to decode so is converted below from
    // what the texture then holds.
    auto* writable = const_cast<Texture2D*>(texture);
    if (texture->isDecodePending() || texture->isStale() || texture->arePixelsReleased())
    {
        const int w = texture->getPixelsWide();
        const int h = texture->getPixelsHigh();
        if (w > 0 && h > 0)
        {
            Converter c(*slot, w, h);
            const bool streamed = writable->streamPixels(
                [&c](int y, int) { return reinterpret_cast<unsigned char*>(c.rowAt(y)); },
                [&c](int y, unsigned char*, int) { c.classify(y); }, Image::PixelOrder::ARGB32);
            if (streamed && c.finish())
            {
                ++converts_;
                slot->generation = texture->getGeneration();
                slot->drawnIn = frameNo_;
                return slot;
            }
        }
    }

    // The pixels first: a deferred picture is decoded here, and one whose body
    // fails becomes the placeholder, with another size. Every draw comes through
    // this upload, so the size read after it holds for the rest of the draw.
    const std::vector<unsigned char>& px = texture->getPixels();
    const int w = texture->getPixelsWide();
    const int h = texture->getPixelsHigh();
    if (w <= 0 || h <= 0 ||
        px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u ||
        !convert(*slot, px.data(), w, h))
    {
        log("sdl: cannot convert a %dx%d picture", w, h);
        dropPicture(pictures_.find(texture));
        return nullptr;
    }
    slot->generation = texture->getGeneration();
    slot->drawnIn = frameNo_;
    // The converted copy is the one kept: the texture can decode its file again
    // should its pixels be wanted.
    writable->releasePixels();
    return slot;
}

bool SdlRenderer::convert(Picture& p, const unsigned char* px, int w, int h)
{
    ++converts_;
    if (convertMask(p, px, w, h))
        return true;
    Converter c(p, w, h);
    for (int y = 0; y < h; ++y) c.row(y, px + static_cast<std::size_t>(y) * w * 4);
    return c.finish();
}

bool SdlRenderer::convertMask(Picture& p, const unsigned char* px, int w, int h)
{
    // The coverage is written as the pixels are read, sixteen at a time, and
    // thrown away at the first pixel of another colour (most pictures show one
    // in their first rows), so a picture of many colours costs little more
    // than before.
    if (w <= 0 || h <= 0)
        return false;
    // The colour is that of the first pixel drawn; none drawn: the general path.
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::size_t first = 0;
    while (first < n && px[first * 4u + 3u] == 0) ++first;
    if (first == n)
        return false;
    // RGBA bytes read as one little-endian word: alpha on top, red at the bottom.
    uint32_t colourWord = 0;
    std::memcpy(&colourWord, px + first * 4u, 4u);
    colourWord &= 0xffffffu;
    const uint32_t firstAlpha = px[3];
    const int stride = (w + 3) & ~3;
    decltype(p.bits) coverage(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h) / 4u);
    auto* out = reinterpret_cast<unsigned char*>(coverage.data());
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaqueAlpha = _mm_set1_epi32(255);
    const __m128i rgbOf = _mm_set1_epi32(0xffffff);
    const __m128i colourV = _mm_set1_epi32(static_cast<int>(colourWord));
    const __m128i firstV = _mm_set1_epi32(static_cast<int>(firstAlpha));
    __m128i clear = zero, opaque = zero, otherAlpha = zero;
    bool anyClear = false;
    bool anyOpaque = false;
    bool oneAlpha = true;
    for (int y = 0; y < h; ++y)
    {
        const unsigned char* in =
            px + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4u;
        unsigned char* to = out + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride);
        int x = 0;
        for (; x + 16 <= w; x += 16)
        {
            __m128i alpha[4];
            __m128i wrong = zero;
            for (int k = 0; k < 4; ++k)
            {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                    in + static_cast<std::size_t>(x + 4 * k) * 4u));
                const __m128i a = _mm_srli_epi32(v, 24);
                const __m128i isClear = _mm_cmpeq_epi32(a, zero);
                const __m128i sameColour = _mm_cmpeq_epi32(_mm_and_si128(v, rgbOf), colourV);
                wrong =
                    _mm_or_si128(wrong, _mm_andnot_si128(_mm_or_si128(isClear, sameColour), ones));
                clear = _mm_or_si128(clear, isClear);
                opaque = _mm_or_si128(opaque, _mm_cmpeq_epi32(a, opaqueAlpha));
                otherAlpha = _mm_or_si128(
                    otherAlpha,
                    _mm_andnot_si128(_mm_or_si128(isClear, _mm_cmpeq_epi32(a, firstV)), ones));
                alpha[k] = a;
            }
            if (_mm_movemask_epi8(wrong) != 0)
                return false;
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                             _mm_packus_epi16(_mm_packs_epi32(alpha[0], alpha[1]),
                                              _mm_packs_epi32(alpha[2], alpha[3])));
        }
        for (; x < w; ++x)
        {
            const unsigned char* at = in + static_cast<std::size_t>(x) * 4u;
            const uint32_t a = at[3];
            to[x] = static_cast<unsigned char>(a);
            if (a == 0)
            {
                anyClear = true;
                continue;
            }
            uint32_t word = 0;
            std::memcpy(&word, at, 4u);
            if ((word & 0xffffffu) != colourWord)
                return false;
            anyOpaque = anyOpaque || a == 255;
            oneAlpha = oneAlpha && a == firstAlpha;
        }
        std::fill(to + w, to + stride, static_cast<unsigned char>(0));
    }
    anyClear = anyClear || _mm_movemask_epi8(clear) != 0;
    anyOpaque = anyOpaque || _mm_movemask_epi8(opaque) != 0;
    oneAlpha = oneAlpha && _mm_movemask_epi8(otherAlpha) == 0;
    const uint32_t colour =
        (colourWord & 0xffu) << 16 | (colourWord & 0xff00u) | (colourWord >> 16 & 0xffu);
    // Opaque throughout (a flat colour): the general path.
    if (!anyClear && oneAlpha && firstAlpha == 255)
        return false;
    p.release();
    p.version = nextConversion();
    p.width = w;
    p.height = h;
    p.opaque = false;
    p.mask = true;
    p.flat = false;
    p.colour = colour;
    // Every pixel partly covered, all alike (a dimming layer): no pixels kept.
    p.uniform = !anyClear && !anyOpaque && oneAlpha;
    if (p.uniform)
    {
        p.coverage = static_cast<uint8_t>(firstAlpha);
        decltype(p.bits)().swap(p.bits);
        const pixman_color_t c = colorOf(firstAlpha << 24);
        p.image = pixman_image_create_solid_fill(&c);
    }
    else
    {
        p.bits.swap(coverage);
        p.image = pixman_image_create_bits(PIXMAN_a8, w, h, p.bits.data(), stride);
    }
    return p.image != nullptr;
}

SdlRenderer::Picture* SdlRenderer::mirrored(Picture& p, const Texture2D* texture)
{
    if (p.mirror)
        return p.mirror;
    if (!unpack(p))
        return nullptr;
    makeRoom(p.bytes(), nullptr, false);
    auto* m = new Picture();
    m->owner = &p;
    if (p.bits.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height))
    {
        // Flipped from the converted copy, already premultiplied: neither the file
        // decoded again nor a flipped RGBA copy of the whole picture.
        ++converts_;
        Converter c(*m, p.width, p.height);
        // Neither a mask nor flat (those keep no such copy), so not one colour.
        c.premultiplied = true;
        c.oneColour = false;
        for (int y = 0; y < p.height; ++y)
        {
            const uint32_t* from = p.bits.data() + static_cast<std::size_t>(y) * p.width;
            std::reverse_copy(from, from + p.width, c.rowAt(y));
            c.classify(y);
        }
        if (!c.finish())
        {
            delete m;
            return nullptr;
        }
        p.mirror = m;
        return m;
    }
    const std::vector<unsigned char>& px = texture->getPixels();
    std::vector<unsigned char> flipped(px.size());
    const std::size_t row = static_cast<std::size_t>(p.width) * 4u;
    for (int y = 0; y < p.height; ++y)
    {
        const unsigned char* from = px.data() + static_cast<std::size_t>(y) * row;
        unsigned char* to = flipped.data() + static_cast<std::size_t>(y) * row;
        for (int x = 0; x < p.width; ++x)
            std::copy_n(from + static_cast<std::size_t>(p.width - 1 - x) * 4u, 4,
                        to + static_cast<std::size_t>(x) * 4u);
    }
    if (!convert(*m, flipped.data(), p.width, p.height))
    {
        delete m;
        return nullptr;
    }
    p.mirror = m;
    const_cast<Texture2D*>(texture)->releasePixels();
    return m;
}

bool SdlRenderer::unpack(Picture& p)
{
    // Room first, as for a conversion: what this frame does not draw makes way.
    if (!p.image && !p.packed.empty())
        makeRoom(p.bits.capacity()
                     ? 0u
                     : static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4u,
                 nullptr, false);
    const bool wasPacked = !p.image;
    const bool ok = p.unpacked(frameNo_);
    unpacks_ += ok && wasPacked ? 1u : 0u;
    return ok;
}

std::size_t SdlRenderer::getPictureBytes() const
{
    std::size_t n = 0;
    for (const auto& entry : pictures_) n += entry.second->bytes();
    return n;
}

pixman_image_t* SdlRenderer::piece(Picture& p, int x, int y, int w, int h)
{
    if (p.uniform)
    {
        // A turned draw samples the mask's pixels: they are made now, and kept.
        const int stride = (p.width + 3) & ~3;
        p.bits.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(p.height) / 4u);
        std::memset(p.bits.data(), p.coverage, p.bits.size() * sizeof(uint32_t));
        pixman_image_t* bits =
            pixman_image_create_bits(PIXMAN_a8, p.width, p.height, p.bits.data(), stride);
        if (!bits)
            return nullptr;
        pixman_image_unref(p.image);
        p.image = bits;
        p.uniform = false;
    }
    if (!unpack(p))
        return nullptr;
    if (x == 0 && y == 0 && w == p.width && h == p.height)
        return p.image;
    for (const Picture::Piece& pc : p.pieces)
        if (pc.x == x && pc.y == y && pc.w == w && pc.h == h)
            return pc.image;
    pixman_image_t* img = nullptr;
    if (p.mask)
    {
        const int stride = (p.width + 3) & ~3;
        auto* base = reinterpret_cast<unsigned char*>(p.bits.data());
        // a8 rows start on any byte; pixman reads them a byte at a time.
        img = pixman_image_create_bits(
            PIXMAN_a8, w, h,
            reinterpret_cast<uint32_t*>(base + static_cast<std::size_t>(y) * stride + x), stride);
    }
    else
    {
        img = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h,
                                       p.bits.data() + static_cast<std::size_t>(y) * p.width + x,
                                       p.width * 4);
    }
    if (img)
        p.pieces.push_back({x, y, w, h, img});
    return img;
}

bool SdlRenderer::unpacksAlone(const Picture& p, int w, int h)
{
    return !p.image && !p.packed.empty() && !p.mask &&
           2 * static_cast<long>(w) * h < static_cast<long>(p.width) * p.height;
}

void SdlRenderer::ImageUnref::operator()(pixman_image_t* image) const
{
    pixman_image_unref(image);
}

SdlRenderer::PieceImage SdlRenderer::packedPiece(const Picture& p, int x, int y, int w, int h,
                                                 std::vector<uint32_t>& bits)
{
    if (!unpacksAlone(p, w, h) || w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > p.width ||
        y + h > p.height)
        return nullptr;
    bits.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    RowUnpacker rows(p.packed, p.packedRows, static_cast<std::size_t>(p.width),
                     static_cast<std::size_t>(x), static_cast<std::size_t>(x + w));
    if (!rows.rows(static_cast<std::size_t>(y), static_cast<std::size_t>(y + h), bits.data()))
        return nullptr;
    return PieceImage(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, bits.data(), w * 4));
}

pixman_image_t* SdlRenderer::solid(uint32_t argb, bool componentAlpha)
{
    const uint64_t key = static_cast<uint64_t>(argb) | (componentAlpha ? 1ull << 32 : 0ull);
    auto it = solids_.find(key);
    if (it != solids_.end())
        return it->second;
    if (solids_.size() >= 512)
    {
        // Fades and colour actions ask for a new colour every frame: start afresh.
        for (auto& entry : solids_) pixman_image_unref(entry.second);
        solids_.clear();
    }
    const pixman_color_t c = colorOf(argb);
    pixman_image_t* img = pixman_image_create_solid_fill(&c);
    if (componentAlpha)
        pixman_image_set_component_alpha(img, 1);
    solids_.emplace(key, img);
    return img;
}

void SdlRenderer::drawQuad(const Texture2D* texture, const Rect& texRectPixels,
                           const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                           uint8 opacity, bool flipX, bool flipY, bool additive)
{
    if (!texture || opacity == 0 || quadSize.width == 0.0f || quadSize.height == 0.0f)
        return;
    // The same draw of the same picture as last frame: its command as it was.
    if (takeCommands_)
        if (const Command* was = takenCommand(texture, texRectPixels, toWorld, quadSize,
                                              Asked::tailOf(tint, opacity, flipX, flipY, additive)))
        {
            Command& c = commands_.emplace_back(*was);
            c.hidden = false;
            opaqueDraws_ |= c.opaque;
            c.takenFrom = static_cast<uint32_t>(takeNext_ - 1);
            c.shows->drawnIn = frameNo_;
            ++drawCalls_;
            return;
        }
    workOut(texture, texRectPixels, toWorld, quadSize, tint, opacity, flipX, flipY, additive);
}

void SdlRenderer::workOut(const Texture2D* texture, const Rect& texRectPixels,
                          const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                          uint8 opacity, bool flipX, bool flipY, bool additive)
{
    // A picture with no converted copy and a known size waits for the frame's
    // end: if its draws are all hidden it is not converted at all. The box is
    // the whole quad's, a pixel wider each way, so it holds wherever the draw
    // lands once converted; unknown, it hides nothing under it.
    if (!texture->isDecodePending() && texture->getPixelsWide() > 0 &&
        texture->getPixelsHigh() > 0 && pictures_.find(texture) == pictures_.end())
    {
        const Rect r = rectApplyTransform(Rect(0, 0, quadSize.width, quadSize.height),
                                          frameXf_.concat(toWorld));
        const Box box{static_cast<int>(std::floor(r.getMinX())) - 1,
                      static_cast<int>(std::floor(r.getMinY())) - 1,
                      static_cast<int>(std::ceil(r.getMaxX())) + 1,
                      static_cast<int>(std::ceil(r.getMaxY())) + 1};
        const Box drawn = clipBox(box);
        if (drawn.empty())
            return;
        // Its texture's release hook scrubs the draw, should it die first.
        if (!texture->backendHandle)
            const_cast<Texture2D*>(texture)->backendHandle = this;
        ++drawCalls_;
        Command c;
        ++deferredDraws_;
        c.deferred = texture;
        c.asked = Asked{texture, toWorld, texRectPixels, quadSize, clips_.back(), tint.r, tint.g,
                        tint.b,  opacity, flipX,         flipY,    additive,      false};
        c.size = quadSize;
        c.tint = tint;
        c.opacity = opacity;
        c.additive = additive;
        c.box = box;
        c.drawn = drawn;
        c.clip = clips_.back();
        record(c);
        return;
    }
    // Made in its place in the frame's list (a draw is recorded every frame).
    Command& c = commands_.emplace_back();
    if (quadCommand(texture, texRectPixels, toWorld, quadSize, tint, opacity, flipX, flipY,
                    additive, c))
    {
        ++drawCalls_;
        opaqueDraws_ |= c.opaque;
    }
    else
        commands_.pop_back();
}

bool SdlRenderer::quadCommand(const Texture2D* texture, const Rect& texRectPixels,
                              const AffineTransform& toWorld, const Size& quadSize, Rgb tint,
                              uint8 opacity, bool flipX, bool flipY, bool additive, Command& c)
{
    Picture* pic = upload(texture);
    if (!pic)
        return false;
    Picture* const shows = pic;
    // What was asked for, so the next frame asking the same takes the command.
    c.asked = Asked{texture, toWorld, texRectPixels, quadSize, clips_.back(), tint.r, tint.g,
                    tint.b,  opacity, flipX,         flipY,    additive,      false};
    c.size = quadSize;
    // The piece of the picture drawn, in whole pixels inside the picture.
    int rx = roundedInt(texRectPixels.getMinX());
    int ry = roundedInt(texRectPixels.getMinY());
    int rw = roundedInt(texRectPixels.size.width);
    int rh = roundedInt(texRectPixels.size.height);
    rx = std::clamp(rx, 0, pic->width);
    ry = std::clamp(ry, 0, pic->height);
    rw = std::min(rw, pic->width - rx);
    rh = std::min(rh, pic->height - ry);
    if (rw <= 0 || rh <= 0)
        return false;

    // Piece pixels (x right, y down) → node space (y up) → output pixels.
    const AffineTransform toFrame = frameXf_.concat(toWorld);
    const float sx = quadSize.width / static_cast<float>(rw);
    const float sy = quadSize.height / static_cast<float>(rh);
    auto pieceToFrame = [&](bool mirrorX) {
        AffineTransform n;
        n.a = mirrorX ? -sx : sx;
        n.tx = mirrorX ? quadSize.width : 0.0f;
        n.d = flipY ? sy : -sy;
        n.ty = flipY ? 0.0f : quadSize.height;
        return toFrame.concat(n);
    };
    AffineTransform t = pieceToFrame(flipX);
    if (pic->flat)
    {
        const uint32_t op = opacity;
        const uint32_t r = mul255(mul255(pic->colour >> 16 & 0xff, tint.r), op);
        const uint32_t g = mul255(mul255(pic->colour >> 8 & 0xff, tint.g), op);
        const uint32_t b = mul255(mul255(pic->colour & 0xff, tint.b), op);
        if (!fillCommand(toFrame, quadSize, op << 24 | r << 16 | g << 8 | b, additive, c))
            return false;
        c.shows = shows;
        return true;
    }
    if (!pic->mask && near(t.a, -1.0f, 1e-4f) && near(t.d, 1.0f, 1e-4f) && near(t.b, 0.0f, 1e-5f) &&
        near(t.c, 0.0f, 1e-5f))
    {
        // Mirrored at 1:1: the mirrored twin drawn straight.
        if (Picture* m = mirrored(*pic, texture))
        {
            pic = m;
            rx = pic->width - rx - rw;
            t = pieceToFrame(!flipX);
        }
        else
            c.fresh = true;  // tried again next time
    }

    const bool turned = !near(t.b, 0.0f, 1e-5f) || !near(t.c, 0.0f, 1e-5f);
    const bool oneToOne = !turned && near(t.a, 1.0f, 1e-4f) && near(t.d, 1.0f, 1e-4f);

    // Where it lands, in output pixels.
    Box box;
    if (oneToOne)
    {
        box.x0 = static_cast<int>(std::floor(t.tx));
        box.y0 = static_cast<int>(std::floor(t.ty));
        box.x1 = box.x0 + rw;
        box.y1 = box.y0 + rh;
    }
    else
    {
        const Rect r =
            rectApplyTransform(Rect(0, 0, static_cast<float>(rw), static_cast<float>(rh)), t);
        if (turned)
        {
            box = {static_cast<int>(std::floor(r.getMinX())),
                   static_cast<int>(std::floor(r.getMinY())),
                   static_cast<int>(std::ceil(r.getMaxX())),
                   static_cast<int>(std::ceil(r.getMaxY()))};
        }
        else
        {
            // Whole pixels of the rounded size, centred on where the picture falls,
            // so a moving picture keeps its size, and the picture scaled to fill
            // exactly that box: drawn the same wherever it stands, the same as its
            // scaled copy drawn 1:1 there.
            const int bw = static_cast<int>(std::lround(r.size.width));
            const int bh = static_cast<int>(std::lround(r.size.height));
            box.x0 = static_cast<int>(
                std::floor(r.getMinX() + 0.5f * (r.size.width - static_cast<float>(bw))));
            box.y0 = static_cast<int>(
                std::floor(r.getMinY() + 0.5f * (r.size.height - static_cast<float>(bh))));
            box.x1 = box.x0 + bw;
            box.y1 = box.y0 + bh;
            const float kx = static_cast<float>(bw) / static_cast<float>(rw);
            const float ky = static_cast<float>(bh) / static_cast<float>(rh);
            t.a = t.a < 0.0f ? -kx : kx;
            t.tx = static_cast<float>(t.a < 0.0f ? box.x1 : box.x0);
            t.d = t.d < 0.0f ? -ky : ky;
            t.ty = static_cast<float>(t.d < 0.0f ? box.y1 : box.y0);
            t.b = 0.0f;
            t.c = 0.0f;
        }
    }
    const Box drawn = clipBox(box);
    if (drawn.empty())
        return false;

    c.kind = Command::Kind::Picture;
    c.pic = pic;
    c.shows = shows;
    c.version = pic->version;
    c.rx = rx;
    c.ry = ry;
    c.rw = rw;
    c.rh = rh;
    c.t = t;
    c.tint = tint;
    c.opacity = opacity;
    c.additive = additive;
    c.turned = turned;
    c.oneToOne = oneToOne;
    // Every pixel of its box written opaque.
    c.opaque = pic->opaque && opacity == 255 && !additive && !turned;
    c.box = box;
    c.drawn = drawn;
    c.clip = clips_.back();
    return true;
}

// The most boxes one picture keeps scaled copies (and boxes asked for once) of;
// each frame of a sheet counts for one.
constexpr std::size_t kMostScaledSizes = 48;

int SdlRenderer::findScaled(const Picture& p, const Command& c)
{
    const int w = c.box.x1 - c.box.x0;
    const int h = c.box.y1 - c.box.y0;
    const bool mirrorX = c.t.a < 0.0f;
    const bool mirrorY = c.t.d < 0.0f;
    for (const Picture::Scaled& e : p.scaled)
        if (e.rx == c.rx && e.ry == c.ry && e.rw == c.rw && e.rh == c.rh && e.w == w && e.h == h &&
            e.mirrorX == mirrorX && e.mirrorY == mirrorY)
            return static_cast<int>(&e - p.scaled.data());
    return -1;
}

std::size_t SdlRenderer::scaledEntry(Picture& p, const Command& c)
{
    if (const int found = findScaled(p, c); found >= 0)
        return static_cast<std::size_t>(found);
    const int w = c.box.x1 - c.box.x0;
    const int h = c.box.y1 - c.box.y0;
    const bool mirrorX = c.t.a < 0.0f;
    const bool mirrorY = c.t.d < 0.0f;
    if (p.scaled.size() >= kMostScaledSizes)
    {
        // The size drawn longest ago makes room.
        auto oldest = std::min_element(
            p.scaled.begin(), p.scaled.end(),
            [](const Picture::Scaled& a, const Picture::Scaled& b) { return a.usedIn < b.usedIn; });
        delete oldest->copy;
        p.scaled.erase(oldest);
    }
    p.scaled.push_back({c.rx, c.ry, c.rw, c.rh, w, h, mirrorX, mirrorY, 0, frameNo_, nullptr});
    return p.scaled.size() - 1;
}

SdlRenderer::Picture* SdlRenderer::scaledCopy(Picture& p, const Command& c)
{
    // Drawn as a filled box at any size.
    if (p.uniform)
        return nullptr;
    const std::size_t which = scaledEntry(p, c);
    Picture::Scaled& e = p.scaled[which];
    e.usedIn = frameNo_;
    if (!e.copy && ++e.asked >= 2)
    {
        // Room made first; a copy that still does not fit beside what the
        // frame shows is kept only packed, and drawn from its packed rows.
        const std::size_t bytes =
            static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h) * 4u;
        makeRoom(bytes, nullptr, false);
        const bool fits = getPictureBytes() + bytes <= pictureBudget_;
        Picture* copy = makeScaled(p, which, !fits && !p.mask);
        p.scaled[which].copy = copy;
        return copy;
    }
    return e.copy;
}

SdlRenderer::Picture* SdlRenderer::makeScaled(Picture& p, std::size_t which, bool packedOnly)
{
    const Picture::Scaled& e = p.scaled[which];
    if (e.w <= 0 || e.h <= 0)
        return nullptr;
    // A copy kept packed of a picture packed away is made from the rows each of
    // its bands samples, so the picture is never unpacked whole for it.
    if (packedOnly && !p.mask && !p.image && !p.packed.empty() && !p.uniform && !p.flat)
    {
        auto* m = new Picture();
        m->owner = &p;
        if (scaleIntoPacked(nullptr, *m, e.w, e.h, &p, which))
            return m;
        delete m;
        return makeScaled(p, which, false);
    }
    std::vector<uint32_t> pieceBits;
    const PieceImage fromPacked = packedPiece(p, e.rx, e.ry, e.rw, e.rh, pieceBits);
    pixman_image_t* from = fromPacked ? fromPacked.get() : piece(p, e.rx, e.ry, e.rw, e.rh);
    if (!from)
        return nullptr;
    const pixman_transform_t xf = toPixman(scaledToPiece(p, which));
    pixman_image_set_transform(from, &xf);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    auto* m = new Picture();
    m->owner = &p;
    bool made = false;
    if (p.mask)
    {
        // A coverage mask scales to a coverage mask of the same colour.
        m->mask = true;
        m->colour = p.colour;
        m->width = e.w;
        m->height = e.h;
        const int stride = (e.w + 3) & ~3;
        m->bits.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(e.h) / 4u);
        m->image = pixman_image_create_bits(PIXMAN_a8, e.w, e.h, m->bits.data(), stride);
        if (m->image)
        {
            pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, m->image, 0, 0, 0, 0, 0, 0, e.w,
                                     e.h);
            made = true;
        }
    }
    else if (packedOnly)
    {
        made = scaleIntoPacked(from, *m, e.w, e.h);
    }
    else
    {
        Converter cv(*m, e.w, e.h);
        cv.premultiplied = true;
        cv.oneColour = false;
        pixman_image_t* to =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, e.w, e.h, cv.rowAt(0), e.w * 4);
        if (to)
        {
            pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, e.w, e.h);
            pixman_image_unref(to);
            for (int y = 0; y < e.h; ++y) cv.classify(y);
            made = cv.finish();
        }
    }
    pixman_image_set_transform(from, nullptr);
    pixman_image_set_filter(from, PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_NONE);
    if (!made)
    {
        delete m;
        // One that does not pack is made whole.
        return packedOnly && !p.mask ? makeScaled(p, which, false) : nullptr;
    }
    return m;
}

AffineTransform SdlRenderer::scaledToPiece(const Picture& p, std::size_t which)
{
    const Picture::Scaled& e = p.scaled[which];
    // The copy's pixels back into the piece: the transform the draw itself
    // would use, less where the box stands.
    AffineTransform inv;
    inv.a = static_cast<float>(e.rw) / static_cast<float>(e.w) * (e.mirrorX ? -1.0f : 1.0f);
    inv.tx = e.mirrorX ? static_cast<float>(e.rw) : 0.0f;
    inv.d = static_cast<float>(e.rh) / static_cast<float>(e.h) * (e.mirrorY ? -1.0f : 1.0f);
    inv.ty = e.mirrorY ? static_cast<float>(e.rh) : 0.0f;
    return inv;
}

bool SdlRenderer::scaleIntoPacked(pixman_image_t* from, Picture& m, int w, int h,
                                  Picture* packedFrom, std::size_t which)
{
    // The copy is drawn a band of rows at a time into one reused buffer, each
    // band classified and packed: its pixels are never held whole. A band
    // samples the piece exactly as the whole copy's rows would (the same
    // transform, read from the band's first row).
    //
    // From a picture packed away (`packedFrom`), each band samples only the
    // piece's rows it reads, unpacked into a buffer of their own: those its
    // samples fall between, and two more each side, so it reads the same
    // pixels as from the whole piece, padded only where the piece ends.
    const Picture::Scaled e = packedFrom ? packedFrom->scaled[which] : Picture::Scaled{};
    const AffineTransform inv = packedFrom ? scaledToPiece(*packedFrom, which) : AffineTransform();
    const pixman_transform_t xf = toPixman(inv);
    std::vector<uint32_t> sourceRows;
    std::unique_ptr<RowUnpacker> unpacker;
    if (packedFrom)
        unpacker = std::make_unique<RowUnpacker>(
            packedFrom->packed, packedFrom->packedRows, static_cast<std::size_t>(packedFrom->width),
            static_cast<std::size_t>(e.rx), static_cast<std::size_t>(e.rx + e.rw));
    const auto row = static_cast<std::size_t>(w);
    Converter cv(m, w, h, false);
    cv.premultiplied = true;
    cv.oneColour = false;
    const int step = static_cast<int>(std::max<std::size_t>(1u, kBandPixels / row));
    if (band_.size() < row * static_cast<std::size_t>(std::min(step, h)))
        band_.resize(row * static_cast<std::size_t>(std::min(step, h)));
    std::vector<uint32_t> last(row);
    m.packedRows.resize(static_cast<std::size_t>(h) + 1u);
    const std::size_t most = row * static_cast<std::size_t>(h) / 2u;
    for (int y0 = 0; y0 < h; y0 += step)
    {
        const int bh = std::min(step, h - y0);
        pixman_image_t* source = from;
        if (packedFrom)
        {
            // Where the band's first and last rows sample the piece, less the
            // half pixel bilinear sampling reads from.
            const double top = inv.d * (y0 + 0.5) + inv.ty - 0.5;
            const double bottom = inv.d * (y0 + bh - 0.5) + inv.ty - 0.5;
            const int sy0 =
                std::clamp(static_cast<int>(std::floor(std::min(top, bottom))) - 2, 0, e.rh - 1);
            const int sy1 =
                std::clamp(static_cast<int>(std::floor(std::max(top, bottom))) + 4, sy0 + 1, e.rh);
            sourceRows.resize(static_cast<std::size_t>(e.rw) * static_cast<std::size_t>(sy1 - sy0));
            if (!unpacker->rows(static_cast<std::size_t>(e.ry + sy0),
                                static_cast<std::size_t>(e.ry + sy1), sourceRows.data()))
                return false;
            source = pixman_image_create_bits(PIXMAN_a8r8g8b8, e.rw, sy1 - sy0, sourceRows.data(),
                                              e.rw * 4);
            if (!source)
                return false;
            pixman_transform_t shifted = xf;
            shifted.matrix[1][2] -= pixman_int_to_fixed(sy0);
            pixman_image_set_transform(source, &shifted);
            pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        }
        pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, bh, band_.data(), w * 4);
        if (!to)
        {
            if (packedFrom)
                pixman_image_unref(source);
            return false;
        }
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, to, 0, y0, 0, 0, 0, 0, w, bh);
        pixman_image_unref(to);
        if (packedFrom)
            pixman_image_unref(source);
        cv.band = band_.data();
        cv.bandY0 = y0;
        for (int y = y0; y < y0 + bh; ++y)
        {
            cv.classify(y);
            const uint32_t* px = cv.rowAt(y);
            const uint32_t* above = y % kKeyRows == 0 ? nullptr : y == y0 ? last.data() : px - row;
            m.packedRows[static_cast<std::size_t>(y)] = static_cast<uint32_t>(m.packed.size());
            packRow(px, above, row, m.packed);
        }
        if (m.packed.size() > most)
            return false;
        std::copy_n(cv.rowAt(y0 + bh - 1), row, last.data());
    }
    m.packedRows.back() = static_cast<uint32_t>(m.packed.size());
    m.packed.shrink_to_fit();
    return cv.finish();
}

void SdlRenderer::drawPicture(const Command& c)
{
    if (!c.oneToOne && !c.turned)
    {
        // Scaled: its scaled copy drawn 1:1 where there is one.
        if (Picture* copy = scaledCopy(*c.pic, c))
        {
            Command one = c;
            one.pic = copy;
            one.rx = 0;
            one.ry = 0;
            one.rw = copy->width;
            one.rh = copy->height;
            one.oneToOne = true;
            drawPicture(one);
            return;
        }
    }
    Picture& p = *c.pic;
    if (p.uniform && !c.turned)
    {
        // The box filled with the colour, tint and opacity times the coverage: the
        // same pixels as the colour drawn through a mask of that coverage.
        const uint32_t op = c.opacity;
        const uint32_t r = mul255(mul255(p.colour >> 16 & 0xff, c.tint.r), op);
        const uint32_t g = mul255(mul255(p.colour >> 8 & 0xff, c.tint.g), op);
        const uint32_t b = mul255(mul255(p.colour & 0xff, c.tint.b), op);
        const Box& drawn = c.drawn;
        clearUnder(drawn, nullptr, false);
        const uint32_t argb = scale4(op << 24 | r << 16 | g << 8 | b, p.coverage);
        if (c.additive)
        {
            pixman_image_composite32(PIXMAN_OP_ADD, solid(argb), nullptr, frame_, 0, 0, 0, 0,
                                     drawn.x0, drawn.y0, drawn.x1 - drawn.x0, drawn.y1 - drawn.y0);
            return;
        }
        // Blended a row at a time as overRow blends a picture of that one
        // value (the same pixels as the colour's blend): a dimming layer over
        // the whole frame, eight pixels at a time where AVX2 is there.
        spanBuffer_.assign(static_cast<std::size_t>(std::max(0, drawn.x1 - drawn.x0)), argb);
        int nr = 0;
        const pixman_box32_t* clip = pixman_region32_rectangles(clipNow_, &nr);
        for (int i = 0; i < nr; ++i)
        {
            const int x0 = std::max(clip[i].x1, drawn.x0), x1 = std::min(clip[i].x2, drawn.x1);
            const int y1 = std::min(clip[i].y2, drawn.y1);
            for (int y = std::max(clip[i].y1, drawn.y0); x0 < x1 && y < y1; ++y)
                overRow(fb_ + static_cast<std::size_t>(y) * fbW_ + x0, spanBuffer_.data(), x1 - x0,
                        255u);
        }
        return;
    }
    if (c.oneToOne && !p.image && !p.packed.empty())
    {
        drawPacked(c, p);
        return;
    }
    // Scaled through its transform (a size not drawn before), a frame of a
    // sheet packed away is unpacked on its own.
    std::vector<uint32_t> pieceBits;
    PieceImage fromPacked;
    if (!c.oneToOne && !c.turned)
        fromPacked = packedPiece(p, c.rx, c.ry, c.rw, c.rh, pieceBits);
    if (!fromPacked && !unpack(p))
    {
        log("sdl: cannot unpack a %dx%d picture", p.width, p.height);
        return;
    }
    const AffineTransform& t = c.t;
    const Box& box = c.box;
    const Box& drawn = c.drawn;
    const Rgb tint = c.tint;
    const bool additive = c.additive;
    const bool turned = c.turned;
    const bool oneToOne = c.oneToOne;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const uint32_t op = c.opacity;
    const bool plainOpaque = p.opaque && op == 255 && !additive;
    pixman_image_t* src = p.image;
    int srcX = 0, srcY = 0;  // where the picture's origin sits, for untransformed draws

    if (oneToOne)
    {
        srcX = c.rx - box.x0;
        srcY = c.ry - box.y0;
        if (!p.mask && !additive && white)
        {
            drawRuns(c, p, srcX, srcY);
            return;
        }
    }
    else
    {
        if (turned && !p.mask && !additive && white && drawTurned(c))
            return;
        src = fromPacked ? fromPacked.get() : piece(p, c.rx, c.ry, c.rw, c.rh);
        if (!src)
            return;
        // The inverse maps output pixel centres back into the piece.
        const pixman_transform_t inv = toPixman(t.inverse());
        pixman_image_set_transform(src, &inv);
        // Turned pictures are sampled nearest (their edges stay sharp, as do
        // mirrored 1:1 ones); scaled ones bilinear, their edges padded so a scaled
        // opaque picture stays opaque to its border.
        const bool mirrored1to1 =
            !turned && near(std::fabs(t.a), 1.0f, 1e-4f) && near(std::fabs(t.d), 1.0f, 1e-4f);
        pixman_image_set_filter(
            src, turned || mirrored1to1 ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr,
            0);
        pixman_image_set_repeat(src, turned ? PIXMAN_REPEAT_NONE : PIXMAN_REPEAT_PAD);
        srcX = 0;
        srcY = 0;
    }
    const int w = drawn.x1 - drawn.x0;
    const int h = drawn.y1 - drawn.y0;
    // Untransformed draws read the picture at an offset; transformed ones at the
    // output position itself (the transform takes it back into the picture).
    const int px0 = drawn.x0 + srcX;
    const int py0 = drawn.y0 + srcY;

    if (p.mask)
    {
        // One colour through its coverage: the colour, tint and opacity together.
        const uint32_t r = mul255(mul255(p.colour >> 16 & 0xff, tint.r), op);
        const uint32_t g = mul255(mul255(p.colour >> 8 & 0xff, tint.g), op);
        const uint32_t b = mul255(mul255(p.colour & 0xff, tint.b), op);
        clearUnder(drawn, nullptr, false);
        pixman_image_composite32(additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER,
                                 solid(op << 24 | r << 16 | g << 8 | b), src, frame_, 0, 0, px0,
                                 py0, drawn.x0, drawn.y0, w, h);
    }
    else
    {
        const bool covers = plainOpaque && !turned;
        clearUnder(drawn, nullptr, covers);
        blendPicture(c, covers, src, px0, py0, drawn);
    }
    if (!oneToOne)
    {
        pixman_image_set_transform(src, nullptr);
        pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(src, PIXMAN_REPEAT_NONE);
    }
}

void SdlRenderer::drawRuns(const Command& c, const Picture& p, int srcX, int srcY)
{
    const Box& drawn = c.drawn;
    const uint32_t op = c.opacity;
    if (p.opaque && op == 255)
    {
        clearUnder(drawn, nullptr, true);
    }
    else if (op == 255 && c.rw * c.rh >= kSplitMinPixels && pixman_region32_not_empty(pending_))
    {
        // A large picture (a backdrop) leaves the clear to its see-through
        // pixels where it shows; where it does not, an opaque draw after it
        // covers the frame.
        pixman_region32_t runs;
        pixman_region32_init(&runs);
        pixman_region32_copy(&runs, &p.opaqueRuns);
        pixman_region32_translate(&runs, -srcX, -srcY);
        pixman_region32_intersect(&runs, &runs, clipNow_);
        pixman_region32_t covered;
        pixman_region32_init_rect(&covered, drawn.x0, drawn.y0,
                                  static_cast<unsigned>(drawn.x1 - drawn.x0),
                                  static_cast<unsigned>(drawn.y1 - drawn.y0));
        pixman_region32_subtract(&covered, &covered, clipNow_);
        pixman_region32_union(&runs, &runs, &covered);
        pixman_region32_fini(&covered);
        clearUnder(drawn, &runs, false);
        pixman_region32_fini(&runs);
    }
    else
    {
        clearUnder(drawn, nullptr, false);
    }
    // Row by row within each rectangle of the clip (in picture pixels): opaque
    // runs copied (at full opacity), partly transparent ones blended,
    // transparent ones skipped.
    const std::size_t stride = static_cast<std::size_t>(p.width);
    int nq = 0;
    const pixman_box32_t* clip = pixman_region32_rectangles(clipNow_, &nq);
    for (int i = 0; i < nq; ++i)
    {
        const pixman_box32_t q{
            std::max(clip[i].x1, drawn.x0) + srcX, std::max(clip[i].y1, drawn.y0) + srcY,
            std::min(clip[i].x2, drawn.x1) + srcX, std::min(clip[i].y2, drawn.y1) + srcY};
        if (q.x1 >= q.x2 || q.y1 >= q.y2)
            continue;
        const RunsSource from{p.bits.data(), stride, 0, 0};
        drawRunsOf(&p.opaqueRuns, q, op == 255, op, from, srcX, srcY);
        drawRunsOf(&p.partialRuns, q, false, op, from, srcX, srcY);
    }
}

void SdlRenderer::drawRunsOf(const pixman_region32_t* runs, const pixman_box32_t& q, bool copy,
                             uint32_t op, const RunsSource& from, int srcX, int srcY)
{
    // The runs lie in bands from top to bottom, so those `q` meets are found
    // from the first band reaching into it.
    int n = 0;
    const pixman_box32_t* r = pixman_region32_rectangles(runs, &n);
    const pixman_box32_t* end = r + n;
    r = std::partition_point(r, end, [&q](const pixman_box32_t& b) { return b.y2 <= q.y1; });
    for (; r != end && r->y1 < q.y2; ++r)
    {
        const int x0 = std::max(r->x1, q.x1);
        const int x1 = std::min(r->x2, q.x2);
        if (x0 >= x1)
            continue;
        const int y1 = std::min(r->y2, q.y2);
        for (int y = std::max(r->y1, q.y1); y < y1; ++y)
        {
            const uint32_t* px =
                from.bits + static_cast<std::size_t>(y - from.y0) * from.stride + (x0 - from.x0);
            uint32_t* to = fb_ + static_cast<std::size_t>(y - srcY) * fbW_ + (x0 - srcX);
            if (copy)
                std::memcpy(to, px, static_cast<std::size_t>(x1 - x0) * sizeof(uint32_t));
            else
                overRow(to, px, x1 - x0, op);
        }
    }
}

void SdlRenderer::blendPicture(const Command& c, bool covers, pixman_image_t* src, int px0, int py0,
                               const Box& to)
{
    const Rgb tint = c.tint;
    const uint32_t op = c.opacity;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    const int w = to.x1 - to.x0;
    const int h = to.y1 - to.y0;
    if (white || c.additive)
    {
        pixman_image_t* mask = nullptr;
        if (!white)
            mask = solid(
                op << 24 | mul255(tint.r, op) << 16 | mul255(tint.g, op) << 8 | mul255(tint.b, op),
                true);
        else if (op != 255)
            mask = solid(op << 24);
        pixman_image_composite32(
            c.additive ? PIXMAN_OP_ADD : (covers ? PIXMAN_OP_SRC : PIXMAN_OP_OVER), src, mask,
            frame_, px0, py0, 0, 0, to.x0, to.y0, w, h);
        return;
    }
    // A tinted picture: the frame keeps (1 - alpha x opacity) of itself, then
    // gains the picture's colours times the tint and the opacity.
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, src, op == 255 ? nullptr : solid(op << 24),
                             frame_, px0, py0, 0, 0, to.x0, to.y0, w, h);
    pixman_image_composite32(
        PIXMAN_OP_ADD, src,
        solid(op << 24 | mul255(tint.r, op) << 16 | mul255(tint.g, op) << 8 | mul255(tint.b, op),
              true),
        frame_, px0, py0, 0, 0, to.x0, to.y0, w, h);
}

void SdlRenderer::drawPacked(const Command& c, Picture& p)
{
    // Only where this draw may touch (its box within the clip and what the
    // frame redraws), a band of rows at a time through one reused buffer: the
    // same pixels as the picture unpacked and drawn 1:1, without its pixels
    // ever held whole (nor fresh pages faulted in for them).
    const int srcX = c.rx - c.box.x0;
    const int srcY = c.ry - c.box.y0;
    pixman_region32_t area;
    pixman_region32_init_rect(&area, c.drawn.x0, c.drawn.y0,
                              static_cast<unsigned>(c.drawn.x1 - c.drawn.x0),
                              static_cast<unsigned>(c.drawn.y1 - c.drawn.y0));
    pixman_region32_intersect(&area, &area, clipNow_);
    const bool covers = p.opaque && c.opacity == 255 && !c.additive;
    const bool white = c.tint.r == 255 && c.tint.g == 255 && c.tint.b == 255;
    // Drawn white where nothing is drawn yet this frame (a screen fading in or
    // out over the clear colour): unpacked straight into the frame as each
    // value shows over the clear colour, which is then not filled in first.
    bool overClear = false;
    if (white && !c.additive && !covers)
    {
        pixman_region32_t outside;
        pixman_region32_init(&outside);
        pixman_region32_subtract(&outside, &area, pending_);
        overClear = !pixman_region32_not_empty(&outside);
        pixman_region32_fini(&outside);
    }
    const OverColour over{c.opacity, clearArgb_};
    clearUnder(c.drawn, nullptr, covers || overClear);
    int n = 0;
    const pixman_box32_t* rects = pixman_region32_rectangles(&area, &n);
    const pixman_box32_t* ext = pixman_region32_extents(&area);
    // One pass down the rows of the area's columns, however many rectangles
    // it has (a backdrop cut around the panels on it): each row is unpacked
    // once, not once for each rectangle it crosses, nor with the rows back up
    // to its key row again for each rectangle.
    const auto span = static_cast<std::size_t>(std::max(0, ext->x2 - ext->x1));
    const int step =
        static_cast<int>(std::max<std::size_t>(1u, kBandPixels / std::max<std::size_t>(span, 1u)));
    RowUnpacker rows(p.packed, p.packedRows, static_cast<std::size_t>(p.width),
                     static_cast<std::size_t>(ext->x1 + srcX),
                     static_cast<std::size_t>(ext->x2 + srcX), overClear ? &over : nullptr);
    const bool straight = (covers && white) || overClear;
    bool failed = false;
    for (int i = 0; i < n && !failed;)
    {
        // The rectangles of one band: the same rows, left to right.
        int j = i + 1;
        while (j < n && rects[j].y1 == rects[i].y1) ++j;
        const int by1 = rects[i].y1, by2 = rects[i].y2;
        if (straight && j == i + 1 && rects[i].x1 == ext->x1 && rects[i].x2 == ext->x2)
        {
            // Opaque, or over the clear colour, and the band as wide as the
            // area: unpacked straight into the frame.
            failed = !rows.rows(static_cast<std::size_t>(by1 + srcY),
                                static_cast<std::size_t>(by2 + srcY),
                                fb_ + static_cast<std::size_t>(by1) * fbW_ + ext->x1,
                                static_cast<std::size_t>(fbW_));
            i = j;
            continue;
        }
        const std::size_t need = span * static_cast<std::size_t>(std::min(step, by2 - by1));
        if (band_.size() < need)
            band_.resize(need);
        for (int y = by1; y < by2 && !failed; y += step)
        {
            const int h = std::min(step, by2 - y);
            if (!rows.rows(static_cast<std::size_t>(y + srcY),
                           static_cast<std::size_t>(y + srcY + h), band_.data()))
            {
                failed = true;
                break;
            }
            for (int k = i; k < j; ++k)
            {
                const pixman_box32_t& r = rects[k];
                const int cx = r.x1 - ext->x1;
                if (straight)
                {
                    for (int row = 0; row < h; ++row)
                        std::memcpy(fb_ + static_cast<std::size_t>(y + row) * fbW_ + r.x1,
                                    band_.data() + static_cast<std::size_t>(row) * span + cx,
                                    static_cast<std::size_t>(r.x2 - r.x1) * sizeof(uint32_t));
                    continue;
                }
                if (white && !c.additive)
                {
                    // Blended by the picture's runs, as drawRuns blends an unpacked
                    // one: transparent runs skipped, opaque ones copied.
                    const pixman_box32_t q{r.x1 + srcX, y + srcY, r.x2 + srcX, y + h + srcY};
                    const RunsSource band{band_.data(), span, ext->x1 + srcX, y + srcY};
                    drawRunsOf(&p.opaqueRuns, q, c.opacity == 255, c.opacity, band, srcX, srcY);
                    drawRunsOf(&p.partialRuns, q, false, c.opacity, band, srcX, srcY);
                    continue;
                }
                pixman_image_t* from =
                    pixman_image_create_bits(PIXMAN_a8r8g8b8, static_cast<int>(span), h,
                                             band_.data(), static_cast<int>(span * 4u));
                if (!from)
                    continue;
                blendPicture(c, covers, from, cx, 0, Box{r.x1, y, r.x2, y + h});
                pixman_image_unref(from);
            }
        }
        i = j;
    }
    pixman_region32_fini(&area);
    if (failed)
        log("sdl: cannot unpack a %dx%d picture", p.width, p.height);
}

bool SdlRenderer::drawTurned(const Command& c)
{
    // A turned picture blended over the frame span by span: each row of its box
    // only where the turned quad crosses it, each pixel sampled nearest exactly
    // as pixman samples it (the pixel's centre through the same fixed-point
    // inverse, stepped along the row), opaque pixels copied, the rest blended.
    // pixman's general path for such a draw composites its whole box through
    // scanline buffers, which for the small turned bones of a figure costs
    // several times the pixels it draws.
    const Picture& p = *c.pic;
    const pixman_transform_t inv = toPixman(c.t.inverse());
    if (inv.matrix[2][0] != 0 || inv.matrix[2][1] != 0 || inv.matrix[2][2] != pixman_fixed_1)
        return false;
    // Along a row the sample moves by the matrix's first column, from row to row
    // by its second: exactly, as the transform of a pixel centre is rounded only
    // in the fractions of a pixel the whole steps leave alone.
    const pixman_fixed_t ux = inv.matrix[0][0];
    const pixman_fixed_t uy = inv.matrix[1][0];
    const pixman_fixed_t vx = inv.matrix[0][1];
    const pixman_fixed_t vy = inv.matrix[1][1];
    const int64_t w = c.rw;
    const int64_t h = c.rh;
    const uint32_t* bits =
        p.bits.data() + static_cast<std::size_t>(c.ry) * static_cast<std::size_t>(p.width) + c.rx;
    const std::size_t stride = static_cast<std::size_t>(p.width);
    const uint32_t op = c.opacity;
    const double perUx = ux != 0 ? 1.0 / static_cast<double>(ux) : 0.0;
    const double perUy = uy != 0 ? 1.0 / static_cast<double>(uy) : 0.0;
    clearUnder(c.drawn, nullptr, false);

    // Narrows [lo, hi] to the pixels along a row whose sample (s0 + i * step)
    // falls in [0, size) pixels, a pixel wider each way: each is checked exactly
    // below.
    auto narrow = [](int64_t s0, pixman_fixed_t step, double perStep, int64_t size, double& lo,
                     double& hi) {
        const double first = static_cast<double>(pixman_fixed_e) - static_cast<double>(s0);
        const double last = static_cast<double>(size) * 65536.0 - static_cast<double>(s0);
        if (step == 0)
        {
            if (first > 0.0 || last < 0.0)
                hi = lo - 1.0;
            return;
        }
        double a = first * perStep;
        double b = last * perStep;
        if (step < 0)
            std::swap(a, b);
        lo = std::max(lo, std::floor(a) - 1.0);
        hi = std::min(hi, std::ceil(b) + 1.0);
    };

    if (spanBuffer_.size() < static_cast<std::size_t>(fbW_))
        spanBuffer_.resize(static_cast<std::size_t>(fbW_));
    int n = 0;
    const pixman_box32_t* rects = pixman_region32_rectangles(clipNow_, &n);
    for (int r = 0; r < n; ++r)
    {
        const int x0 = std::max(rects[r].x1, c.drawn.x0);
        const int x1 = std::min(rects[r].x2, c.drawn.x1);
        const int y0 = std::max(rects[r].y1, c.drawn.y0);
        const int y1 = std::min(rects[r].y2, c.drawn.y1);
        if (x0 >= x1 || y0 >= y1)
            continue;
        pixman_vector_t v;
        v.vector[0] = pixman_int_to_fixed(x0) + pixman_fixed_1 / 2;
        v.vector[1] = pixman_int_to_fixed(y0) + pixman_fixed_1 / 2;
        v.vector[2] = pixman_fixed_1;
        if (!pixman_transform_point_3d(&inv, &v))
            return false;
        int64_t rowU = v.vector[0];
        int64_t rowV = v.vector[1];
        for (int y = y0; y < y1; ++y, rowU += vx, rowV += vy)
        {
            double lo = 0.0;
            double hi = static_cast<double>(x1 - x0 - 1);
            narrow(rowU, ux, perUx, w, lo, hi);
            narrow(rowV, uy, perUy, h, lo, hi);
            if (lo > hi)
                continue;
            // The samples inside the piece make one run along the row (both
            // limits are linear in the pixel): its ends found exactly.
            // (In 64 bits: far from the piece the samples need not fit 32.)
            auto inside = [&](int i) {
                const int64_t su = rowU + static_cast<int64_t>(ux) * i - 1;
                const int64_t sv = rowV + static_cast<int64_t>(uy) * i - 1;
                return su >= 0 && sv >= 0 && (su >> 16) < w && (sv >> 16) < h;
            };
            int i0 = static_cast<int>(lo);
            int i1 = static_cast<int>(hi);
            while (i0 <= i1 && !inside(i0)) ++i0;
            while (i1 >= i0 && !inside(i1)) --i1;
            if (i0 > i1)
                continue;
            int64_t u = rowU + static_cast<int64_t>(ux) * i0;
            int64_t t = rowV + static_cast<int64_t>(uy) * i0;
            uint32_t* out = fb_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(fbW_) + x0;
            // The samples gathered, then blended all alike, four at a time
            // (the pixels of a turned bone change between opaque, partly and not
            // at all every few pixels).
            uint32_t* span = spanBuffer_.data();
            for (int i = i0; i <= i1; ++i, u += ux, t += uy)
            {
                const std::size_t sx = static_cast<std::size_t>((u - pixman_fixed_e) >> 16);
                const std::size_t sy = static_cast<std::size_t>((t - pixman_fixed_e) >> 16);
                *span++ = bits[sy * stride + sx];
            }
            overRow(out + i0, spanBuffer_.data(), i1 - i0 + 1, op);
        }
    }
    return true;
}

void SdlRenderer::drawRect(const AffineTransform& toWorld, const Size& size, Rgba color)
{
    if (color.a == 0 || size.width == 0.0f || size.height == 0.0f)
        return;
    const uint32_t a = color.a;
    fill(frameXf_.concat(toWorld), size,
         a << 24 | mul255(color.r, a) << 16 | mul255(color.g, a) << 8 | mul255(color.b, a), false);
}

void SdlRenderer::fill(const AffineTransform& m, const Size& size, uint32_t argb, bool additive)
{
    Command c;
    if (fillCommand(m, size, argb, additive, c))
    {
        ++drawCalls_;
        record(c);
    }
}

bool SdlRenderer::fillCommand(const AffineTransform& m, const Size& size, uint32_t argb,
                              bool additive, Command& c)
{
    const uint32_t a = argb >> 24;
    if (a == 0 && !additive)
        return false;
    const bool turned = !near(m.b, 0.0f, 1e-5f) || !near(m.c, 0.0f, 1e-5f);
    const Rect r = rectApplyTransform(Rect(0, 0, size.width, size.height), m);
    const Box drawn = clipBox(turned ? Box{static_cast<int>(std::floor(r.getMinX())),
                                           static_cast<int>(std::floor(r.getMinY())),
                                           static_cast<int>(std::ceil(r.getMaxX())),
                                           static_cast<int>(std::ceil(r.getMaxY()))}
                                     : Box{static_cast<int>(std::floor(r.getMinX() + 0.5f)),
                                           static_cast<int>(std::floor(r.getMinY() + 0.5f)),
                                           static_cast<int>(std::floor(r.getMaxX() + 0.5f)),
                                           static_cast<int>(std::floor(r.getMaxY() + 0.5f))});
    if (drawn.empty())
        return false;
    c.kind = Command::Kind::Fill;
    c.t = m;
    c.size = size;
    c.argb = argb;
    c.additive = additive;
    c.turned = turned;
    c.opaque = a == 255 && !additive && !turned;
    c.box = drawn;
    c.drawn = drawn;
    c.clip = clips_.back();
    return true;
}

void SdlRenderer::drawFill(const Command& c)
{
    const Box& drawn = c.drawn;
    const uint32_t a = c.argb >> 24;
    if (!c.turned)
    {
        clearUnder(drawn, nullptr, a == 255 && !c.additive);
        const pixman_box32_t b{drawn.x0, drawn.y0, drawn.x1, drawn.y1};
        const pixman_color_t col = colorOf(c.argb);
        pixman_image_fill_boxes(
            c.additive ? PIXMAN_OP_ADD : (a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER), frame_, &col,
            1, &b);
        return;
    }
    clearUnder(drawn, nullptr, false);
    const AffineTransform& m = c.t;
    const Vec2 v[4] = {m.apply(Vec2(0, 0)), m.apply(Vec2(c.size.width, 0)),
                       m.apply(Vec2(c.size.width, c.size.height)), m.apply(Vec2(0, c.size.height))};
    auto pt = [](const Vec2& p) {
        return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
    };
    const pixman_triangle_t tris[2] = {{pt(v[0]), pt(v[1]), pt(v[2])},
                                       {pt(v[0]), pt(v[2]), pt(v[3])}};
    pixman_composite_triangles(c.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER, solid(c.argb), frame_,
                               PIXMAN_a8, 0, 0, 0, 0, 2, tris);
}

void SdlRenderer::pushClip(const Rect& designRect)
{
    const Vec2 a = frameXf_.apply(designRect.origin);
    const Vec2 b = frameXf_.apply(Vec2(designRect.getMaxX(), designRect.getMaxY()));
    Box r{static_cast<int>(std::floor(std::min(a.x, b.x))),
          static_cast<int>(std::floor(std::min(a.y, b.y))),
          static_cast<int>(std::ceil(std::max(a.x, b.x))),
          static_cast<int>(std::ceil(std::max(a.y, b.y)))};
    if (clips_.empty())
        clips_.push_back(viewport_);
    r = clipBox(r);
    r.x1 = std::max(r.x1, r.x0);
    r.y1 = std::max(r.y1, r.y0);
    clips_.push_back(r);
}

void SdlRenderer::popClip()
{
    // The design area's clip (the first one) stays to the end of the frame.
    if (clips_.size() > 1)
        clips_.pop_back();
}

bool SdlRenderer::Command::sameAs(const Command& o) const
{
    auto sameBox = [](const Box& a, const Box& b) {
        return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    // Where it lands first: a draw that moved, or another draw, differs there.
    return sameBox(box, o.box) && pic == o.pic && kind == o.kind && version == o.version &&
           (kind == Kind::Fill || version != 0) && rx == o.rx && ry == o.ry && rw == o.rw &&
           rh == o.rh && t.a == o.t.a && t.b == o.t.b && t.c == o.t.c && t.d == o.t.d &&
           t.tx == o.t.tx && t.ty == o.t.ty && size.width == o.size.width &&
           size.height == o.size.height && argb == o.argb && tint.r == o.tint.r &&
           tint.g == o.tint.g && tint.b == o.tint.b && opacity == o.opacity &&
           additive == o.additive && sameBox(drawn, o.drawn) && sameBox(clip, o.clip);
}

inline uint64_t SdlRenderer::Asked::tailOf(Rgb tint, uint8 opacity, bool flipX, bool flipY,
                                           bool additive)
{
    // As a bool is held (0 or 1), as the record holds them.
    const unsigned char bytes[8] = {tint.r,
                                    tint.g,
                                    tint.b,
                                    opacity,
                                    static_cast<unsigned char>(flipX),
                                    static_cast<unsigned char>(flipY),
                                    static_cast<unsigned char>(additive),
                                    0};
    uint64_t tail;
    std::memcpy(&tail, bytes, sizeof tail);
    return tail;
}

inline bool SdlRenderer::Asked::same(const Texture2D* t, const AffineTransform& m, const Rect& r,
                                     const Size& s, const Box& b, uint64_t tail) const
{
    static_assert(sizeof(Asked) == sizeof(void*) + 12 * sizeof(float) + 4 * sizeof(int) + 8,
                  "compared as bytes: no padding");
    static_assert(sizeof(AffineTransform) == 24 && sizeof(Rect) == 16 && sizeof(Size) == 8 &&
                      sizeof(Box) == 16,
                  "compared as bytes");
    // The eight-byte parts compared as words, the sixteen-byte ones (where
    // the processor has them) sixteen bytes at a time, all together.
    const auto word = [](const void* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    const uint64_t differ = (word(reinterpret_cast<const unsigned char*>(&toWorld) + 16) ^
                             word(reinterpret_cast<const unsigned char*>(&m) + 16)) |
                            (word(&size) ^ word(&s)) | (word(&tintR) ^ tail) |
                            (reinterpret_cast<uintptr_t>(texture) ^ reinterpret_cast<uintptr_t>(t));
#if defined(__SSE2__)
    const auto load = [](const void* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    const __m128i same = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(load(&toWorld), load(&m)),
                                                     _mm_cmpeq_epi8(load(&texRect), load(&r))),
                                       _mm_cmpeq_epi8(load(&clip), load(&b)));
    return differ == 0 && _mm_movemask_epi8(same) == 0xffff;
#else
    return differ == 0 && std::memcmp(&toWorld, &m, 16) == 0 &&
           std::memcmp(&texRect, &r, 16) == 0 && std::memcmp(&clip, &b, 16) == 0;
#endif
}

inline const SdlRenderer::Command* SdlRenderer::takenCommand(const Texture2D* texture,
                                                             const Rect& texRect,
                                                             const AffineTransform& toWorld,
                                                             const Size& size, uint64_t tail)
{
    // A frame's draws come in the last frame's order: the one after the last
    // taken is tried, and the one after that (a draw gone before this one).
    // A draw added or changed takes none and leaves the place where it is.
    // Once a picture is freed or converted again (this frame's texture given
    // new pixels), the rest of the frame is worked out.
    if (pictureChanges != recordingFrom_)
    {
        takeCommands_ = false;
        return nullptr;
    }
    const std::size_t end = std::min(previous_.size(), takeNext_ + 2);
    const Box& clip = clips_.back();
    const Command* const before = previous_.data();
    for (std::size_t j = takeNext_; j < end; ++j)
    {
        const Command& o = before[j];
        // Made by a draw of a picture still converted as it was; a picture's
        // draw whose picture was freed meanwhile (or a fill of a flat one
        // whose picture was) is worked out again.
        if (!o.asked.same(texture, toWorld, texRect, size, clip, tail) || o.fresh || !o.shows ||
            (o.kind == Command::Kind::Picture && !o.pic) || !current(*o.shows, texture))
            continue;
        takeNext_ = j + 1;
        return &o;
    }
    return nullptr;
}

void SdlRenderer::record(Command& c)
{
    opaqueDraws_ |= c.opaque;
    commands_.push_back(c);
}

void SdlRenderer::findRedraw(pixman_region32_t* redraw)
{
    // A pixel shows the same as last frame when the draws that reach it (those
    // down to the first that covers it opaque) are the same draws in the same
    // order. So what is redrawn is where the draws that were not drawn the same
    // last frame land, in this frame or the last, unless hidden under opaque
    // draws in their own frame; the draws drawn the same keep their order.
    std::vector<pixman_box32_t>& boxes = changedBoxes_;
    boxes.clear();
    // A redraw never costs more than drawing the frame whole: once the changed
    // boxes add up to much of the design area the frame is drawn whole (and the
    // rest of the comparison is not needed); when they make a region of many
    // pieces (every draw is composited once for each piece it meets) their
    // extents are drawn instead, or the whole when those are large.
    const double area = static_cast<double>(viewport_.x1 - viewport_.x0) *
                        static_cast<double>(viewport_.y1 - viewport_.y0);
    const double most = kMostRedrawnShare * area;
    double boxArea = 0;
    auto changed = [&boxes, &boxArea](const Command& c) {
        if (c.hidden)
            return;
        boxes.push_back({c.drawn.x0, c.drawn.y0, c.drawn.x1, c.drawn.y1});
        boxArea += static_cast<double>(c.drawn.x1 - c.drawn.x0) *
                   static_cast<double>(c.drawn.y1 - c.drawn.y0);
    };
    auto whole = [&] {
        pixman_region32_fini(redraw);
        pixman_region32_init_rect(redraw, viewport_.x0, viewport_.y0,
                                  static_cast<unsigned>(std::max(0, viewport_.x1 - viewport_.x0)),
                                  static_cast<unsigned>(std::max(0, viewport_.y1 - viewport_.y0)));
    };
    // Draws matched in order against last frame's: any such matching is sound
    // (where only matched draws land, the same draws land in the same order),
    // a longer one redraws less. Where a draw is not the next of last frame's,
    // the few draws after each are looked through: this draw found among last
    // frame's next ones, those before it are gone; last frame's next draw found
    // among this frame's next ones, this draw is new; neither, this draw took
    // the place of that one (it moved or changed). A draw moved far in the order
    // is redrawn at both places, and no draw costs more than a few comparisons
    // (each ends at the first thing that differs, where the draw lands first).
    constexpr std::size_t kLookAhead = 16;
    constexpr std::size_t kShortLook = 2;
    std::size_t next = 0;  // the first of last frame's draws not passed yet
    const Command* const now = commands_.data();
    const std::size_t count = commands_.size();
    const std::size_t before = previous_.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const Command& c = now[i];
        // One taken from last frame's is the same as it, unless its picture
        // was freed meanwhile.
        if (next < before &&
            ((c.takenFrom == next && (c.kind == Command::Kind::Fill || c.version != 0)) ||
             c.sameAs(previous_[next])))
        {
            ++next;
            continue;
        }
        // The same piece of the same picture as last frame's next draw, drawn
        // otherwise (moved, faded, tinted), took that draw's place unless a
        // short look ahead finds draws added or gone before it (a row of one
        // picture with a row or two taken out, or put in): a frame of many
        // moving pictures compares each a few times, not a few dozen.
        if (next < before)
        {
            const Command& o = previous_[next];
            auto addedOrGone = [&] {
                for (std::size_t k = 1; k <= kShortLook; ++k)
                    if ((next + k < before && c.sameAs(previous_[next + k])) ||
                        (i + k < count && now[i + k].sameAs(o)))
                        return true;
                return false;
            };
            if (c.kind == Command::Kind::Picture && c.pic && c.pic == o.pic && c.rx == o.rx &&
                c.ry == o.ry && c.rw == o.rw && c.rh == o.rh && !addedOrGone())
            {
                changed(c);
                changed(o);
                ++next;
                if (boxArea >= most)
                {
                    whole();
                    return;
                }
                continue;
            }
        }
        std::size_t found = previous_.size();
        const std::size_t end = std::min(previous_.size(), next + 1 + kLookAhead);
        for (std::size_t j = next + 1; j < end; ++j)
            if (c.sameAs(previous_[j]))
            {
                found = j;
                break;
            }
        if (found != previous_.size())
        {
            for (; next < found; ++next) changed(previous_[next]);
            ++next;
        }
        else
        {
            bool added = false;
            if (next < previous_.size())
            {
                const std::size_t ahead = std::min(commands_.size(), i + 1 + kLookAhead);
                for (std::size_t k = i + 1; k < ahead && !added; ++k)
                    added = commands_[k].sameAs(previous_[next]);
            }
            changed(c);
            if (!added && next < previous_.size())
                changed(previous_[next++]);
        }
        if (boxArea >= most)
        {
            whole();
            return;
        }
    }
    for (; next < previous_.size(); ++next) changed(previous_[next]);
    if (boxArea >= most)
    {
        whole();
        return;
    }
    pixman_region32_fini(redraw);
    pixman_region32_init_rects(redraw, boxes.data(), static_cast<int>(boxes.size()));
    if (pixman_region32_n_rects(redraw) <= kMostRedrawPieces)
        return;
    const pixman_box32_t e = *pixman_region32_extents(redraw);
    if (static_cast<double>(e.x2 - e.x1) * static_cast<double>(e.y2 - e.y1) >= most)
    {
        whole();
        return;
    }
    pixman_region32_fini(redraw);
    pixman_region32_init_with_extents(redraw, &e);
}

void SdlRenderer::compose()
{
    // Draws hidden under opaque draws after them are not drawn at all. Only
    // large opaque draws (panels, backdrops) count as covers: a screen's many
    // small opaque pictures hide little, and each would make the region of what
    // covers more costly to build and to test every draw against.
    // With no opaque draw (and none hidden on the way), none is hidden: the
    // list is not gone through.
    pixman_region32_t above;
    pixman_region32_init(&above);
    bool covered = false;
    for (std::size_t i = opaqueDraws_ || hiddenBefore_ ? commands_.size() : 0; i-- > 0;)
    {
        Command& c = commands_[i];
        pixman_box32_t b{c.drawn.x0, c.drawn.y0, c.drawn.x1, c.drawn.y1};
        c.hidden = covered && pixman_region32_contains_rectangle(&above, &b) == PIXMAN_REGION_IN;
        if (!c.hidden && c.opaque &&
            (c.drawn.x1 - c.drawn.x0) * (c.drawn.y1 - c.drawn.y0) >= kSplitMinPixels)
        {
            pixman_region32_union_rect(&above, &above, c.drawn.x0, c.drawn.y0,
                                       static_cast<unsigned>(c.drawn.x1 - c.drawn.x0),
                                       static_cast<unsigned>(c.drawn.y1 - c.drawn.y0));
            covered = true;
        }
    }
    pixman_region32_fini(&above);
    convertShown();

    if (fullRedraw_)
    {
        pixman_region32_fini(redraw_);
        pixman_region32_init_rect(redraw_, viewport_.x0, viewport_.y0,
                                  static_cast<unsigned>(std::max(0, viewport_.x1 - viewport_.x0)),
                                  static_cast<unsigned>(std::max(0, viewport_.y1 - viewport_.y0)));
        fullRedraw_ = false;
    }
    else
    {
        findRedraw(redraw_);
        pixman_region32_intersect_rect(
            redraw_, redraw_, viewport_.x0, viewport_.y0,
            static_cast<unsigned>(std::max(0, viewport_.x1 - viewport_.x0)),
            static_cast<unsigned>(std::max(0, viewport_.y1 - viewport_.y0)));
    }

    redrawnPixels_ = 0;
    int n = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(redraw_, &n);
    for (int i = 0; i < n; ++i)
        redrawnPixels_ += static_cast<std::size_t>(boxes[i].x2 - boxes[i].x1) *
                          static_cast<std::size_t>(boxes[i].y2 - boxes[i].y1);
    if (redrawnPixels_ > 0)
    {
        pixman_region32_copy(pending_, redraw_);
        findShown(boxes, n);
        drawing_ = true;
        // The draws findShown left to the drawing, in the frame's order (it
        // listed them from the last back).
        for (std::size_t k = toDraw_.size(); k-- > 0;)
        {
            const std::size_t i = toDraw_[k];
            const std::pair<uint32_t, uint32_t> at = shownAt_[i];
            if (at.first == kCovered)
            {
                drawnUnseen(commands_[i]);
                continue;
            }
            // Each draw is clipped to the few rectangles it shows in, and drawn
            // within their extents: handed the whole redrawn region, every
            // composite would first intersect all of it.
            pixman_region32_fini(clipNow_);
            if (at.second == 1)
            {
                const pixman_box32_t& b = shown_[at.first];
                pixman_region32_init_rect(clipNow_, b.x1, b.y1, static_cast<unsigned>(b.x2 - b.x1),
                                          static_cast<unsigned>(b.y2 - b.y1));
            }
            else
            {
                pixman_region32_init_rects(clipNow_, shown_.data() + at.first,
                                           static_cast<int>(at.second));
            }
            if (!pixman_region32_not_empty(clipNow_))
                continue;
            pixman_image_set_clip_region32(frame_, clipNow_);
            const Command& c = commands_[i];
            Command within = c;
            const pixman_box32_t* e = pixman_region32_extents(clipNow_);
            within.drawn = Box{e->x1, e->y1, e->x2, e->y2};
            if (c.kind == Command::Kind::Picture)
                drawPicture(within);
            else
                drawFill(within);
        }
        drawing_ = false;
        clearPending();
        pixman_image_set_clip_region32(frame_, nullptr);
    }
    std::swap(previous_, commands_);
    commands_.clear();
    // Until the next frame starts, nothing is taken.
    takeCommands_ = false;
    picturesChangedAt_ = recordingFrom_;
    lastFrameXf_ = frameXf_;
}

void SdlRenderer::convertShown()
{
    composedIn_ = frameNo_ + 1;
    // Converting may free copies, but none this frame drew, so the hidden draws
    // worked out above stay hidden. What a converted draw covers opaque is not
    // hidden after the fact: drawn under it, it does not show.
    const std::size_t calls = drawCalls_;
    composing_ = true;
    for (Command& c : commands_)
    {
        if (deferredDraws_ == 0)
            break;  // none to convert: the list is not gone through
        if (!c.deferred || c.hidden)
            continue;
        Command shown;
        clips_.push_back(c.clip);
        const Asked& a = c.asked;
        const bool draws = quadCommand(c.deferred, a.texRect, a.toWorld, a.size, c.tint, c.opacity,
                                       a.flipX, a.flipY, c.additive, shown);
        clips_.pop_back();
        if (!draws)
        {
            c.deferred = nullptr;
            c.hidden = true;
            continue;
        }
        c = shown;
    }
    composing_ = false;
    drawCalls_ = calls;
    const uint64_t shownIn = frameNo_ + 1;
    for (const Command& c : commands_)
        if (!c.hidden && c.shows)
            (c.shows->owner ? c.shows->owner : c.shows)->shownIn = shownIn;
}

void SdlRenderer::forgetTexture(const Texture2D* texture)
{
    unpackable_.erase(texture);
    for (Command& c : commands_)
    {
        if (c.deferred == texture)
        {
            c.deferred = nullptr;
            c.hidden = true;
            hiddenBefore_ = true;
        }
    }
    auto it = pictures_.find(texture);
    if (it != pictures_.end())
        dropPicture(it);
}

SdlRenderer::PictureMap::iterator SdlRenderer::dropPicture(PictureMap::iterator it)
{
    // Draws of this frame that would use it draw nothing.
    for (Command& c : commands_)
    {
        if (c.shows == it->second)
            c.shows = nullptr;
        if (c.pic == it->second || (c.pic && c.pic == it->second->mirror))
        {
            c.pic = nullptr;
            c.version = 0;
            c.opaque = false;  // what it covered shows
        }
    }
    delete it->second;
    return pictures_.erase(it);
}

void SdlRenderer::endFrame()
{
    compose();
    clips_.clear();
    if (!present_)
        screenCurrent_ = false;
    if (purgeAfterFrame_)
    {
        purgeAfterFrame_ = false;
        forgetUndrawn();
    }
    else
    {
        // Within the budget again, now that the frame has drawn all it draws.
        makeRoom(0, nullptr, true);
    }

    if (present_ && presenter_ && screen_)
    {
        // Only what was redrawn goes up to the screen texture.
        if (!screenCurrent_)
            SDL_UpdateTexture(screen_, nullptr, fb_, fbW_ * 4);
        else if (redrawnPixels_ > 0)
        {
            const pixman_box32_t* e = pixman_region32_extents(redraw_);
            const SDL_Rect r{e->x1, e->y1, e->x2 - e->x1, e->y2 - e->y1};
            SDL_UpdateTexture(screen_, &r, fb_ + static_cast<std::size_t>(e->y1) * fbW_ + e->x1,
                              fbW_ * 4);
        }
        screenCurrent_ = true;
        // The framebuffer is the output's size, borders included: one copy.
        SDL_RenderCopy(presenter_, screen_, nullptr, nullptr);
        SDL_RenderPresent(presenter_);
    }
    else if (present_ && window_)
    {
        presentToWindow();
    }
    ++frames_;
}

void SdlRenderer::presentToWindow()
{
    // Only what this frame drew again goes to the window (all of it the first
    // time, or after the window was uncovered): its boxes, or their extents when
    // there are many.
    constexpr int kMostShownBoxes = 16;
    std::vector<SDL_Rect>& rects = shownRects_;
    rects.clear();
    if (screenCurrent_)
    {
        int n = 0;
        const pixman_box32_t* boxes = pixman_region32_rectangles(redraw_, &n);
        if (redrawnPixels_ == 0)
            n = 0;
        if (n > kMostShownBoxes)
        {
            boxes = pixman_region32_extents(redraw_);
            n = 1;
        }
        for (int i = 0; i < n; ++i)
            rects.push_back(SDL_Rect{boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1,
                                     boxes[i].y2 - boxes[i].y1});
    }
    else
    {
        rects.push_back(SDL_Rect{0, 0, fbW_, fbH_});
    }
    screenCurrent_ = true;
    if (shared_)
    {
        // Drawn in place: the surface is shown as it is.
        if (!rects.empty())
            SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
        return;
    }
    SDL_Surface* out = SDL_GetWindowSurface(window_);
    if (!out || !frameSurface_)
        return;
    if (out->w != fbW_ || out->h != fbH_)
    {
        // Resized since the frame was drawn: the frame scaled to it until the next.
        if (SDL_BlitScaled(frameSurface_, nullptr, out, nullptr) != 0)
            log("sdl: cannot show the frame (%s)", SDL_GetError());
        SDL_UpdateWindowSurface(window_);
        screenCurrent_ = false;
        return;
    }
    // The same size in the same format is a plain copy of the rows.
    for (SDL_Rect r : rects)
    {
        SDL_Rect to = r;
        if (SDL_BlitSurface(frameSurface_, &r, out, &to) != 0)
        {
            log("sdl: cannot show the frame (%s)", SDL_GetError());
            break;
        }
    }
    if (!rects.empty())
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

const uint32_t* SdlRenderer::shownPixels(std::vector<uint32_t>& scaled) const
{
    if (frame_ && outW_ == fbW_ && outH_ == fbH_)
        return fb_;
    // The output changed size since the last frame (a window resized): the last
    // frame scaled to it until the next one is drawn at the new size (all black
    // before the first frame).
    scaled.assign(static_cast<std::size_t>(outW_) * static_cast<std::size_t>(outH_), 0xff000000u);
    if (!frame_)
        return scaled.data();
    pixman_image_t* out =
        pixman_image_create_bits(PIXMAN_x8r8g8b8, outW_, outH_, scaled.data(), outW_ * 4);
    if (out)
    {
        const AffineTransform inv =
            AffineTransform::scale(static_cast<float>(fbW_) / static_cast<float>(outW_),
                                   static_cast<float>(fbH_) / static_cast<float>(outH_));
        const pixman_transform_t t = toPixman(inv);
        pixman_image_set_transform(frame_, &t);
        pixman_image_set_filter(frame_, PIXMAN_FILTER_BILINEAR, nullptr, 0);
        pixman_image_set_repeat(frame_, PIXMAN_REPEAT_PAD);
        pixman_image_composite32(PIXMAN_OP_SRC, frame_, nullptr, out, 0, 0, 0, 0, 0, 0, outW_,
                                 outH_);
        pixman_image_set_transform(frame_, nullptr);
        pixman_image_set_filter(frame_, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(frame_, PIXMAN_REPEAT_NONE);
    }
    if (out)
        pixman_image_unref(out);
    return scaled.data();
}

namespace {
// x8r8g8b8 pixels to opaque RGBA bytes.
void toRgba(const uint32_t* from, std::size_t count, uint8_t* to)
{
    for (std::size_t i = 0; i < count; ++i)
    {
        const uint32_t v = from[i];
        to[i * 4] = static_cast<uint8_t>(v >> 16);
        to[i * 4 + 1] = static_cast<uint8_t>(v >> 8);
        to[i * 4 + 2] = static_cast<uint8_t>(v);
        to[i * 4 + 3] = 255;
    }
}
}  // namespace

bool SdlRenderer::readPixels(std::vector<uint8_t>& rgba) const
{
    std::vector<uint32_t> scaled;
    const uint32_t* shown = shownPixels(scaled);
    const std::size_t count = static_cast<std::size_t>(outW_) * static_cast<std::size_t>(outH_);
    rgba.resize(count * 4u);
    toRgba(shown, count, rgba.data());
    return true;
}

bool SdlRenderer::saveScreenshot(const std::string& path) const
{
    // Converted a row at a time as the file is written: no RGBA copy of the frame.
    std::vector<uint32_t> scaled;
    const uint32_t* shown = shownPixels(scaled);
    const std::size_t w = static_cast<std::size_t>(outW_);
    if (!Image::encodePngRows(path, outW_, outH_, [&](int y, unsigned char* row) {
            toRgba(shown + static_cast<std::size_t>(y) * w, w, row);
        }))
    {
        log("sdl: cannot write screenshot %s", path.c_str());
        return false;
    }
    return true;
}
}  // namespace engine
