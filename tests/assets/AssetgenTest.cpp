// The asset generator: the built asset folder matches the manifests, sheets name
// every frame, bad entries are refused by name, and runs are incremental and repeatable.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "AssetgenRun.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;
using assettest::readFile;
using assettest::runAssetgen;
using assettest::RunResult;

namespace {
// Creates the parent folders first, because ofstream does not make them. The temporary stream
// closes at the end of its statement, so the text is on disk before the generator starts. An
// existing file is replaced, which is how the tests below change a manifest between two runs.
void writeFile(const fs::path& p, const std::string& text)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Width and height from a PNG's header; false when it is not a PNG.
bool pngSize(const fs::path& p, int& w, int& h)
{
    std::string b = readFile(p);
    // A PNG starts with an 8-byte signature holding "PNG" at offset 1, then the header chunk: its
    // length at 8, its type at 12, width at 16 and height at 20. That needs 24 bytes. A file that
    // cannot be opened reads as an empty string and fails here too, leaving w and h untouched.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0)
        return false;
    // PNG numbers are stored high byte first: the bytes 0, 0, 1, 44 give 256 + 44 = 300. Going
    // through unsigned char keeps a byte above 127 from turning negative and spoiling the other
    // bits.
    auto be = [&](size_t o) {
        return (static_cast<unsigned char>(b[o]) << 24) |
               (static_cast<unsigned char>(b[o + 1]) << 16) |
               (static_cast<unsigned char>(b[o + 2]) << 8) | static_cast<unsigned char>(b[o + 3]);
    };
    w = static_cast<int>(be(16));
    h = static_cast<int>(be(20));
    return true;
}

// A folder that lives as long as its scope. A failed ASSERT returns from the test, and the
// destructor still removes the folder.
class TempDir
{
public:
    TempDir()
    {
        // The process id separates test programs running at once, the counter separates folders
        // within one program, such as src and out of the same test.
        path_ = fs::temp_directory_path() /
                ("assetgen_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        // A killed run can leave a folder under a process id that is used again later; old files
        // in it would upset the checks for emptiness and for files that must be gone.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
    static inline int counter_ = 0;
};

// The frames of a generated plist: name -> {x, y, w, h}, and the metadata size.
struct Plist
{
    // Each value is in the order x, y, width, height, with x and y measured within the sheet.
    std::map<std::string, std::array<int, 4>> frames;
    int width = 0, height = 0;
    std::string texture;
};

// Reads just the parts of the plist the tests need, by pattern and not with an XML parser.
// Whatever is not found keeps its default, an empty map, a zero size or an empty name, and the
// comparisons in the test then fail.
Plist readPlist(const fs::path& p)
{
    Plist out;
    std::string text = readFile(p);
    // Matches a name whose dict starts with the frame key, so "frame" has to stay the first key
    // the generator writes there. A string {{2,4},{40,60}} gives {2, 4, 40, 60}. Only digits
    // match, so a frame with a negative position would be left out and show up as a wrong frame
    // count.
    std::regex frameRe(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (std::sregex_iterator it(text.begin(), text.end(), frameRe), end; it != end; ++it)
        out.frames[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]),
                                std::stoi((*it)[5])};
    // The match points into text and not into the temporary regex, so it can be read after the
    // search as long as text is unchanged.
    std::smatch m;
    if (std::regex_search(text, m,
                          std::regex(R"(<key>size</key>\s*<string>\{(\d+),(\d+)\}</string>)")))
    {
        out.width = std::stoi(m[1]);
        out.height = std::stoi(m[2]);
    }
    if (std::regex_search(text, m,
                          std::regex(R"(<key>textureFileName</key>\s*<string>([^<]+)</string>)")))
        out.texture = m[1];
    return out;
}

// Four entries that make five frames, since the glow of c.png adds c_glow.png. The shapes differ
// widely, from 24 x 60 to 300 x 10, so the packing has to cope with uneven rows.
const char* kSheet = R"({"sheet":"test/s.png","frames":[
  {"name":"a.png","w":40,"h":40,"style":"round","color":[200,30,30],"label":"A"},
  {"name":"b.png","w":24,"h":60,"style":"solid","color":[30,200,30]},
  {"name":"c.png","w":64,"h":32,"style":"button","color":[30,30,200],"label":"C","glow":true},
  {"name":"d.png","w":300,"h":10,"style":"bar","color":[1,2,3]}
]})";
// Two entries that make three files: p/one.png, p/two.png and p/two_glow.png. The incremental test
// later widens the first and drops the second.
const char* kPictures = R"({"pictures":[
  {"path":"p/one.png","w":30,"h":20,"style":"panel","color":[10,20,30],"label":"One"},
  {"path":"p/two.png","w":50,"h":50,"style":"icon","color":[90,20,30],"label":"2","glow":true}
]})";
}  // namespace

