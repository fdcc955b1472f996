// A sprite sheet's property list (".plist"): read by the sprite-frame cache,
// with its picture named by the sheet or given by the caller, and its frames
// made into sprites.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace {
// The texts between <key> and </key>: the candidates for frame names.
std::vector<std::string> keysIn(const std::string& text)
{
    std::vector<std::string> keys;
    size_t at = 0;
    while (keys.size() < 256)
    {
        size_t open = text.find("<key>", at);
        if (open == std::string::npos)
            break;
        size_t close = text.find("</key>", open + 5);
        if (close == std::string::npos)
            break;
        keys.push_back(text.substr(open + 5, close - open - 5));
        at = close + 6;
    }
    return keys;
}

void useFrames(const std::vector<std::string>& names, engine::Renderer& renderer)
{
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const std::string& name : names)
    {
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        if (!frame)
            continue;
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        if (!sprite)
            continue;
        sprite->setFlippedX(true);
        sprite->getContentSize();
        sprite->draw(renderer, engine::AffineTransform::IDENTITY, 255, engine::Rgb::WHITE);
    }
}
}  // namespace

CRICKET_FUZZ_TARGET(sprite_sheet)
{
    fuzz::beginInput(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string plist = fuzz::writableFolder() + "sheet.plist";
    fuzz::writeFile(plist, data, size);
    const std::vector<std::string> names = keysIn(text);
    engine::HeadlessRenderer renderer;

    // With a picture of our own, 64 x 64.
    std::vector<unsigned char> pixels(64 * 64 * 4, 200);
    engine::Image image;
    image.initWithRawData(pixels.data(), 64, 64);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(&image, "fuzz");
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile(plist, texture);
    useFrames(names, renderer);
    cache->removeSpriteFramesFromFile(plist);

    // With the picture the sheet names (absent here: the placeholder stands in).
    cache->addSpriteFramesWithFile(plist);
    useFrames(names, renderer);
    cache->removeSpriteFrames();
    engine::AutoreleasePool::getInstance()->clear();
    return 0;
}
