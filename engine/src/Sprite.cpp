/*
 * Shows a rectangle cut from a texture as a node of the scene. The factories that take a picture
 * build a sprite, run an init method and return it autoreleased, or delete it and return null when
 * the init fails. Those inits end in the one taking a texture and a rectangle, and the setters
 * later swap the same two values. The sprite holds one reference on its texture, and the draw
 * methods read whatever texture and rectangle are current.
 */
#include "engine/Sprite.h"

#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace engine {
Sprite* Sprite::create()
{
    return createHelper(new (std::nothrow) Sprite());
}

Sprite* Sprite::create(const std::string& file)
{
    // A failed allocation gives null here instead of throwing, and delete accepts null, so one
    // failure path covers both cases.
    auto* s = new (std::nothrow) Sprite();
    if (s && s->initWithFile(file))
    {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect)
{
    auto* s = new (std::nothrow) Sprite();
    if (s && s->initWithTexture(TextureCache::getInstance()->addImage(file), rect))
    {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    auto* s = new (std::nothrow) Sprite();
    if (s && s->initWithTexture(texture))
    {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    auto* s = new (std::nothrow) Sprite();
    if (s && s->initWithTexture(texture, rect))
    {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    auto* s = new (std::nothrow) Sprite();
    if (s && s->initWithSpriteFrame(frame))
    {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
    {
        log("sprite: no sprite frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite::Sprite()
{
    anchorPoint_ = Vec2(0.5f, 0.5f);
}

Sprite::~Sprite()
{
    if (texture_)
        texture_->release();
}

bool Sprite::init()
{
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file)
{
    if (file.empty())
    {
        log("sprite: empty file name");
        return false;
    }
    return initWithTexture(TextureCache::getInstance()->addImage(file));
}

bool Sprite::initWithTexture(Texture2D* texture)
{
    if (!texture)
        return false;
    // With no rectangle given, the whole texture is shown: a 256x128 texture gives (0, 0, 256,
    // 128).
    return initWithTexture(texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                         static_cast<float>(texture->getPixelsHigh())));
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!Node::init() || !texture)
        return false;
    assignRetained(texture_, texture);
    setTextureRect(rect);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return false;
    // Only the texture and rectangle are taken from the frame; its offset, rotation and original
    // size are not stored in the sprite.
    return initWithTexture(frame->getTexture(), frame->getRect());
}

void Sprite::setTexture(Texture2D* texture)
{
    // Setting the texture already shown changes nothing, so a rectangle chosen earlier survives
    // the call.
    if (texture == texture_)
        return;
    assignRetained(texture_, texture);
    // A null texture leaves the old rectangle and content size in place; draw() then skips the
    // sprite until a texture is set.
    if (texture_)
        setTextureRect(Rect(0, 0, static_cast<float>(texture_->getPixelsWide()),
                            static_cast<float>(texture_->getPixelsHigh())));
}

void Sprite::setTexture(const std::string& file)
{
    setTexture(TextureCache::getInstance()->addImage(file));
}

void Sprite::setTextureRect(const Rect& rect)
{
    rect_ = rect;
    // The node's size follows the rectangle, so a content size set by hand is lost at the next
    // texture or frame change.
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    assignRetained(texture_, frame->getTexture());
    setTextureRect(frame->getRect());
}

void Sprite::setSpriteFrame(const std::string& frameName)
{
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (!f)
    {
        log("sprite: no sprite frame named %s", frameName.c_str());
        return;
    }
    setSpriteFrame(f);
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    // Builds a new autoreleased frame on each call, not the one the sprite was set from, so
    // comparing pointers with a cached frame does not work.
    return texture_ ? SpriteFrame::createWithTexture(texture_, rect_) : nullptr;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity, Rgb color)
{
    if (!texture_ || opacity == 0 || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    renderer.drawQuad(texture_, rect_, toWorld, contentSize_, color, opacity, flippedX_, flippedY_,
                      additive_);
}

void Sprite::addPictures(std::vector<const Texture2D*>& out) const
{
    if (texture_)
        out.push_back(texture_);
}

void Sprite::addPictureDraws(const AffineTransform& toWorld, std::vector<PictureDraw>& out) const
{
    // Unlike draw(), this does not look at opacity: a fully transparent sprite still adds its
    // picture.
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0)
        return;
    out.push_back({texture_, rect_, toWorld, contentSize_, flippedX_, flippedY_});
}
}  // namespace engine