// Checks the real asset folder of the build against the manifests in the source tree; the
// generator is not run here, so the assets must have been built before.
TEST(BuiltAssets, EveryManifestPictureHasItsSize)
{
    fs::path src = fs::path(CRICKET_SOURCE_DIR) / "assets" / "pictures";
    fs::path built = CRICKET_ASSETS;
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(src))
    {
        if (entry.path().extension() != ".json")
            continue;
        rapidjson::Document doc;
        std::string text = readFile(entry.path());
        doc.Parse(text.c_str());
        ASSERT_FALSE(doc.HasParseError()) << entry.path();
        for (const auto& pic : doc["pictures"].GetArray())
        {
            std::string path = pic["path"].GetString();
            std::vector<std::string> files{path};
            // A glow picture is a second file of the same size beside the first: "p/two.png" loses
            // its last four characters and becomes "p/two_glow.png".
            if (pic.HasMember("glow") && pic["glow"].GetBool())
                files.push_back(path.substr(0, path.size() - 4) + "_glow.png");
            for (const std::string& f : files)
            {
                int w = 0, h = 0;
                ASSERT_TRUE(pngSize(built / f, w, h)) << f;
                EXPECT_EQ(w, pic["w"].GetInt()) << f;
                EXPECT_EQ(h, pic["h"].GetInt()) << f;
                ++checked;
            }
        }
    }
    // Without this the test would pass on a folder with no manifests, having compared nothing.
    EXPECT_GT(checked, 0);
    // A missing font fails as well, because file_size throws when the file is not there.
    for (const char* font : {"fonts/tahomabd.ttf", "fonts/ms_gothic.ttf", "fonts/arial.ttf"})
        EXPECT_GT(fs::file_size(built / font), 10000u) << font;
}

TEST(Assetgen, SheetPlistNamesEveryFrameInsideTheSheet)
{
    TempDir src, out;
    writeFile(src.path() / "sheets/s.json", kSheet);
    RunResult r = runAssetgen(src.path(), out.path());
    ASSERT_EQ(r.status, 0) << r.output;
    Plist plist = readPlist(out.path() / "test/s.plist");
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(out.path() / "test/s.png", w, h));
    EXPECT_EQ(plist.width, w);
    EXPECT_EQ(plist.height, h);
    // The plist names the picture without its folder, although the manifest says "test/s.png".
    EXPECT_EQ(plist.texture, "s.png");
    const std::map<std::string, std::pair<int, int>> expected = {{"a.png", {40, 40}},
                                                                 {"b.png", {24, 60}},
                                                                 {"c.png", {64, 32}},
                                                                 {"c_glow.png", {64, 32}},
                                                                 {"d.png", {300, 10}}};
    // With equal counts, finding every expected name below also proves that there is no extra
    // frame. It is an ASSERT so that a bad parse stops here with one message.
    ASSERT_EQ(plist.frames.size(), expected.size());
    for (const auto& [name, size] : expected)
    {
        // Has to stop the test when the name is missing, since the operator[] below would quietly
        // insert an empty frame.
        ASSERT_TRUE(plist.frames.count(name)) << name;
        auto [x, y, fw, fh] = plist.frames[name];
        EXPECT_EQ(fw, size.first) << name;
        EXPECT_EQ(fh, size.second) << name;
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        // A frame may end exactly on the sheet's edge: x 0 and width 300 fit a sheet 300 wide.
        EXPECT_LE(x + fw, w) << name;
        EXPECT_LE(y + fh, h) << name;
    }
    // No two frames overlap.
    for (const auto& [n1, r1] : plist.frames)
        for (const auto& [n2, r2] : plist.frames)
            if (n1 < n2)
            {
                // Two rectangles are apart when one ends before the other begins, across or down.
                // Touching counts as apart: a frame at x 0 with width 40 and one at x 40 pass, as
                // 0 + 40 <= 40. Comparing names with < takes each pair once and skips a frame
                // paired with itself.
                bool apart = r1[0] + r1[2] <= r2[0] || r2[0] + r2[2] <= r1[0] ||
                             r1[1] + r1[3] <= r2[1] || r2[1] + r2[3] <= r1[1];
                EXPECT_TRUE(apart) << n1 << " overlaps " << n2;
            }
}

