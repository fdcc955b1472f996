#pragma once
// Sprite frames and the sprite-frame cache, with the kit recolouring hook.
//
// Sheets are our property lists: a `frames` dict of frame name → {frame
// "{{x,y},{w,h}}", offset "{x,y}", rotated false, sourceSize "{w,h}"} and a
// `metadata` dict with `textureFileName` (beside the plist), `size` and
// `format` 2. A corrupt or missing sheet gives no frames and one log line.
//
// Kit recolouring: a process-wide switch and two colour triples (jersey and
// stripe). While the switch is on, addSpriteFramesWithFile(plist, textureFile)
// decodes the texture's file, runs the recolouring routine over its pixels and
// keeps the result as a texture of its own, cached under the file name plus the
// kit (recolouredTextureKey), before the frames are added; the plain texture of
// the file stays as drawn. The routine itself
// is the game's (it registers it with setColorChangeRoutine); without one the
// pixels stay as drawn.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/Texture.h"
#include "engine/Types.h"

namespace engine {
class SpriteFrame : public Ref
{
public:
    // `rect` in texture pixels, y from the top of the texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                          const Vec2& offset, const Size& originalSize);
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return texture_; }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    SpriteFrame* clone() const;

private:
    SpriteFrame() = default;
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

// pixels: RGBA8888, `count` pixels; the six components: jersey triple, stripe
// triple.
using ColorChangeRoutine =
    std::function<void(unsigned char* pixels, int count, int jersey1, int jersey2, int jersey3,
                       int stripe1, int stripe2, int stripe3)>;

class SpriteFrameCache
{
public:
    static SpriteFrameCache* getInstance();

    // The sheet's texture is its metadata's textureFileName beside the plist (or
    // the plist's name with ".png"). Never recoloured.
    void addSpriteFramesWithFile(const std::string& plist);
    // The form the armature loader uses: recoloured when the switch is on.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrames();
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

    // ---- kit recolouring -----------------------------------------------------------
    void SetColorChangeValue(bool on) { colorChange_ = on; }
    bool getColorChangeValue() const { return colorChange_; }
    void SetJerseyandStiprColor(int jersey1, int jersey2, int jersey3, int stripe1, int stripe2,
                                int stripe3);
    // The six values as last set (jersey then stripe).
    const int* getJerseyAndStripeColor() const { return triples_; }
    static void setColorChangeRoutine(ColorChangeRoutine routine);
    static const ColorChangeRoutine& getColorChangeRoutine();
    // Runs the routine (if any) over `pixels`. Returns false when none is set.
    static bool applyColorChange(unsigned char* pixels, int count, const int triples[6]);

    // The texture-cache key of `textureFile` recoloured with `triples`.
    static std::string recolouredTextureKey(const std::string& textureFile, const int triples[6]);
    // Keeps the pixels of `textureFile` decoded and recoloured with `triples`, so
    // the next scene's recoloured copy is made from them without decoding again.
    void keepRecolouredPixels(const std::string& textureFile, const int triples[6],
                              const std::vector<unsigned char>& rgba, int width, int height);
    // Forgets frames and restores the switch and triples (tests).
    void reset();

private:
    SpriteFrameCache() = default;
    // What a sheet file says, kept by its name with the stamp of the file it was
    // read from: every match scene adds the same sheets again (once for each
    // figure file that names them), so an unchanged file is neither read nor
    // parsed again.
    struct SheetFrameInfo
    {
        std::string name;
        Rect rect;
        bool rotated = false;
        Vec2 offset;
        Size source;
    };
    struct SheetInfo
    {
        FileStamp stamp;
        bool isSheet = false;                // it has a `frames` dict
        std::string textureName;             // metadata's textureFileName (may be empty)
        int malformed = 0;                   // frames that are no rectangle, dropped
        std::vector<SheetFrameInfo> frames;  // by name
    };
    // The kit-recoloured pixels of a picture file, by recolouredTextureKey, with
    // the stamp of the file: the next scene's kit textures are made from them
    // without decoding and recolouring the file again.
    struct KitPixels
    {
        FileStamp stamp;
        std::vector<unsigned char> rgba;
        int width = 0;
        int height = 0;
    };
    // Null (and a log line) when the file cannot be read.
    const SheetInfo* sheetInfo(const std::string& plist);
    bool parsePlist(const std::string& plist, Texture2D* texture);
    Texture2D* recolouredTexture(const std::string& textureFile);
    void keepKitPixels(const std::string& key, const FileStamp& stamp,
                       const std::vector<unsigned char>& rgba, int width, int height);
    void forgetKitPixels();
    static constexpr std::size_t kKeptKitBytes = 4u << 20;

    std::map<std::string, SheetInfo> sheets_;
    std::map<std::string, KitPixels> kitPixels_;
    std::vector<std::string> kitOrder_;  // oldest first, for the size limit
    std::size_t kitBytes_ = 0;
    std::map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::set<std::string>> framesOfFile_;
    bool colorChange_ = false;
    int triples_[6] = {0, 0, 0, 0, 0, 0};
};
}  // namespace engine
