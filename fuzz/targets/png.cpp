// PNG bytes (the game's pictures, and downloaded profile pictures): decoded by
// the engine into an image, made into a texture and recoloured like a kit.
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

CRICKET_FUZZ_TARGET(png)
{
    std::vector<unsigned char> rgba;
    int w = 0, h = 0;
    std::string error;
    if (!engine::Image::decodePng(data, size, rgba, w, h, error))
        return 0;
    engine::Image image;
    if (!image.initWithImageData(data, size))
        return 0;
    engine::Texture2D* texture = new engine::Texture2D();
    texture->initWithImage(&image);
    const int triples[6] = {200, 10, 10, 10, 10, 200};
    engine::SpriteFrameCache::applyColorChange(image.getData(),
                                               image.getWidth() * image.getHeight(), triples);
    texture->updateWithData(image.getData(), 0, 0, image.getWidth(), image.getHeight());
    texture->release();
    return 0;
}