// Each case feeds the generator one bad source and expects a refusal that tells the user where to
// look.
TEST(Assetgen, BadEntriesAreNamedAndNothingIsWritten)
{
    struct Case
    {
        // Path below the source folder. It also has to appear in the message, so it is written the
        // way the generator prints it.
        std::string file;
        std::string json;
        std::string inMessage;
    };
    // Entries are counted from 1 in the messages, so the second picture is "entry 2". The label
    // box [5,0,6,4] is refused on a 10 x 10 picture because 5 + 6 = 11 runs past the width. In the
    // wrapping cases 2147483647 + 2147483647 becomes -2 in 32 bits, which a plain "sum is too
    // large" test would let through.
    const Case cases[] = {
        {"pictures/x.json", R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid"},
                                           {"path":"b.png","w":0,"h":10,"style":"solid"}]})",
         "pictures/x.json, entry 2 (\"b.png\"): \"w\""},
        {"pictures/x.json", R"({"pictures":[{"path":"../up.png","w":10,"h":10,"style":"solid"}]})",
         "entry 1 (\"../up.png\"): bad path"},
        {"pictures/x.json", R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"sparkly"}]})",
         "unknown style \"sparkly\""},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid","color":[1,2,300]}]})",
         "\"color\" must be"},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid","colour":[1,2,3]}]})",
         "unknown key \"colour\""},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid","labelBox":[5,0,6,4]}]})",
         "\"labelBox\" must be"},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid","margin":5}]})",
         "\"margin\" must be"},
        // Sums that wrap around in 32 bits to something small.
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid",
                          "margin":[2147483647,0,2147483647,0]}]})",
         "\"margin\" must be"},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid",
                          "labelBox":[2147483647,0,2147483647,4]}]})",
         "\"labelBox\" must be"},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid",
                          "labelBox":[0,2147483647,4,2147483647]}]})",
         "\"labelBox\" must be"},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":40,"h":40,"style":"solid","border":5}]})",
         "\"border\" goes with style \"panel\""},
        {"pictures/x.json",
         R"({"pictures":[{"path":"a.png","w":40,"h":40,"style":"panel","border":11}]})",
         "\"border\" goes with style \"panel\""},
        {"pictures/x.json", R"({"pictures":[{"path":"a.png","w":10,"h":10,"style":"solid"},
                                           {"path":"a.png","w":10,"h":10,"style":"solid"}]})",
         "entry 2: \"a.png\" is also made by"},
        {"pictures/x.json", R"({"pictures":[{"path":"a.png",)", "line 1: not valid JSON"},
        {"pictures/x.json", R"({"images":[]})", "expected {\"pictures\""},
        {"sheets/s.json",
         R"({"sheet":"s.png","frames":[{"name":"f.png","w":5,"h":5,"style":"solid"},
                                                      {"name":"f.png","w":5,"h":5,"style":"solid"}]})",
         "frame 2: frame name \"f.png\" is also used"},
        {"armatures/a/b.ExportJson", "[1,2", "not valid JSON"},
    };
    for (const Case& c : cases)
    {
        // Fresh folders for each case, so nothing from an earlier one can hide or cause a failure.
        TempDir src, out;
        writeFile(src.path() / c.file, c.json);
        RunResult r = runAssetgen(src.path(), out.path());
        // Exactly 1, not just non-zero: runAssetgen gives -1 for a program that did not exit by
        // itself, and a crash must not count as a refusal.
        EXPECT_EQ(r.status, 1) << c.json;
        EXPECT_NE(r.output.find(c.inMessage), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.file), std::string::npos) << r.output;
        // The first case has a good entry ahead of the bad one, so an empty folder shows that
        // everything is checked before the first picture is written.
        EXPECT_TRUE(fs::is_empty(out.path())) << c.json;
    }
}

