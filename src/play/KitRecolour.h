#pragma once
// Kit recolouring: the player art is drawn in a reference kit (jersey and
// stripes in two reference colours) and recoloured at load time to each side's
// colours. A colour triple is a hue, saturation and value target on the
// reference colours' scale (hue 0 to 240), not an RGB colour.
#include <string>

#include "core/Teams.h"

namespace engine {
class Texture2D;
}

// Recolours `count` RGBA8888 pixels in place; alpha is never changed.
void ChangeColorTo(unsigned char* pixels, int count, int jersey1, int jersey2, int jersey3,
                   int stripe1, int stripe2, int stripe3);

// r, g, b in 0..1 to hue (0..240, -1 for black), saturation and value (0..1).
void Convert2HSV(float r, float g, float b, float& h, float& s, float& v);
void Convert2RGB(float h, float s, float v, float& r, float& g, float& b);

// Hands the routine to the sprite-frame cache and the texture's recolouring, so
// sheets loaded while the switch is on (and Texture2D::doColorChange) use it.
// Safe to call any number of times.
void installKitRecolouring();

// Turns the sprite-frame cache's recolouring on with this kit: the sheets loaded
// next are drawn in it, until the switch is turned off again.
void useKitForNextSheets(const KitColor& jersey, const KitColor& stripe);

// Recolours one loaded picture (`file`, the name it was loaded from) to this kit.
void recolourToKit(engine::Texture2D* texture, const KitColor& jersey, const KitColor& stripe,
                   const std::string& file);
