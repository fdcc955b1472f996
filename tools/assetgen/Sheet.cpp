/*
 * Lays out sprite frames in rows on one sheet, writes the matching property list and checks output
 * paths. Packing comes first: packShelves reads each frame's size and fills in its position, and
 * sheetPlist then prints those positions with the sheet size that packing returned. Neither draws
 * pixels, and the layout depends on nothing but the frames' sizes, names and order.
 * validOutputPath stands apart and looks at the path text alone, without touching the disk.
 */
#include "Sheet.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace assetgen {
namespace {
constexpr int kPadding = 2;  // transparent pixels around each frame against bleeding

std::string escapeXml(const std::string& s)
{
    std::string out;
    for (char c : s)
    {
        switch (c)
        {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
}  // namespace

void packShelves(std::vector<PackedFrame>& frames, int& sheetW, int& sheetH)
{
    std::vector<size_t> order(frames.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not frames, so the caller's vector keeps its order and only x and y change.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const PackedFrame& fa = frames[a];
        const PackedFrame& fb = frames[b];
        if (fa.h != fb.h)
            return fa.h > fb.h;
        if (fa.w != fb.w)
            return fa.w > fb.w;
        return fa.name < fb.name;
    });
    double area = 0;
    int widest = 1;
    for (const PackedFrame& f : frames)
    {
        area += double(f.w + kPadding) * (f.h + kPadding);
        widest = std::max(widest, f.w + 2 * kPadding);
    }
    // The width aims at a roughly square sheet with 5% spare, but never less than the widest frame
    // with padding on both sides. Two 10x10 frames give an area of 288, so 18 + 2 = 20. The second
    // frame would end at 26, so it opens a shelf at y = 14 and the height becomes 26.
    sheetW = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area) * 1.05)) + kPadding);
    int x = kPadding, y = kPadding, shelf = 0;
    for (size_t i : order)
    {
        PackedFrame& f = frames[i];
        if (x + f.w + kPadding > sheetW && x > kPadding)
        {
            y += shelf + kPadding;
            x = kPadding;
            shelf = 0;
        }
        f.x = x;
        f.y = y;
        x += f.w + kPadding;
        shelf = std::max(shelf, f.h);
    }
    // With no frames the result is a 2 by 4 sheet, so neither side is ever zero.
    sheetH = std::max(1, y + shelf + kPadding);
}

std::string sheetPlist(const std::vector<PackedFrame>& frames, const std::string& textureFileName,
                       int sheetW, int sheetH)
{
    std::vector<const PackedFrame*> sorted;
    for (const PackedFrame& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(),
              [](const PackedFrame* a, const PackedFrame* b) { return a->name < b->name; });
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    s += "    <key>frames</key>\n    <dict>\n";
    for (const PackedFrame* f : sorted)
    {
        std::string size = "{" + std::to_string(f->w) + "," + std::to_string(f->h) + "}";
        s += "        <key>" + escapeXml(f->name) + "</key>\n        <dict>\n";
        s += "            <key>frame</key>\n            <string>{{" + std::to_string(f->x) + "," +
             std::to_string(f->y) + "}," + size + "}</string>\n";
        s += "            <key>offset</key>\n            <string>{0,0}</string>\n";
        s += "            <key>rotated</key>\n            <false/>\n";
        s += "            <key>sourceSize</key>\n            <string>" + size + "</string>\n";
        s += "        </dict>\n";
    }
    s += "    </dict>\n    <key>metadata</key>\n    <dict>\n";
    s += "        <key>format</key>\n        <integer>2</integer>\n";
    s += "        <key>size</key>\n        <string>{" + std::to_string(sheetW) + "," +
         std::to_string(sheetH) + "}</string>\n";
    s += "        <key>textureFileName</key>\n        <string>" + escapeXml(textureFileName) +
         "</string>\n";
    s += "    </dict>\n</dict>\n</plist>\n";
    return s;
}

bool validOutputPath(const std::string& p, const std::string& extension)
{
    // The trailing slash needs its own test, because getline yields no empty last part for "a/".
    if (p.empty() || p[0] == '/' || p.back() == '/' || p.find('\\') != std::string::npos)
        return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part.empty() || part == "." || part == "..")
            return false;
    // The path must be longer than the extension, so a bare ".wav" is refused.
    return extension.empty() ||
           (p.size() > extension.size() &&
            p.compare(p.size() - extension.size(), extension.size(), extension) == 0);
}

}  // namespace assetgen
