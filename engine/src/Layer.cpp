#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {
Layer* Layer::create()
{
    return createHelper(new (std::nothrow) Layer());
}

bool Layer::init()
{
    if (!Node::init())
        return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

LayerColor* LayerColor::create()
{
    return createHelper(new (std::nothrow) LayerColor());
}

LayerColor* LayerColor::create(const Color4B& color)
{
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* l = new (std::nothrow) LayerColor();
    if (l && l->initWithColor(color, width, height))
    {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool LayerColor::init()
{
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init())
        return false;
    color_ = Color3B(color.r, color.g, color.b);
    opacity_ = color.a;
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
                      Color3B color)
{
    if (opacity == 0)
        return;
    renderer.drawRect(toWorld, contentSize_, Color4B(color, opacity));
}

void LayerColor::changeWidth(float w)
{
    setContentSize(Size(w, contentSize_.height));
}

void LayerColor::changeHeight(float h)
{
    setContentSize(Size(contentSize_.width, h));
}

void LayerColor::changeWidthAndHeight(float w, float h)
{
    setContentSize(Size(w, h));
}
}  // namespace engine
