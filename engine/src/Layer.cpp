/*
 * Provides screen-sized layers and solid-colour rectangles. Initialisation runs through
 * Node::init, then the layer's defaults, then the colour and size of the coloured variant. That
 * variant stores its colour in color_ and opacity_, so the values Node::visit hands to draw
 * already include what the parents contribute.
 */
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

LayerColor* LayerColor::create(const Rgba& color)
{
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Rgba& color, float width, float height)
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
    // Black with alpha 0, so draw returns early until the opacity is raised.
    return initWithColor(Rgba(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Rgba& color, float width, float height)
{
    if (!Layer::init())
        return false;
    color_ = Rgb(color.r, color.g, color.b);
    opacity_ = color.a;
    // Must follow Layer::init, which has just set the visible size; the other way round the
    // requested size would be overwritten.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity, Rgb color)
{
    if (opacity == 0)
        return;
    renderer.drawRect(toWorld, contentSize_, Rgba(color, opacity));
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
