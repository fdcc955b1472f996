#pragma once
// SVG pictures drawn by librsvg, so figures, grounds and icons can be edited in any
// vector editor.
#include <string>

#include "Canvas.h"

namespace assetgen {
// The SVG's own size in pixels (its width and height, or its viewBox); false with a
// message when the file cannot be read.
bool svgSize(const std::string& file, double& width, double& height, std::string& error);

// Draws the whole SVG document stretched to w x h pixels.
bool renderSvg(const std::string& file, int w, int h, Canvas& out, std::string& error);
}  // namespace assetgen
