/*
 * Loads sprite sheets from property lists and hands out their frames by name. A load gets its
 * texture first, then the parsed sheet, which is kept per plist and parsed again only when the
 * file's stamp differs, and then makes one frame for each usable entry. Frames hold a reference on
 * their texture, and the cache holds one on each frame. When recolouring is on and the texture
 * file is named, the sheet gets a separate texture for the current six colours, and its recoloured
 * pixels are kept within a byte limit so a later load can skip the decode.
 */
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace engine {
// ---- SpriteFrame --------------------------------------------------------------------

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated,
                                            const Vec2& offset, const Size& originalSize)
{
    if (!texture)
        return nullptr;
    auto* f = new SpriteFrame();
    // The frame takes its own reference, which the destructor gives back, so the texture outlives
    // any other owner letting go of it.
    texture->retain();
    f->texture_ = texture;
    f->rect_ = rect;
    f->rotated_ = rotated;
    f->offset_ = offset;
    f->originalSize_ = originalSize;
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect)
{
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame::~SpriteFrame()
{
    if (texture_)
        texture_->release();
}

SpriteFrame* SpriteFrame::clone() const
{
    return createWithTexture(texture_, rect_, rotated_, offset_, originalSize_);
}

// ---- a small reader for our property lists -------------------------------------------

namespace {
// One node of the parsed tree; kind says which of the other fields counts. Numbers keep their
// source text as well, and fields that do not belong to the kind stay empty, zero or false, so
// reading the wrong one is harmless.
struct PValue
{
    enum Kind { STRING, NUMBER, BOOL, DICT, ARRAY } kind = STRING;
    std::string text;
    double number = 0;
    bool flag = false;
    std::map<std::string, std::shared_ptr<PValue>> dict;
    std::vector<std::shared_ptr<PValue>> array;

    // Gives null for a missing key and also for a node that is no dictionary, since its map is
    // empty. The pointer lives only as long as the tree.
    const PValue* get(const std::string& k) const
    {
        auto it = dict.find(k);
        return it == dict.end() ? nullptr : it->second.get();
    }
};

// Recursive reader for the few tags a sheet uses. It moves pos_ forward through the text, and a
// null result anywhere travels up and fails the whole document. It keeps only a reference to the
// text, so the string must outlive the reader.
class PlistReader
{
public:
    explicit PlistReader(const std::string& s) : s_(s) {}

    std::shared_ptr<PValue> parseDocument()
    {
        // Skip the prolog, doctype and <plist ...>.
        while (true)
        {
            skipSpace();
            if (s_.compare(pos_, 2, "<?") == 0 || s_.compare(pos_, 2, "<!") == 0)
            {
                if (!skipPast(">"))
                    return nullptr;
                continue;
            }
            if (s_.compare(pos_, 6, "<plist") == 0)
            {
                if (!skipPast(">"))
                    return nullptr;
                continue;
            }
            break;
        }
        // Reading stops after the first value, so the closing plist tag and anything behind it are
        // not looked at.
        return parseValue(0);
    }

private:
    void skipSpace()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool skipPast(const char* t)
    {
        std::size_t p = s_.find(t, pos_);
        if (p == std::string::npos)
            return false;
        pos_ = p + std::char_traits<char>::length(t);
        return true;
    }
    // Gives the raw text between the angle brackets, such as "key", "/dict" or "true/". Attributes
    // would be part of it, so a tag carrying them matches none of the names parseValue() knows.
    bool readTag(std::string& tag)
    {
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != '<')
            return false;
        std::size_t end = s_.find('>', pos_);
        if (end == std::string::npos)
            return false;
        tag = s_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        return true;
    }
    // Takes everything up to the closing tag as it stands, spaces and line breaks included, then
    // resolves the entities and moves past the tag.
    bool readText(const std::string& closing, std::string& out)
    {
        std::size_t end = s_.find(closing, pos_);
        if (end == std::string::npos)
            return false;
        out = unescape(s_.substr(pos_, end - pos_));
        pos_ = end + closing.size();
        return true;
    }
    static std::string unescape(const std::string& in)
    {
        std::string out;
        for (std::size_t i = 0; i < in.size(); ++i)
        {
            if (in[i] != '&')
            {
                out += in[i];
                continue;
            }
            static const std::pair<const char*, char> ents[] = {
                {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& e : ents)
            {
                std::size_t n = std::char_traits<char>::length(e.first);
                if (in.compare(i, n, e.first) == 0)
                {
                    out += e.second;
                    // The loop's own ++i takes the last character: "&lt;" is 4 long, so i moves 3
                    // here and 1 there. Replaced text is not scanned again, so "&amp;lt;" becomes
                    // "&lt;" and not "<".
                    i += n - 1;
                    done = true;
                    break;
                }
            }
            // An ampersand that starts no known entity is kept as plain text.
            if (!done)
                out += '&';
        }
        return out;
    }

    std::shared_ptr<PValue> parseValue(int depth)
    {
        // Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The
        // outermost value has depth 0, which allows 33 levels.
        if (depth > 32)
            return nullptr;
        std::string tag;
        if (!readTag(tag))
            return nullptr;
        auto v = std::make_shared<PValue>();
        if (tag == "dict/")
        {
            v->kind = PValue::DICT;
            return v;
        }
        if (tag == "dict")
        {
            v->kind = PValue::DICT;
            while (true)
            {
                std::size_t save = pos_;
                std::string t;
                if (!readTag(t))
                    return nullptr;
                if (t == "/dict")
                    return v;
                if (t != "key")
                {
                    pos_ = save;
                    return nullptr;
                }
                std::string key;
                if (!readText("</key>", key))
                    return nullptr;
                auto child = parseValue(depth + 1);
                if (!child)
                    return nullptr;
                // A key that appears twice keeps its last value.
                v->dict[key] = child;
            }
        }
        if (tag == "array/")
        {
            v->kind = PValue::ARRAY;
            return v;
        }
        if (tag == "array")
        {
            v->kind = PValue::ARRAY;
            while (true)
            {
                skipSpace();
                // The end tag is looked for before parsing, because parseValue() would consume it
                // as an unknown tag and fail the array.
                if (s_.compare(pos_, 8, "</array>") == 0)
                {
                    pos_ += 8;
                    return v;
                }
                auto child = parseValue(depth + 1);
                if (!child)
                    return nullptr;
                v->array.push_back(child);
            }
        }
        if (tag == "string")
        {
            v->kind = PValue::STRING;
            return readText("</string>", v->text) ? v : nullptr;
        }
        if (tag == "string/")
            return v;
        if (tag == "integer" || tag == "real")
        {
            v->kind = PValue::NUMBER;
            if (!readText("</" + tag + ">", v->text))
                return nullptr;
            // Text without a leading number gives 0, not a failure.
            v->number = std::strtod(v->text.c_str(), nullptr);
            return v;
        }
        if (tag == "true/" || tag == "false/")
        {
            v->kind = PValue::BOOL;
            v->flag = tag == "true/";
            return v;
        }
        // Any other tag, a stray closing one included, fails the document rather than being
        // skipped.
        return nullptr;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

// All the numbers in "{{x,y},{w,h}}"-like text.
std::vector<float> numbersIn(const std::string& s)
{
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p)
    {
        if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' || *p == '.')
        {
            char* end = nullptr;
            // A sign lets strtof accept words too, so "-inf" yields an infinity; sheetInfo() tests
            // for that. Without a sign the letters are stepped over one by one.
            float f = std::strtof(p, &end);
            // A lone sign or dot is no number and strtof does not move, so the step forward here
            // is what keeps the loop from running forever.
            if (end == p)
            {
                ++p;
                continue;
            }
            out.push_back(f);
            p = end;
        }
        else
        {
            ++p;
        }
    }
    return out;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/kit.plist" gives "ui/",
// and a path without a slash gives an empty string.
std::string directoryOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

ColorChangeRoutine& routine()
{
    static ColorChangeRoutine r;
    return r;
}
}  // namespace

// ---- SpriteFrameCache ---------------------------------------------------------------

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

void SpriteFrameCache::setColorChangeRoutine(ColorChangeRoutine r)
{
    routine() = std::move(r);
    // Pixels recoloured by another routine are no longer what this one makes.
    getInstance()->forgetKitPixels();
}

const ColorChangeRoutine& SpriteFrameCache::getColorChangeRoutine()
{
    return routine();
}

// Recolours the pixels in place; count is in pixels, not bytes. False means no routine is set or
// there was nothing to work on, and the pixels are untouched.
bool SpriteFrameCache::applyColorChange(unsigned char* pixels, int count, const int t[6])
{
    if (!routine() || !pixels || count <= 0)
        return false;
    routine()(pixels, count, t[0], t[1], t[2], t[3], t[4], t[5]);
    return true;
}

void SpriteFrameCache::SetJerseyandStiprColor(int jersey1, int jersey2, int jersey3, int stripe1,
                                              int stripe2, int stripe3)
{
    // Only stores the colours. They take effect at the next load that recolours; textures made
    // earlier keep the colours they were given.
    triples_[0] = jersey1;
    triples_[1] = jersey2;
    triples_[2] = jersey3;
    triples_[3] = stripe1;
    triples_[4] = stripe2;
    triples_[5] = stripe3;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    const SheetInfo* sheet = sheetInfo(plist);
    if (!sheet)
        return;
    std::string textureFile;
    // The sheet's own texture name is relative to the plist's folder. Without one, the plist's
    // extension is swapped: "ui/kit.plist" looks for "ui/kit.png".
    if (!sheet->textureName.empty())
        textureFile = directoryOf(plist) + sheet->textureName;
    else
    {
        textureFile = plist;
        std::size_t dot = textureFile.find_last_of('.');
        if (dot != std::string::npos)
            textureFile.erase(dot);
        textureFile += ".png";
    }
    parsePlist(plist, TextureCache::getInstance()->addImage(textureFile));
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile)
{
    Texture2D* texture = nullptr;
    // If the recoloured texture cannot be had, the load goes on with the plain one, so the frames
    // still exist in the file's own colours.
    if (colorChange_)
        texture = recolouredTexture(textureFile);
    if (!texture)
        texture = TextureCache::getInstance()->addImage(textureFile);
    parsePlist(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    // parsePlist() reads the texture's size without a test, so null has to stop here.
    if (!texture)
    {
        log("sprite frames: no texture for %s", plist.c_str());
        return;
    }
    parsePlist(plist, texture);
}

std::string SpriteFrameCache::recolouredTextureKey(const std::string& textureFile,
                                                   const int triples[6])
{
    // The longest suffix fits: 5 characters of prefix, six numbers of up to 11 characters with
    // 32-bit ints, 5 commas and the terminator make 77.
    char suffix[96];
    std::snprintf(suffix, sizeof suffix, "#kit:%d,%d,%d,%d,%d,%d", triples[0], triples[1],
                  triples[2], triples[3], triples[4], triples[5]);
    return textureFile + suffix;
}

Texture2D* SpriteFrameCache::recolouredTexture(const std::string& textureFile)
{
    // A recoloured sheet is a texture of its own, cached under the file name and
    // the kit, so the same sheet loaded later without recolouring (or in another
    // kit) shows its own colours.
    TextureCache* cache = TextureCache::getInstance();
    std::string key = recolouredTextureKey(textureFile, triples_);
    if (Texture2D* cached = cache->getTextureForKey(key))
        return cached;
    FileStamp stamp;
    const bool stamped = FileUtils::getInstance()->getFileStamp(textureFile, stamp);
    auto kept = kitPixels_.find(key);
    Texture2D* texture = nullptr;
    // Kept pixels count only while the file's stamp is the one they were made from. A file that
    // cannot be stamped is decoded anew.
    if (stamped && kept != kitPixels_.end() && kept->second.stamp == stamp)
    {
        const KitPixels& k = kept->second;
        Image image;
        image.initWithRawData(k.rgba.data(), k.width, k.height);
        texture = cache->addImage(&image, key);
    }
    else
    {
        // Decoded and recoloured when its pixels are first wanted (a drawing
        // backend's upload), so a run that draws nothing never decodes it.
        texture = cache->addImageDeferred(textureFile, key);
        if (!texture)
        {
            log("sprite frames: cannot decode %s for recolouring", textureFile.c_str());
            return nullptr;
        }
    }
    // A deferred texture needs both values before its first decode, which recolours by them and
    // files the result under this path. For kept pixels, which already have their colours, they
    // serve a later reload from the file; setting them does not recolour anything now.
    texture->setPath(textureFile);
    texture->setRecolour(triples_);
    return texture;
}

// Called by the texture after its deferred decode has been recoloured. The key is built as in
// recolouredTexture(), so the next request for this file and these colours finds the pixels.
void SpriteFrameCache::keepRecolouredPixels(const std::string& textureFile, const int triples[6],
                                            const std::vector<unsigned char>& rgba, int width,
                                            int height)
{
    FileStamp stamp;
    if (!FileUtils::getInstance()->getFileStamp(textureFile, stamp))
        return;
    keepKitPixels(recolouredTextureKey(textureFile, triples), stamp, rgba, width, height);
}

void SpriteFrameCache::keepKitPixels(const std::string& key, const FileStamp& stamp,
                                     const std::vector<unsigned char>& rgba, int width, int height)
{
    auto kept = kitPixels_.find(key);
    if (kept == kitPixels_.end())
    {
        kept = kitPixels_.emplace(key, KitPixels()).first;
        // Each key is queued once, when first seen. Refreshing an entry later does not move it
        // back, so the order is that of first arrival.
        kitOrder_.push_back(key);
    }
    KitPixels& k = kept->second;
    // The old size comes off before the pixels are replaced, or the total would count both.
    // Replacing 400 bytes by 600 raises it by 200; a new entry takes off 0.
    kitBytes_ -= k.rgba.size();
    k.stamp = stamp;
    k.width = width;
    k.height = height;
    k.rgba = rgba;
    kitBytes_ += k.rgba.size();
    // The kits of the last few matches are plenty: the oldest go first.
    while (kitBytes_ > kKeptKitBytes && kitOrder_.size() > 1)
    {
        // The queue and the map hold the same keys, so this lookup succeeds. One entry is left
        // even when it alone exceeds the limit.
        auto old = kitPixels_.find(kitOrder_.front());
        kitOrder_.erase(kitOrder_.begin());
        kitBytes_ -= old->second.rgba.size();
        kitPixels_.erase(old);
    }
}

void SpriteFrameCache::forgetKitPixels()
{
    kitPixels_.clear();
    kitOrder_.clear();
    kitBytes_ = 0;
}

// Returns the parsed sheet, or null if the file is unreadable or empty. The record belongs to
// sheets_: a later call for the same plist may overwrite or erase it and reset() drops it, so
// callers should not hold on to the pointer.
const SpriteFrameCache::SheetInfo* SpriteFrameCache::sheetInfo(const std::string& plist)
{
    FileStamp stamp;
    const bool stamped = FileUtils::getInstance()->getFileStamp(plist, stamp);
    auto kept = sheets_.find(plist);
    if (stamped && kept != sheets_.end() && kept->second.stamp == stamp)
        return &kept->second;
    std::string text = FileUtils::getInstance()->getStringFromFile(plist);
    if (text.empty())
    {
        // An old record must not outlive its file, or it would be used again if the file came back
        // with the same stamp.
        if (kept != sheets_.end())
            sheets_.erase(kept);
        log("sprite frames: cannot read %s", plist.c_str());
        return nullptr;
    }
    SheetInfo info;
    // The stamp was taken before the text was read. If the file changes in between, the next call
    // sees another stamp and parses again.
    info.stamp = stamp;
    PlistReader reader(text);
    auto doc = reader.parseDocument();
    if (doc && doc->kind == PValue::DICT)
        if (const PValue* meta = doc->get("metadata"))
            if (const PValue* name = meta->get("textureFileName"))
                info.textureName = name->text;
    const PValue* frames = doc && doc->kind == PValue::DICT ? doc->get("frames") : nullptr;
    // A file that is no sheet is still recorded, with isSheet false, so it is not parsed again
    // while its stamp holds.
    info.isSheet = frames && frames->kind == PValue::DICT;
    if (info.isSheet)
        for (const auto& [name, value] : frames->dict)
        {
            if (value->kind != PValue::DICT)
            {
                ++info.malformed;
                continue;
            }
            // The rectangle may stand under either key; "frame" wins when both are there.
            const PValue* f = value->get("frame");
            if (!f)
                f = value->get("textureRect");
            // "{{2,3},{40,50}}" gives 2, 3, 40, 50: x, y, width, height. A missing rectangle gives
            // an empty list, which the size test below rejects.
            std::vector<float> r = f ? numbersIn(f->text) : std::vector<float>();
            // "nan" and "inf" pass every comparison; they are no rectangle.
            if (r.size() != 4 ||
                !std::all_of(r.begin(), r.end(), [](float v) { return std::isfinite(v); }) ||
                r[2] <= 0 || r[3] <= 0)
            {
                ++info.malformed;
                continue;
            }
            SheetFrameInfo frame;
            frame.name = name;
            frame.rect = Rect(r[0], r[1], r[2], r[3]);
            if (const PValue* o = value->get("offset"))
            {
                auto n = numbersIn(o->text);
                if (n.size() == 2)
                    frame.offset = Vec2(n[0], n[1]);
            }
            // Without a usable source size, the frame counts as untrimmed and its original size is
            // that of its rectangle. A bad offset or size keeps the default and does not drop the
            // frame.
            frame.source = frame.rect.size;
            if (const PValue* sz = value->get("sourceSize"))
            {
                auto n = numbersIn(sz->text);
                if (n.size() == 2)
                    frame.source = Size(n[0], n[1]);
            }
            if (const PValue* rot = value->get("rotated"))
                frame.rotated = rot->flag;
            info.frames.push_back(std::move(frame));
        }
    return &sheets_.insert_or_assign(plist, std::move(info)).first->second;
}

bool SpriteFrameCache::parsePlist(const std::string& plist, Texture2D* texture)
{
    const SheetInfo* sheet = sheetInfo(plist);
    if (!sheet)
        return false;
    if (!sheet->isSheet)
    {
        log("sprite frames: %s is not a sprite sheet", plist.c_str());
        return false;
    }
    const float tw = static_cast<float>(texture->getPixelsWide());
    const float th = static_cast<float>(texture->getPixelsHigh());
    // Creates the entry even if no frame survives below, so the plist counts as loaded from here
    // on.
    std::set<std::string>& names = framesOfFile_[plist];
    int dropped = sheet->malformed;
    for (const SheetFrameInfo& info : sheet->frames)
    {
        // Works on a copy, because the record is shared by later loads that may bring another
        // texture.
        Rect rect = info.rect;
        // A frame outside its texture would read past the pixels: drop it unless
        // the texture is the placeholder (then every frame shows the placeholder).
        if (!texture->isPlaceholder() && (rect.getMinX() < 0 || rect.getMinY() < 0 ||
                                          rect.getMaxX() > tw || rect.getMaxY() > th))
        {
            // On a 1024 wide texture, a frame at x 1000 that is 40 wide ends at 1040 and is
            // dropped.
            ++dropped;
            continue;
        }
        if (texture->isPlaceholder())
            rect = Rect(0, 0, tw, th);
        SpriteFrame* frame =
            SpriteFrame::createWithTexture(texture, rect, info.rotated, info.offset, info.source);
        addSpriteFrame(frame, info.name);
        names.insert(info.name);
    }
    if (dropped > 0)
        log("sprite frames: %s: %d bad frame(s) dropped", plist.c_str(), dropped);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // The new frame is retained before the old one is released, so adding the same frame again
    // under its name cannot destroy it in between.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end())
    {
        it->second->release();
        it->second = frame;
    }
    else
    {
        frames_[name] = frame;
    }
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return framesOfFile_.count(plist) > 0;
}

// The cache keeps its reference and adds none for the caller, who must retain the frame to keep it
// past its removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrames()
{
    std::map<std::string, SpriteFrame*> old;
    // The map is emptied before the first release, so nothing that runs during a release can find
    // a frame about to go.
    old.swap(frames_);
    framesOfFile_.clear();
    for (auto& [name, f] : old) f->release();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = framesOfFile_.find(plist);
    if (it == framesOfFile_.end())
        return;
    // Removal goes by name alone: if another sheet has since replaced a frame of that name, the
    // replacement is removed.
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    framesOfFile_.erase(plist);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    auto it = frames_.find(name);
    if (it == frames_.end())
        return;
    SpriteFrame* f = it->second;
    frames_.erase(it);
    f->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (auto it = frames_.begin(); it != frames_.end();)
    {
        // A count of 1 means the cache is the only owner. The per-file name lists are not touched,
        // so the plist still counts as loaded afterwards.
        if (it->second->getReferenceCount() == 1)
        {
            it->second->release();
            it = frames_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

// Returns the cache to its starting state, with recolouring off and the colours at zero. The
// colour change routine is not part of that and stays set.
void SpriteFrameCache::reset()
{
    removeSpriteFrames();
    sheets_.clear();
    forgetKitPixels();
    colorChange_ = false;
    for (int& v : triples_) v = 0;
}
}  // namespace engine
