#pragma once
// Kit recolouring: the player art is drawn in a reference kit (jersey and
// stripes in two reference colours) and recoloured at load time to each side's
// colours. A colour triple is a hue, saturation and value target on the
// reference colours' scale (hue 0 to 240), not an RGB colour.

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
