/*
 * Keeps textures in one map from key to texture, so that asking twice for the same path gives the
 * same object. The map owns one reference to each entry; the pointers handed out are borrowed, so
 * a caller that keeps one must retain it. The removing methods give up only the cache's reference,
 * and a texture that someone else still holds lives on outside the cache.
 */
#include "engine/TextureCache.h"

#include <cstdio>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {
TextureCache* TextureCache::getInstance()
{
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    auto it = textures_.find(path);
    if (it != textures_.end())
        return it->second;
    // A failed load is cached too, as a placeholder, so the result is never null and later calls
    // for this path get the placeholder without trying the file again.
    auto* tex = new Texture2D();
    // Only the header is read now; the pixels are decoded when something first
    // asks for them (a drawing backend's upload, a screenshot, a recolouring).
    if (!tex->initWithFileDeferred(path))
    {
        log("texture: cannot load %s", path.c_str());
        tex->initAsPlaceholder();
    }
    tex->setPath(path);
    textures_[path] = tex;  // the cache's reference
    return tex;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    auto* tex = new Texture2D();
    if (!image || !tex->initWithImage(image))
    {
        log("texture: cannot make a texture for %s", key.c_str());
        tex->initAsPlaceholder();
    }
    // Unlike the path lookup above, an existing key is replaced: the old texture survives only
    // while others hold it.
    auto it = textures_.find(key);
    if (it != textures_.end())
        it->second->release();
    textures_[key] = tex;
    return tex;
}

Texture2D* TextureCache::addImageDeferred(const std::string& path, const std::string& key)
{
    auto* tex = new Texture2D();
    if (!tex->initWithFileDeferred(path))
    {
        // Nothing has been stored yet, so a failure leaves a texture already cached under the key
        // in place.
        tex->release();
        return nullptr;
    }
    tex->setPath(path);
    auto it = textures_.find(key);
    if (it != textures_.end())
        it->second->release();
    textures_[key] = tex;
    return tex;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = textures_.begin(); it != textures_.end(); ++it)
        if (it->second == texture)
        {
            Texture2D* t = it->second;
            // Erasing invalidates the iterator, hence the copied pointer and the immediate return.
            textures_.erase(it);
            t->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto it = textures_.find(key);
    if (it == textures_.end())
        return;
    Texture2D* t = it->second;
    textures_.erase(it);
    t->release();
}

void TextureCache::removeAllTextures()
{
    std::map<std::string, Texture2D*> old;
    // The map is emptied before the first release, so it never holds a pointer to a destroyed
    // texture.
    old.swap(textures_);
    for (auto& [key, tex] : old) tex->release();
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();)
    {
        // A count of 1 means the cache's own reference is the last one.
        if (it->second->getReferenceCount() == 1)
        {
            it->second->release();
            it = textures_.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void TextureCache::reloadAllTextures()
{
    // Without a drawing backend no copy of the pixels was lost: nothing to do.
    if (!Director::getInstance()->hasDrawingContext())
        return;
    // Decoding every picture now would undo the lazy decoding: each one is
    // decoded again when it is next drawn.
    for (auto& [key, tex] : textures_) tex->markStale();
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string out;
    std::size_t total = 0;
    char line[512];
    for (const auto& [key, tex] : textures_)
    {
        // Each line rounds down to whole KB while the total adds bytes: two textures of 1536 bytes
        // print as 1 KB each but 3 KB together.
        std::snprintf(line, sizeof line, "\"%s\" rc=%u id=%u %d x %d @ 32 bpp => %zu KB\n",
                      key.c_str(), tex->getReferenceCount(), tex->getId(), tex->getPixelsWide(),
                      tex->getPixelsHigh(), tex->getMemoryBytes() / 1024);
        out += line;
        total += tex->getMemoryBytes();
    }
    std::snprintf(line, sizeof line, "TextureCache: %zu textures, for %zu KB (%.2f MB)",
                  textures_.size(), total / 1024, static_cast<double>(total) / (1024.0 * 1024.0));
    out += line;
    return out;
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    for (const auto& [key, tex] : textures_)
        if (tex == texture)
            return key;
    return std::string();
}
}  // namespace engine
