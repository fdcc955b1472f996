#pragma once
// Sprites: a picture, or a rectangle of one, drawn as a textured quad. The anchor
// point defaults to the middle; the content size is the rectangle's size.
// Texture rectangles are in texture pixels with y from the top of the picture.
#include <string>

#include "engine/Node.h"

namespace engine {
class Texture2D;
class SpriteFrame;

class Sprite : public Node
{
public:
    static Sprite* create();
    // A missing picture gives the 64x64 placeholder (see TextureCache).
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with a log line) when no frame of that name is loaded.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole new texture (content size follows).
    virtual void setTexture(Texture2D* texture);
    void setTexture(const std::string& file);
    Texture2D* getTexture() const { return texture_; }
    // Shows `rect` of the texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const;

    void setFlippedX(bool f) { flippedX_ = f; }
    void setFlippedY(bool f) { flippedY_ = f; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // Additive blending (glows, particles).
    void setBlendAdditive(bool additive) { additive_ = additive; }
    bool isBlendAdditive() const { return additive_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Rgb color) override;
    void addPictures(std::vector<const Texture2D*>& out) const override;
    void addPictureDraws(const AffineTransform& toWorld,
                         std::vector<PictureDraw>& out) const override;

protected:
    Texture2D* texture_ = nullptr;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool additive_ = false;
};
}  // namespace engine
