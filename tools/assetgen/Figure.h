#pragma once
// Figures: a compact description of a skeleton (bones with parents, lengths and
// pictures), named key poses and movements (frame count, frame rate, looping, key
// poses at key frames, frame events) that becomes the engine's ".ExportJson"
// armature files and one sprite sheet of the figure's pictures. The format is
// described in README.md ("Figures").
#include <rapidjson/document.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "Picture.h"
#include "Text.h"

namespace assetgen {
// One bone value of a key pose; absent values come from the base pose or the rest pose.
struct PoseValue
{
    std::optional<float> x, y, r, sx, sy;
    float dx = 0, dy = 0, dr = 0;  // added after the absolute values
    std::optional<int> display;
};

struct PoseDef
{
    std::string base;  // another pose of the figure, or empty
    std::map<std::string, PoseValue> bones;
};

struct FigurePartDef
{
    std::string name;
    std::string svg;  // file under assets/svg/, or empty for a drawn picture
    std::string svgPath;
    PictureDef picture;  // when svg is empty
    float scale = 1.0f;  // pixels per SVG unit
    // The joint in the picture, in pixels from the top left; absent: the top centre.
    std::optional<float> pivotX, pivotY;
    bool kit = false;  // may carry the jersey and stripe hues
};

struct FigureBoneDef
{
    std::string name, parent;
    float x = 0, y = 0, r = 0, sx = 1, sy = 1;
    float length = 0;  // tip at (0, -length) in the bone's space; "at": "end" puts a child there
    int z = 0;
    std::vector<std::string> parts;  // displays, in order
    int display = 0;
};

struct MovementDef
{
    std::string name;
    int frames = 1;
    float fps = 60;
    bool loop = false;
    int blend = 0;
    bool smooth = false;  // eased curves through the key poses instead of straight lines
    std::vector<std::pair<int, std::string>> keys;    // frame, pose
    std::vector<std::pair<int, std::string>> events;  // frame, name
    // Added to one bone in every key pose (the facings of a top-down figure).
    std::string turnBone;
    float turn = 0;
};

struct FigureArmatureDef
{
    std::string file;  // output path, ".ExportJson"
    std::string restPose;
    std::vector<MovementDef> movements;
};

// Two bones (an upper and a lower limb) turned in every pose so that the lower
// limb's tip reaches a target bone's origin: hands on a bat handle.
struct ReachDef
{
    std::string upper, lower, target;
    float bend = 1;  // which way the elbow or knee points: 1 or -1
};

struct FigureDef
{
    std::string origin;  // the description file, for messages
    std::string sheet;   // output ".png"; the ".plist" goes beside it
    // A twin set in other kit colours: every armature path starting with twinFrom
    // is written again with that part replaced by twinTo (armature named after
    // the new file), with its own sheet.
    std::string twinFrom, twinTo, twinSheet;
    bool recolour = false;  // loaded with kit recolouring: only kit parts may use its hues
    std::vector<FigurePartDef> parts;
    std::vector<FigureBoneDef> bones;
    std::map<std::string, PoseDef> poses;
    std::vector<ReachDef> reaches;
    std::vector<FigureArmatureDef> armatures;

    std::vector<std::string> outputFiles() const;
};

// Reads a description; problems are appended to `errors` naming the file and the entry.
// A part drawn like a manifest picture is read by `parsePicture` (the picture
// manifest's own reader), which reports its own problems.
using PictureParser =
    std::function<bool(const rapidjson::Value& v, const std::string& where, PictureDef& def)>;
bool parseFigure(const rapidjson::Document& doc, const std::string& origin,
                 const std::string& svgFolder, const PictureParser& parsePicture, FigureDef& out,
                 std::vector<std::string>& errors);

// Draws the pictures and writes the sheet(s) and every armature file under `outFolder`.
bool writeFigure(const FigureDef& def, const std::string& outFolder, TextRenderer& text,
                 std::string& error);

// The hue on the 0-240 scale the kit recolouring uses (-1 for black; greys have none).
float kitHue(uint8_t r, uint8_t g, uint8_t b, bool& grey);
bool inKitWindow(uint8_t r, uint8_t g, uint8_t b);
}  // namespace assetgen
