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
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& toWorld, uint8 opacity,
              Color3B color) override;
    void changeWidth(float w);
    void changeHeight(float h);
    void changeWidthAndHeight(float w, float h);
};
}  // namespace engine
