#include "engine/Texture.h"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace engine {
namespace {
std::function<void(Texture2D*)>& releaseHook()
{
    static std::function<void(Texture2D*)> hook;
    return hook;
}
std::atomic<uint32> nextTextureId{1};
// The largest picture the game draws is a full-screen background or a packed
// sheet; a picture larger than this (per side, or in all) is refused before any
// pixel buffer exists, so a bad or hostile header cannot make us allocate
// gigabytes.
constexpr png_uint_32 kMaxSide = 4096;
constexpr uint64_t kMaxPixels = 4096ull * 2048ull;
// Deflate packs at most about 1032 bytes into one: a file cannot hold more
// image data than this many times its own length.
constexpr uint64_t kMaxInflation = 1032;

struct PngSource
{
    const unsigned char* data;
    std::size_t length;
    std::size_t offset;
};

void readPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->length - src->offset)
        png_error(png, "the file ends early");
    std::memcpy(out, src->data + src->offset, count);
    src->offset += count;
}

void pngError(png_structp png, png_const_charp message)
{
    *static_cast<std::string*>(png_get_error_ptr(png)) = message ? message : "bad PNG";
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// The size limits every picture must meet, from its header as libpng read it.
bool sizeAllowed(png_structp png, png_infop info, std::size_t length)
{
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const uint64_t sourceBytes = static_cast<uint64_t>(png_get_rowbytes(png, info) + 1) * height;
    return width != 0 && height != 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<uint64_t>(width) * height <= kMaxPixels &&
           sourceBytes <= static_cast<uint64_t>(length) * kMaxInflation;
}

uint32_t bigEndian32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

// Walks the chunks after the signature: each must lie inside the file, and there
// must be image data. Stops at the end chunk. The checksums are left to the
// decoder, which checks every critical chunk's as it reads it, so a picture's
// bytes are read once when it is loaded and once when it is decoded. Once image data was seen, a
// file that ends early in a later chunk is left to the decoder, which may not need what is missing.
bool chunksSound(const unsigned char* data, std::size_t length, std::string& error)
{
    std::size_t at = 8;
    bool sawData = false;
    while (at < length)
    {
        if (length - at < 12)
        {
            if (sawData)
                break;
            error = "the file ends early";
            return false;
        }
        const uint32_t n = bigEndian32(data + at);
        const unsigned char* type = data + at + 4;
        const bool isData = std::memcmp(type, "IDAT", 4) == 0;
        if (n > 0x7fffffffu || n > length - at - 12)
        {
            if (sawData && !isData)
                break;
            error = "the file ends early";
            return false;
        }
        sawData = sawData || isData;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        at += 12u + n;
    }
    if (!sawData)
    {
        error = "no image data";
        return false;
    }
    return true;
}

// The reader every decode starts with, for bytes that open with the PNG
// signature; null with `error` said otherwise. libpng's own errors land in
// `error` too.
png_structp startPngRead(const unsigned char* data, std::size_t length, std::string& error)
{
    if (!data || length < 8 || png_sig_cmp(data, 0, 8) != 0)
    {
        error = "not a PNG";
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (!png)
        error = "out of memory";
    return png;
}
}  // namespace

// ---- Image --------------------------------------------------------------------------

bool Image::decodePngRows(const unsigned char* data, std::size_t length, int& w, int& h,
                          const RowTarget& rowAt, const RowDone& done, std::string& error,
                          PixelOrder order)
{
    w = h = 0;
    png_structp png = startPngRead(data, length, error);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, length, 0};
    // Everything the decoder fills lives behind this pointer, so nothing it
    // holds is lost when libpng jumps back here on an error.
    struct Whole
    {
        std::vector<unsigned char> pixels;
        std::vector<png_bytep> rows;
    };
    auto* whole = new Whole();
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        delete whole;
        if (error.empty())
            error = "bad PNG";
        return false;
    }
    png_set_read_fn(png, &source, readPngBytes);
    // Every chunk's own checksum (which covers the compressed image data) is
    // still checked; the second checksum zlib keeps over the inflated bytes costs
    // a third of the decode and guards nothing the first does not.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!sizeAllowed(png, info, length))
    {
        error = "bad size";
        png_destroy_read_struct(&png, &info, nullptr);
        delete whole;
        return false;
    }

    // Whatever the stored format, rows come out as 8-bit RGBA.
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (order == PixelOrder::ARGB32)
    {
        // One word 0xAARRGGBB a pixel: B, G, R, A bytes on a little-endian
        // machine, A, R, G, B on a big-endian one.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_set_swap_alpha(png);
#else
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#endif
    }
    else
    {
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    const int iw = static_cast<int>(width);
    if (passes == 1)
    {
        // Rows are read as they come, so a target that grows with them holds
        // only pixels the file really has.
        for (png_uint_32 row = 0; row < height; ++row)
        {
            unsigned char* to = rowAt(static_cast<int>(row), iw);
            png_read_row(png, to, nullptr);
            if (done)
                done(static_cast<int>(row), to, iw);
        }
    }
    else
    {
        // Interlaced: every pass visits every row, so the whole picture first.
        whole->pixels.resize(stride * height);
        std::vector<png_bytep>& rows = whole->rows;
        rows.resize(height);
        for (png_uint_32 row = 0; row < height; ++row)
            rows[row] = whole->pixels.data() + row * stride;
        png_read_image(png, rows.data());
        for (png_uint_32 row = 0; row < height; ++row)
        {
            unsigned char* to = rowAt(static_cast<int>(row), iw);
            if (to != rows[row])
                std::memcpy(to, rows[row], stride);
            if (done)
                done(static_cast<int>(row), to, iw);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    delete whole;
    w = iw;
    h = static_cast<int>(height);
    return true;
}

bool Image::decodePng(const unsigned char* data, std::size_t length,
                      std::vector<unsigned char>& rgba, int& w, int& h, std::string& error)
{
    rgba.clear();
    const bool ok = decodePngRows(
        data, length, w, h,
        [&rgba](int row, int width) {
            const std::size_t stride = static_cast<std::size_t>(width) * 4u;
            rgba.resize((static_cast<std::size_t>(row) + 1u) * stride);
            return rgba.data() + static_cast<std::size_t>(row) * stride;
        },
        nullptr, error);
    if (!ok)
        rgba.clear();
    return ok;
}

bool Image::checkPng(const unsigned char* data, std::size_t length, int& w, int& h,
                     std::string& error)
{
    w = h = 0;
    png_structp png = startPngRead(data, length, error);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    PngSource source{data, length, 0};
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        if (error.empty())
            error = "bad PNG";
        return false;
    }
    // libpng reads the header and the chunks before the image data, with the
    // checks it makes when decoding.
    png_set_read_fn(png, &source, readPngBytes);
    png_read_info(png, info);
    const bool allowed = sizeAllowed(png, info, length);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    png_destroy_read_struct(&png, &info, nullptr);
    if (!allowed)
    {
        error = "bad size";
        return false;
    }
    if (!chunksSound(data, length, error))
        return false;
    w = width;
    h = height;
    return true;
}

bool Image::encodePng(const std::string& path, const unsigned char* rgba, int w, int h)
{
    if (!rgba || w <= 0 || h <= 0)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgba, 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

bool Image::encodePngRows(const std::string& path, int w, int h,
                          const std::function<void(int row, unsigned char* rgba)>& rowAt)
{
    if (w <= 0 || h <= 0 || !rowAt)
        return false;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The row lives behind this pointer, so it is freed when libpng jumps back.
    auto* row = new std::vector<unsigned char>(static_cast<std::size_t>(w) * 4u);
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        delete row;
        std::fclose(file);
        std::remove(path.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; ++y)
    {
        rowAt(y, row->data());
        png_write_row(png, row->data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    delete row;
    const bool closed = std::fclose(file) == 0;
    if (!closed)
        std::remove(path.c_str());
    return closed;
}

bool Image::initWithImageFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getData(path, bytes))
        return false;
    // Callers log the failure in their own words.
    std::string error;
    return decodePng(bytes.data(), bytes.size(), pixels_, width_, height_, error);
}

bool Image::initWithImageData(const unsigned char* data, std::size_t length)
{
    std::string error;
    return decodePng(data, length, pixels_, width_, height_, error);
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    return true;
}

bool Image::saveToFile(const std::string& path) const
{
    return encodePng(path, pixels_.data(), width_, height_);
}

// ---- Texture2D ----------------------------------------------------------------------

Texture2D::Texture2D() : id_(nextTextureId++) {}

Texture2D::~Texture2D()
{
    if (backendHandle && releaseHook())
        releaseHook()(this);
}

void Texture2D::setReleaseHook(std::function<void(Texture2D*)> hook)
{
    releaseHook() = std::move(hook);
}

bool Texture2D::initWithImage(const Image* image)
{
    if (!image || image->getWidth() <= 0)
        return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const unsigned char* rgba, int width, int height)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    encoded_.clear();
    stale_ = false;
    fromFile_ = released_ = false;
    source_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_.assign(rgba, rgba + static_cast<std::size_t>(width) * height * 4);
    placeholder_ = false;
    touch();
    return true;
}

bool Texture2D::initWithData(std::vector<unsigned char>&& rgba, int width, int height)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u)
        return false;
    encoded_.clear();
    stale_ = false;
    fromFile_ = released_ = false;
    source_ = nullptr;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    placeholder_ = false;
    touch();
    return true;
}

