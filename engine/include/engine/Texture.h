#pragma once
// Pictures: decoded images and textures. Pixels are RGBA8888, rows top to bottom,
// kept on the CPU side; a backend uploads them when it needs them (it keeps its own
// handle in `backendHandle` and re-uploads when `getGeneration()` changes).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Types.h"

namespace engine {
class Image : public Ref
{
public:
    Image() = default;
    // PNG files (decoded with libpng to RGBA8888). Relative paths are assets.
    // Returns false (and stays empty) when the file is missing or not a PNG it can
    // read.
    bool initWithImageFile(const std::string& path);
    // Encoded bytes (a downloaded picture). Returns false when they do not decode.
    bool initWithImageData(const unsigned char* data, std::size_t length);
    // Raw RGBA8888 pixels.
    bool initWithRawData(const unsigned char* rgba, int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    unsigned char* getData() { return pixels_.data(); }
    const unsigned char* getData() const { return pixels_.data(); }
    std::size_t getDataLen() const { return pixels_.size(); }
    bool hasAlpha() const { return true; }
    // Writes the image as a PNG file. Returns false on failure.
    bool saveToFile(const std::string& path) const;

    // Where row `row` (of `width` RGBA pixels) is decoded to, and what is done
    // with it once it is there.
    using RowTarget = std::function<unsigned char*(int row, int width)>;
    using RowDone = std::function<void(int row, unsigned char* rgba, int width)>;
    // How decoded pixels are laid out: 8-bit R, G, B, A bytes, or one 32-bit
    // word 0xAARRGGBB in the machine's byte order (a compositor's a8r8g8b8, with
    // straight alpha).
    enum class PixelOrder { RGBA, ARGB32 };
    // Decodes PNG bytes a row at a time, top to bottom: each row goes where
    // `rowAt` says, and `done` (may be empty) is called once it is there. Sets
    // the size on success; false with `error` set otherwise (rows may have been
    // handed over by then).
    static bool decodePngRows(const unsigned char* data, std::size_t length, int& w, int& h,
                              const RowTarget& rowAt, const RowDone& done, std::string& error,
                              PixelOrder order = PixelOrder::RGBA);
    // Decodes PNG bytes. Returns false with `error` set on failure.
    static bool decodePng(const unsigned char* data, std::size_t length,
                          std::vector<unsigned char>& rgba, int& w, int& h, std::string& error);
    // Checks PNG bytes without decoding their pixels: the signature, the header
    // (with the same size limits decodePng applies) and the chunk layout (every
    // chunk inside the file, image data present); checksums are the decoder's.
    // Sets the size on success; false with `error` set otherwise.
    static bool checkPng(const unsigned char* data, std::size_t length, int& w, int& h,
                         std::string& error);
    static bool encodePng(const std::string& path, const unsigned char* rgba, int w, int h);
    // Writes a w x h PNG file whose rows `rowAt(y, rgba)` fills a row at a time
    // (w RGBA pixels, top to bottom), so no copy of the whole picture is made.
    // Returns false on failure, leaving no file behind.
    static bool encodePngRows(const std::string& path, int w, int h,
                              const std::function<void(int row, unsigned char* rgba)>& rowAt);

private:
    std::vector<unsigned char> pixels_;
    int width_ = 0;
    int height_ = 0;
};

class Texture2D : public Ref
{
public:
    // Size of the placeholder given for a missing or broken picture.
    static constexpr int PLACEHOLDER_SIZE = 64;

    Texture2D();
    ~Texture2D() override;

