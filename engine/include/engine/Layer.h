#pragma once
// Layers: full-screen nodes that hold a screen's content. A layer's content size
// is the visible size and its origin sits at its position (the anchor point is
// ignored for positioning), as for scenes.
#include "engine/Node.h"

namespace engine {
class Layer : public Node
{
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (with alpha).
class LayerColor : public Layer
{
public:
    static LayerColor* create();
    static LayerColor* create(const Rgba& color);
    static LayerColor* create(const Rgba& color, float width, float height);
    bool init() override;
    bool initWithColor(const Rgba& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Rgb color) override;
    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
};
}  // namespace engine