void Texture2D::initAsPlaceholder()
{
    encoded_.clear();
    encoded_.shrink_to_fit();
    stale_ = false;
    fromFile_ = released_ = false;
    source_ = nullptr;
    const int n = PLACEHOLDER_SIZE;
    width_ = height_ = n;
    pixels_.assign(static_cast<std::size_t>(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
        {
            bool magenta = ((x / 8) + (y / 8)) % 2 == 0;
            unsigned char* p = &pixels_[(static_cast<std::size_t>(y) * n + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    placeholder_ = true;
    touch();
}

bool Texture2D::initWithFileDeferred(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (path.empty() || !FileUtils::getInstance()->getData(path, bytes))
        return false;
    int w = 0, h = 0;
    std::string error;
    if (!Image::checkPng(bytes.data(), bytes.size(), w, h, error))
        return false;
    encoded_ = std::move(bytes);
    stale_ = false;
    fromFile_ = released_ = false;
    source_ = nullptr;
    pixels_.clear();
    pixels_.shrink_to_fit();
    width_ = w;
    height_ = h;
    placeholder_ = false;
    path_ = path;
    touch();
    return true;
}

void Texture2D::decodePending()
{
    std::vector<unsigned char> bytes;
    bytes.swap(encoded_);
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!Image::decodePng(bytes.data(), bytes.size(), rgba, w, h, error) || w != width_ ||
        h != height_)
    {
        // The header was sound but the body is not: the same placeholder and log
        // line as a picture that fails when it is loaded. The size changes, so
        // the generation moves on for any backend copy.
        log("texture: cannot load %s", path_.c_str());
        if (hasRecolour_)
            log("texture: cannot recolour from %s", path_.c_str());
        initAsPlaceholder();
        return;
    }
    if (hasRecolour_)
    {
        // The next scene's copy of this kit is made from these pixels.
        if (SpriteFrameCache::applyColorChange(rgba.data(), w * h, recolour_))
            SpriteFrameCache::getInstance()->keepRecolouredPixels(path_, recolour_, rgba, w, h);
    }
    // The pixels are what the texture showed all along: the generation stays.
    pixels_ = std::move(rgba);
    fromFile_ = true;
}

void Texture2D::releasePixels()
{
    const bool remade = source_ || (fromFile_ && !path_.empty());
    if (!remade || released_ || placeholder_ || !encoded_.empty() || stale_ || pixels_.empty())
        return;
    pixels_.clear();
    pixels_.shrink_to_fit();
    released_ = true;
}

bool Texture2D::streamPixels(const Image::RowTarget& rowAt, const Image::RowDone& done,
                             Image::PixelOrder order)
{
    const bool pending = !encoded_.empty();
    if ((!pending && !stale_ && !released_) || hasRecolour_ || placeholder_ || path_.empty() ||
        source_)
        return false;
    std::vector<unsigned char> bytes;
    if (pending)
        bytes.swap(encoded_);
    else if (!FileUtils::getInstance()->getData(path_, bytes))
        bytes.clear();
    // Rows beyond the texture's size (a file changed since) go to a scratch row.
    std::vector<unsigned char> scratch;
    bool fits = true;
    int w = 0, h = 0;
    std::string error;
    const bool decoded =
        !bytes.empty() && Image::decodePngRows(
                              bytes.data(), bytes.size(), w, h,
                              [&](int y, int width) {
                                  fits = fits && width == width_ && y < height_;
                                  if (fits)
                                      return rowAt(y, width);
                                  scratch.resize(static_cast<std::size_t>(width) * 4u);
                                  return scratch.data();
                              },
                              [&](int y, unsigned char* row, int width) {
                                  if (fits && done)
                                      done(y, row, width);
                              },
                              error, order);
    if (!decoded || !fits || w != width_ || h != height_)
    {
        if (stale_ && !released_ && !pending)
        {
            // As a stale picture that fails to decode again: it keeps what it shows.
            stale_ = false;
            log("texture: cannot reload %s; it keeps its pixels", path_.c_str());
            return false;
        }
        log("texture: cannot load %s", path_.c_str());
        initAsPlaceholder();
        return false;
    }
    pixels_.clear();
    pixels_.shrink_to_fit();
    fromFile_ = true;
    released_ = true;
    if (stale_ && !pending)
    {
        stale_ = false;
        touch();  // a backend's copy is made again
    }
    stale_ = false;
    return true;
}

bool Texture2D::decodeFileAgain(std::vector<unsigned char>& rgba) const
{
    std::vector<uint8_t> bytes;
    int w = 0, h = 0;
    std::string error;
    if (!FileUtils::getInstance()->getData(path_, bytes) ||
        !Image::decodePng(bytes.data(), bytes.size(), rgba, w, h, error) || w != width_ ||
        h != height_)
        return false;
    if (hasRecolour_)
        SpriteFrameCache::applyColorChange(rgba.data(), w * h, recolour_);
    return true;
}

void Texture2D::reloadReleased()
{
    released_ = false;
    std::vector<unsigned char> rgba;
    if (source_)
    {
        // Made again by the texture's owner; its size must not have changed.
        if (source_(rgba) && rgba.size() == getMemoryBytes())
        {
            pixels_ = std::move(rgba);
            return;
        }
        log("texture: cannot make the pixels of %s again",
            path_.empty() ? "a texture" : path_.c_str());
        initAsPlaceholder();
        return;
    }
    if (!decodeFileAgain(rgba))
    {
        log("texture: cannot load %s", path_.c_str());
        initAsPlaceholder();
        return;
    }
    // The same pixels as before they were released: the generation stays.
    pixels_ = std::move(rgba);
    fromFile_ = true;
}

void Texture2D::markStale()
{
    if (!path_.empty() && !placeholder_ && encoded_.empty() && !pixels_.empty())
        stale_ = true;
}

void Texture2D::reloadStale()
{
    stale_ = false;
    std::vector<unsigned char> rgba;
    if (!decodeFileAgain(rgba))
    {
        // The frames cut from this texture expect its size: keep what it shows.
        log("texture: cannot reload %s; it keeps its pixels", path_.c_str());
        return;
    }
    pixels_ = std::move(rgba);
    fromFile_ = true;
    touch();  // a backend's copy is uploaded again
}

void Texture2D::updateWithData(const void* rgba, int x, int y, int w, int h)
{
    if (!rgba || w <= 0 || h <= 0)
        return;
    ensurePixels();
    const auto* src = static_cast<const unsigned char*>(rgba);
    for (int row = 0; row < h; ++row)
    {
        int ty = y + row;
        if (ty < 0 || ty >= height_)
            continue;
        int x0 = std::max(0, x), x1 = std::min(width_, x + w);
        if (x1 <= x0)
            continue;
        std::memcpy(&pixels_[(static_cast<std::size_t>(ty) * width_ + x0) * 4],
                    src + (static_cast<std::size_t>(row) * w + (x0 - x)) * 4,
                    static_cast<std::size_t>(x1 - x0) * 4);
    }
    fromFile_ = false;
    source_ = nullptr;
    touch();
}

void Texture2D::setRecolour(const int triples[6])
{
    hasRecolour_ = true;
    std::copy(triples, triples + 6, recolour_);
}

void Texture2D::doColorChange(int jersey1, int jersey2, int jersey3, int stripe1, int stripe2,
                              int stripe3, const std::string& fileName)
{
    const int triples[6] = {jersey1, jersey2, jersey3, stripe1, stripe2, stripe3};
    if ((!encoded_.empty() || stale_) && fileName == path_)
    {
        // Not decoded yet (or stale), from the same file: the recolouring is
        // applied to the pixels when they are decoded, which is what decoding
        // the file again and recolouring it now would give.
        setRecolour(triples);
        return;
    }
    Image image;
    if (!image.initWithImageFile(fileName))
    {
        log("texture: cannot recolour from %s", fileName.c_str());
        return;
    }
    if (image.getWidth() != width_ || image.getHeight() != height_)
    {
        // The routine works on the texture's own pixels; another size would
        // overrun them.
        log("texture: %s is %dx%d, the texture %dx%d; not recoloured", fileName.c_str(),
            image.getWidth(), image.getHeight(), width_, height_);
        return;
    }
    SpriteFrameCache::applyColorChange(image.getData(), image.getWidth() * image.getHeight(),
                                       triples);
    updateWithData(image.getData(), 0, 0, width_, height_);
    setRecolour(triples);
    // Its own file recoloured: what a decode with the recolouring gives.
    fromFile_ = fileName == path_;
}
}  // namespace engine
