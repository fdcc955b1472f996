// The figure generator on small descriptions: bones, pictures hung from their
// pivots, key poses turned into keyframes at the key frames, events at their frames,
// the opponent's twin on its own sheet, SVG pictures, and the problems it refuses.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AssetgenRun.h"

namespace fs = std::filesystem;
using assettest::readFile;
using assettest::runAssetgen;

namespace {
// Makes the folders on the way, so a test can write straight to a nested path under a Dir that
// does not exist yet.
void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Reserves a unique path and removes it at the end, but does not create it: writeFile makes the
// source side, and the generator has to make its own output folder.
struct Dir
{
    Dir()
    {
        static int n = 0;
        path = fs::temp_directory_path() /
               ("figuregen_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        fs::remove_all(path);
    }
    ~Dir() { fs::remove_all(path); }
    fs::path path;
};

// A 10 x 40 limb with its joint 5 pixels below the top centre, and a grey block.
const char* kLimb = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="40">
  <rect width="10" height="40" fill="#932fa8"/></svg>)";
// Gives only a viewBox, where the limb gives width and height, so both ways of stating a size are
// used. Its grey has no hue, which lets it pass as a part without "kit".
const char* kBlock = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">
  <rect width="20" height="20" fill="#808080"/></svg>)";

// Three bones in a chain, body, arm and tip, with two pictures on the tip. Pose "upLabel" starts
// from "up" and adds to it: the arm's 180 plus "dr" 10 makes 190, and "d" 1 picks the tip's second
// picture. The twin swaps the path prefix, so anim/arm/wave.ExportJson is repeated as
// anim/arm_opponent/opponent_wave.ExportJson. The refusal test searches this text literally, so
// changed wording or spacing here must be matched there.
const char* kFigure = R"({
  "sheet": "anim/arm/arm.png",
  "twin": {"from": "anim/arm/", "to": "anim/arm_opponent/opponent_", "sheet": "anim/arm_opponent/opponent_arm.png"},
  "recolour": true,
  "parts": {"limb": {"svg": "parts/limb.svg", "pivot": [5, 5], "kit": true},
            "block": {"svg": "parts/block.svg"},
            "label": {"w": 30, "h": 12, "style": "panel", "color": [200, 200, 200], "label": "X"}},
  "bones": [{"name": "body", "y": 50, "part": "block"},
            {"name": "arm", "parent": "body", "x": 10, "length": 30, "part": "limb", "z": 2},
            {"name": "tip", "parent": "arm", "at": "end", "parts": ["block", "label"]}],
  "poses": {"down": {}, "up": {"arm": {"r": 180}}, "upLabel": {"base": "up", "arm": {"dr": 10}, "tip": {"d": 1}}},
  "armatures": [{"file": "anim/arm/wave.ExportJson",
                 "movements": [{"name": "wave", "frames": 20, "fps": 24,
                                "keys": [[0, "down"], [12, "up"], [20, "upLabel"]],
                                "events": [[12, "top"], [20, "end"]]}]}]
})";
}  // namespace

