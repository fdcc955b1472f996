#pragma once
// The texture cache: one texture per picture file (by the name it was asked for).
//
// A picture that is missing or cannot be decoded gives the 64x64 placeholder and
// one log line "texture: cannot load <path>"; the placeholder is cached under that
// name so the line is not repeated. removeAllTextures drops the cache's own
// references only: textures still used by live sprites stay valid until their
// last user lets go.
#include <map>
#include <string>

#include "engine/Texture.h"

namespace engine {
class TextureCache
{
public:
    static TextureCache* getInstance();

    // Never null: a missing picture gives the placeholder.
    Texture2D* addImage(const std::string& path);
    // A texture from a decoded image, cached under `key` (replacing an older one).
    Texture2D* addImage(Image* image, const std::string& key);
    // The picture file `path`, its pixels decoded when first wanted, cached under
    // `key` (replacing an older one). Null when the file cannot be loaded.
    Texture2D* addImageDeferred(const std::string& path, const std::string& key);
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    // Drops textures that only the cache holds.
    void removeUnusedTextures();
    // After the drawing context was restored (coming back from the background):
    // every cached picture is decoded again from its file when it is next drawn
    // (recoloured again with the same colours). Without a drawing backend
    // (headless) nothing was lost and nothing is reloaded.
    void reloadAllTextures();
    // One line per texture and a total, for the memory log line.
    std::string getCachedTextureInfo() const;
    std::size_t getTextureCount() const { return textures_.size(); }
    // Key under which `texture` is cached (empty when it is not).
    std::string getKeyForTexture(const Texture2D* texture) const;

private:
    TextureCache() = default;
    std::map<std::string, Texture2D*> textures_;
};
}  // namespace engine