    bool initWithImage(const Image* image);
    bool initWithData(const unsigned char* rgba, int width, int height);
    // Takes `rgba` (width * height * 4 bytes) as its pixels, without a copy.
    bool initWithData(std::vector<unsigned char>&& rgba, int width, int height);
    // The 64x64 magenta and black checker shown for pictures that cannot be loaded.
    void initAsPlaceholder();
    // A texture of the picture file `path` whose pixels are decoded the first time
    // anything asks for them (getPixels, updateWithData, a recolouring): the file
    // is read and its header and chunk layout checked now, so the size is known
    // and a missing or broken file fails here. Should the picture's body still
    // turn out bad when it is decoded, the texture becomes the placeholder then,
    // with the log line "texture: cannot load <path>". False when the file cannot
    // be read or fails the checks; the texture is left as it was.
    bool initWithFileDeferred(const std::string& path);
    // True while the pixels of a deferred picture have not been decoded yet.
    bool isDecodePending() const { return !encoded_.empty(); }
    // After the drawing context was lost and restored: a picture decoded from a
    // file is decoded from it again the next time its pixels are wanted (a
    // draw, a screenshot, an update), not now. Pictures not decoded yet, the
    // placeholder and textures made from data are left as they are.
    void markStale();
    // True while a stale picture waits for that decode.
    bool isStale() const { return stale_; }
    // Frees the pixels when they are exactly what the texture's file decodes to
    // (recoloured as remembered): a backend that keeps its own converted copy calls
    // it after converting, so a picture is held once. They are decoded from the
    // file again the next time they are wanted (a recolouring, an update, another
    // backend). Textures made from data keep their pixels.
    void releasePixels();
    bool arePixelsReleased() const { return released_; }
    // For a texture made from data that its owner can make again (a label's
    // text): `source` fills the texture's pixels anew, false when it no longer
    // can (the texture then becomes the placeholder, logged). With a source the
    // pixels may be released like those of a file. New pixels (initWithData,
    // updateWithData, another file) drop it.
    void setPixelSource(std::function<bool(std::vector<unsigned char>& rgba)> source)
    {
        source_ = std::move(source);
    }
    // For a backend that keeps its own converted copy and would release the
    // pixels after converting them: when they are not held (a picture not
    // decoded yet, stale, or released) and no recolouring is remembered, decodes
    // the file straight into the backend's rows (`rowAt`, in the given order, top
    // to bottom; `done` once each is there) and keeps none of them, so no RGBA
    // copy is ever made: the texture is left released, as after releasePixels.
    // False when there is nothing to stream (read getPixels instead) or the file
    // no longer decodes to the texture's size: the rows handed over are then to
    // be dropped, and the texture is what getPixels would have made of it (the
    // placeholder, logged, or a stale picture's old pixels).
    bool streamPixels(const Image::RowTarget& rowAt, const Image::RowDone& done,
                      Image::PixelOrder order);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // In points (one point per pixel).
    Size getContentSize() const
    {
        return Size(static_cast<float>(width_), static_cast<float>(height_));
    }
    // Decodes a deferred picture first. A backend that also reads the size should
    // call this before getPixelsWide/High: a picture whose body fails to decode
    // becomes the 64x64 placeholder here.
    const std::vector<unsigned char>& getPixels() const
    {
        const_cast<Texture2D*>(this)->ensurePixels();
        return pixels_;
    }
    bool isPlaceholder() const { return placeholder_; }

    // Replaces the pixels of the rectangle (x, y, w, h), pixel coordinates with y
    // from the top, with `rgba` (w*h*4 bytes). Out-of-range parts are clipped.
    void updateWithData(const void* rgba, int x, int y, int w, int h);

    // Kit recolouring of this texture from its image file: decodes `fileName`
    // again, runs the recolouring routine (SpriteFrameCache::setColorChangeRoutine)
    // over its pixels with the jersey and stripe triples, and replaces the whole
    // texture with the result. Every sprite sharing this texture shows it. A file
    // that does not decode, or whose size differs from the texture's, leaves the
    // texture as it is (logged).
    void doColorChange(int jersey1, int jersey2, int jersey3, int stripe1, int stripe2, int stripe3,
                       const std::string& fileName);

    // The file the texture was loaded from (empty for textures made from data).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& p) { path_ = p; }

    // Backend bookkeeping.
    void* backendHandle = nullptr;
    uint32 getGeneration() const { return generation_; }
    // Unique id of this texture object.
    uint32 getId() const { return id_; }
    // Called by the texture's destructor so a backend can free its handle.
    static void setReleaseHook(std::function<void(Texture2D*)> hook);

    // Recolouring remembered so a reload from file can repeat it.
    bool hasRecolour() const { return hasRecolour_; }
    const int* getRecolour() const { return recolour_; }
    void setRecolour(const int triples[6]);
    void clearRecolour() { hasRecolour_ = false; }

    // Approximate memory in bytes (of the decoded pixels, decoded yet or not).
    std::size_t getMemoryBytes() const
    {
        return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4u;
    }

private:
    void touch() { ++generation_; }
    // Decodes the deferred picture in `encoded_` (recoloured when a recolouring
    // is remembered), or makes the placeholder when it does not decode.
    void decodePending();
    // Decodes the picture's file again, recoloured as before; false when the
    // file no longer decodes to the texture's size.
    bool decodeFileAgain(std::vector<unsigned char>& rgba) const;
    // Decodes a stale picture from its file again (recoloured as before). A
    // file that no longer decodes to the same size leaves the old pixels.
    void reloadStale();
    // Decodes released pixels from the file again; a file that no longer decodes
    // to the same size gives the placeholder (logged).
    void reloadReleased();
    void ensurePixels()
    {
        if (!encoded_.empty())
            decodePending();
        else if (stale_)
            reloadStale();
        else if (released_)
            reloadReleased();
    }
    std::vector<unsigned char> pixels_;
    // The file bytes of a deferred picture, until they are decoded.
    std::vector<unsigned char> encoded_;
    int width_ = 0;
    int height_ = 0;
    bool placeholder_ = false;
    bool stale_ = false;
    // The pixels are the file's (recoloured as remembered), and may be released.
    bool fromFile_ = false;
    bool released_ = false;
    std::string path_;
    std::function<bool(std::vector<unsigned char>& rgba)> source_;
    uint32 generation_ = 1;
    uint32 id_ = 0;
    bool hasRecolour_ = false;
    int recolour_[6] = {0, 0, 0, 0, 0, 0};
};
}  // namespace engine