TEST(FigureGenerator, WritesBonesKeyframesEventsAndTheTwin)
{
    Dir d;
    fs::path src = d.path / "src", out = d.path / "out";
    writeFile(src / "svg/parts/limb.svg", kLimb);
    writeFile(src / "svg/parts/block.svg", kBlock);
    // The same drawing lies in two folders, one for parts and one for pictures, so the folder
    // alone decides whether it becomes a file of its own.
    writeFile(src / "svg/icons/block.svg", kBlock);
    writeFile(src / "figures/arm.json", kFigure);
    // A manifest picture drawn from an SVG at the entry's own size.
    writeFile(src / "pictures/p.json",
              R"({"pictures":[{"path":"art/flags/grey.png","w":33,"h":21,"style":"svg",)"
              R"("svg":"parts/block.svg"}]})");
    auto r = runAssetgen(src, out);
    ASSERT_EQ(r.status, 0) << r.output;
    std::string png = readFile(out / "art/flags/grey.png");
    // The size is read from bytes 16 to 23 of the PNG header, so a shorter file has to stop the
    // test first.
    ASSERT_GT(png.size(), 24u);
    auto be = [&](size_t o) {
        return (static_cast<unsigned char>(png[o]) << 24) |
               (static_cast<unsigned char>(png[o + 1]) << 16) |
               (static_cast<unsigned char>(png[o + 2]) << 8) |
               static_cast<unsigned char>(png[o + 3]);
    };
    // 33 x 21 comes from the manifest entry; the drawing itself is a 20 x 20 square.
    EXPECT_EQ(be(16), 33u);
    EXPECT_EQ(be(20), 21u);

    // A picture SVG becomes a PNG at its own size; the parts folder makes none.
    EXPECT_TRUE(fs::exists(out / "icons/block.png"));
    EXPECT_FALSE(fs::exists(out / "parts/limb.png"));

    // The twin goes through the same checks as the original: only the names and the sheet may
    // differ, never the bones or the timing.
    for (const char* file :
         {"anim/arm/wave.ExportJson", "anim/arm_opponent/opponent_wave.ExportJson"})
    {
        SCOPED_TRACE(file);
        bool twin = std::string(file).find("opponent") != std::string::npos;
        rapidjson::Document doc;
        std::string text = readFile(out / file);
        doc.Parse(text.c_str());
        ASSERT_FALSE(doc.HasParseError());
        std::string sheet = twin ? "anim/arm_opponent/opponent_arm" : "anim/arm/arm";
        EXPECT_EQ(std::string(doc["sheets"][0].GetString()), sheet + ".plist");
        const auto& a = doc["armatures"][0];
        EXPECT_EQ(std::string(a["name"].GetString()), twin ? "opponent_wave" : "wave");
        // Joint bones, each followed by the bone that carries its picture.
        const auto& bones = a["bones"];
        // Three joints with one picture bone each make 6. The order is fixed: even indices are the
        // joints body, arm and tip, and the odd index after each is its picture, which the lookups
        // below depend on.
        ASSERT_EQ(bones.Size(), 6u);
        EXPECT_EQ(std::string(bones[2]["name"].GetString()), "arm");
        EXPECT_EQ(std::string(bones[3]["name"].GetString()), "arm_pic");
        EXPECT_EQ(bones[4]["y"].GetDouble(), -30);  // "at": "end" of a 30-long arm
        // The limb's pivot (5, 5) sits on the joint: its centre is 15 below it.
        EXPECT_EQ(bones[3]["x"].GetDouble(), 0);
        // The limb's centre is (5, 20) and its pivot (5, 5), so the centre lies (0, 15) from the
        // joint in the drawing. The sign flips because y grows downwards in the SVG and upwards in
        // the armature.
        EXPECT_EQ(bones[3]["y"].GetDouble(), -15);
        EXPECT_EQ(bones[3]["z"].GetInt(), 2);
        EXPECT_EQ(std::string(bones[3]["displays"][0].GetString()), sheet + "/limb.png");
        // The block is display 0 and the label display 1, in the order of "parts".
        EXPECT_EQ(bones[5]["displays"].Size(), 2u);

        const auto& m = a["movements"][0];
        EXPECT_EQ(m["duration"].GetInt(), 20);
        EXPECT_EQ(m["frameRate"].GetDouble(), 24);
        const auto& arm = m["bones"]["arm"];
        // One keyframe for each entry of "keys", at frames 0, 12 and 20.
        ASSERT_EQ(arm.Size(), 3u);
        EXPECT_EQ(arm[1]["frame"].GetInt(), 12);
        EXPECT_EQ(arm[1]["rotation"].GetDouble(), 180);
        EXPECT_EQ(arm[2]["rotation"].GetDouble(), 190);
        const auto& tip = m["bones"]["tip_pic"];
        // Only the last pose mentions the tip, yet its picture bone has a keyframe at every key.
        ASSERT_EQ(tip.Size(), 3u);
        EXPECT_EQ(tip[2]["display"].GetInt(), 1);
        // The key that changes to the label is not tweened: display numbers pick a picture and
        // have nothing in between.
        EXPECT_FALSE(tip[2]["tween"].GetBool());
        ASSERT_EQ(m["events"].Size(), 2u);
        EXPECT_EQ(m["events"][0]["frame"].GetInt(), 12);
        EXPECT_EQ(std::string(m["events"][1]["name"].GetString()), "end");

        std::string plist = readFile(out / (sheet + ".plist"));
        // The frame name in the plist has to equal the display name in the armature, path
        // included, or the picture could not be found by it.
        EXPECT_NE(plist.find(sheet + "/label.png"), std::string::npos);
    }

    // Nothing changed: nothing written again.
    auto again = runAssetgen(src, out);
    EXPECT_NE(again.output.find(" 0 written"), std::string::npos) << again.output;
}

// Each case breaks the working description in a single spot, so the refusal can only come from
// that change.
TEST(FigureGenerator, RefusesBadDescriptionsByName)
{
    // Some cases sit right on a limit: the event moves from frame 20 to 21 in a movement of 20
    // frames, and the swapped keys run 0, 20, 12. The loop case makes "upLabel" its own base.
    // Setting "kit" to false leaves the purple limb as an ordinary part in a colour kept for the
    // jersey.
    struct Case
    {
        const char* what;
        std::string from, to;  // replaced in kFigure
        const char* message;
    } cases[] = {
        {"unknown bone in a pose", "\"up\": {\"arm\"", "\"up\": {\"leg\"", "unknown bone \"leg\""},
        {"event past the end", "[20, \"end\"]", "[21, \"end\"]", "outside 0..20"},
        {"keys out of order", "[12, \"up\"], [20", "[20, \"up\"], [12", "key frames must rise"},
        {"unknown part", "\"part\": \"limb\"", "\"part\": \"leg\"", "unknown part \"leg\""},
        {"missing parent", "\"parent\": \"body\"", "\"parent\": \"nobody\"", "\"nobody\""},
        {"a non-kit part in the jersey hue", "\"kit\": true", "\"kit\": false",
         "has a jersey or stripe hue"},
        {"a loop of bases", "\"base\": \"up\"", "\"base\": \"upLabel\"", "its own base"},
        {"a missing SVG", "parts/block.svg", "parts/none.svg", "no SVG file"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::string text = kFigure;
        auto at = text.find(c.from);
        // Fails when an edit to kFigure has removed the text a case looks for; otherwise replace
        // would throw on the invalid position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Dir d;
        // Both drawings are written every time, even for the missing SVG case, which changes the
        // reference and not the files.
        writeFile(d.path / "src/svg/parts/limb.svg", kLimb);
        writeFile(d.path / "src/svg/parts/block.svg", kBlock);
        writeFile(d.path / "src/figures/arm.json", text);
        auto r = runAssetgen(d.path / "src", d.path / "out");
        EXPECT_EQ(r.status, 1) << r.output;
        // The message has to name the description file as well as the problem.
        EXPECT_NE(r.output.find("figures/arm.json"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    }
}
