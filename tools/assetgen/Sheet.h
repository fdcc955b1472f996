#pragma once
// Sprite sheets: frames packed on shelves into one picture, with a property list
// naming each frame's rectangle.
#include <string>
#include <vector>

#include "Canvas.h"

namespace assetgen {
struct PackedFrame
{
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;  // in the sheet, top-left origin, y down
};

// Places frames of the given sizes on shelves (tallest first, names breaking ties,
// so the layout only depends on the frames). Returns the sheet size.
void packShelves(std::vector<PackedFrame>& frames, int& sheetW, int& sheetH);

// The property list for a packed sheet: a "frames" dict of name -> {frame, offset,
// rotated, sourceSize} and a "metadata" dict with textureFileName, size, format 2.
std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       int sheetW, int sheetH);

// An output path the generator may write: relative, '/'-separated, without "." or
// ".." parts, ending in `extension` (any ending when it is empty).
bool validOutputPath(const std::string& path, const std::string& extension);
}  // namespace assetgen