// The runs build on each other: the second and third into out rely on what the run before left
// there, so their order matters.
TEST(Assetgen, RunsAreIncrementalRepeatableAndTidy)
{
    TempDir src, out, out2;
    writeFile(src.path() / "pictures/p.json", kPictures);
    writeFile(src.path() / "sheets/s.json", kSheet);
    writeFile(src.path() / "PlayerData/India.xml", "<players/>");
    // The leading "armatures" folder is dropped on the way out, while PlayerData keeps its path;
    // the checks below cover both, and the dot file that must not be copied.
    writeFile(src.path() / "armatures/animation/x/y.ExportJson", R"({"armatures":[]})");
    writeFile(src.path() / ".hidden", "x");
    RunResult r = runAssetgen(src.path(), out.path());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(readFile(out.path() / "PlayerData/India.xml"), "<players/>");
    EXPECT_TRUE(fs::exists(out.path() / "animation/x/y.ExportJson"));
    EXPECT_FALSE(fs::exists(out.path() / "armatures"));
    EXPECT_FALSE(fs::exists(out.path() / ".hidden"));
    int w = 0, h = 0;
    ASSERT_TRUE(pngSize(out.path() / "p/two_glow.png", w, h));
    EXPECT_EQ(w, 50);

    // Same sources, fresh folder: the same bytes.
    ASSERT_EQ(runAssetgen(src.path(), out2.path()).status, 0);
    for (const char* f : {"p/one.png", "p/two.png", "p/two_glow.png", "test/s.png", "test/s.plist"})
        EXPECT_EQ(readFile(out.path() / f), readFile(out2.path() / f)) << f;

    // Nothing changed: nothing written.
    r = runAssetgen(src.path(), out.path());
    // The space before the 0 matters: without it "10 written" would match too.
    EXPECT_NE(r.output.find(" 0 written"), std::string::npos) << r.output;

    // One entry changed, one removed: one picture drawn, the removed one's files gone.
    writeFile(
        src.path() / "pictures/p.json",
        R"({"pictures":[{"path":"p/one.png","w":31,"h":20,"style":"panel","color":[10,20,30]}]})");
    r = runAssetgen(src.path(), out.path());
    ASSERT_EQ(r.status, 0) << r.output;
    // Only p/one.png changed, from 30 to 31 wide. The count of 1 shows that the sheet, whose
    // manifest is the same, was not drawn again.
    EXPECT_NE(r.output.find(" 1 written"), std::string::npos) << r.output;
    ASSERT_TRUE(pngSize(out.path() / "p/one.png", w, h));
    EXPECT_EQ(w, 31);
    EXPECT_FALSE(fs::exists(out.path() / "p/two.png"));
    // The glow file has no entry of its own, so the clean-up has to know it came from the removed
    // one.
    EXPECT_FALSE(fs::exists(out.path() / "p/two_glow.png"));
    // The clean-up must spare files that other manifests still make.
    EXPECT_TRUE(fs::exists(out.path() / "test/s.png"));
}

// The pictures of one caption group get one label size: the largest at which every
// member's label fits, so a short caption is not drawn larger than a long one.
TEST(Assetgen, CaptionGroupsShareOneLabelSize)
{
    TempDir src, out;
    // All three pictures share size, style and colours, so a difference in label height can only
    // come from the caption and the group.
    writeFile(src.path() / "pictures/p.json", R"({"pictures":[
      {"path":"short.png","captionGroup":"g","w":240,"h":60,"style":"solid","color":[0,0,255],"labelColor":[255,0,0],"label":"II"},
      {"path":"long.png","captionGroup":"g","w":240,"h":60,"style":"solid","color":[0,0,255],"labelColor":[255,0,0],"label":"IIIIIIIIIIIIIIIIIIII"},
      {"path":"alone.png","w":240,"h":60,"style":"solid","color":[0,0,255],"labelColor":[255,0,0],"label":"II"}]})");
    RunResult r = runAssetgen(src.path(), out.path());
    ASSERT_EQ(r.status, 0) << r.output;
    // Rows holding red ink: the label's height.
    auto inkRows = [&](const char* name) {
        // The image is counted by reference, so it is given back with release() below and not with
        // delete.
        auto* img = new engine::Image();
        EXPECT_TRUE(img->initWithImageFile((out.path() / name).string()));
        int rows = 0;
        for (int y = 0; y < img->getHeight(); ++y)
            for (int x = 0; x < img->getWidth(); ++x)
            {
                // Pixels take four bytes and lie row by row: in a picture 240 wide, pixel x 3 of
                // row 2 starts at (2 * 240 + 3) * 4 = 1932.
                const unsigned char* p =
                    img->getData() + (static_cast<std::size_t>(y) * img->getWidth() + x) * 4;
                // Pure label colour (255, 0, 0) passes and the background (0, 0, 255) does not.
                // Blended edge pixels count only when they are mostly red.
                if (p[0] > 128 && p[2] < 128)
                {
                    ++rows;
                    // One red pixel is enough for a row; going on would count the same row again.
                    break;
                }
            }
        img->release();
        return rows;
    };
    const int shortRows = inkRows("short.png"), longRows = inkRows("long.png");
    // Guards the next check, which two pictures without any label would also satisfy with 0 rows
    // each.
    EXPECT_GT(longRows, 0);
    EXPECT_EQ(shortRows, longRows);
    EXPECT_GT(inkRows("alone.png"), shortRows);  // on its own it fills its box

    // Replaces the manifest with one whose picture has a group but no label, which leaves nothing
    // to size.
    writeFile(src.path() / "pictures/p.json",
              R"({"pictures":[{"path":"a.png","captionGroup":"g","w":9,"h":9,"style":"solid"}]})");
    r = runAssetgen(src.path(), out.path());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("\"captionGroup\" must be a name, on a picture with a label"),
              std::string::npos)
        << r.output;
}
