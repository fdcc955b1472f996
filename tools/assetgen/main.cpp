// assetgen: builds the asset folder from the sources in assets/.
//
//   assetgen --src assets --out build/assets [--force] [--quiet]
//
// Picture manifests (pictures/*.json) become PNG files, sheet manifests
// (sheets/*.json) become a packed PNG and a .plist beside it, armature files
// (armatures/**) are checked and copied without the "armatures/" prefix, sound
// manifests (sounds/*.json) become WAV files (spoken lines through espeak-ng), the
// DejaVu fonts are copied under the names the game asks for, and every other
// file is copied as it is. Only outputs whose source changed are written again
// (a fingerprint per output is kept in OUT/.assetgen-cache), and outputs whose
// source went away are removed. Bad entries: a message naming the file and the
// entry, and exit code 1. See README.md in this folder for the format.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Canvas.h"
#include "Figure.h"
#include "OutputFile.h"
#include "Picture.h"
#include "Sheet.h"
#include "Sound.h"
#include "Svg.h"
#include "Text.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {
// Part of every fingerprint; the generator's own file stamp is added at start, so a
// rebuilt generator draws every picture again.
constexpr const char* kGeneratorVersion = "assetgen-4";
// Lives in the output folder. scanSources skips names that start with a dot, so no copied source
// can land on it.
constexpr const char* kCacheName = ".assetgen-cache";
// Largest side, in pixels, of a manifest entry and of a picture made from a stand-alone SVG.
constexpr int kMaxSide = 4096;

// Where the DejaVu files are read from, both for drawing labels and for the font copies. The
// Generator constructor replaces `dir` when ASSETGEN_FONT_DIR is set.
struct Fonts
{
    std::string dir = "/usr/share/fonts/truetype/dejavu";
    std::string labelFont() const { return dir + "/DejaVuSans-Bold.ttf"; }
};

// The fonts the game asks for, made from Debian's DejaVu family.
const std::pair<const char*, const char*> kFontCopies[] = {
    {"fonts/tahomabd.ttf", "DejaVuSans-Bold.ttf"},
    {"fonts/ms_gothic.ttf", "DejaVuSans.ttf"},
    {"fonts/arial.ttf", "DejaVuSans.ttf"},
};

// Hashes a string to exactly 16 hex digits. The result holds no tab or newline, which the line
// format of the cache file depends on.
std::string fnv64(const std::string& s)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s)
    {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// A source file's identity for the copy cache: size and modification time.
std::string fileStamp(const fs::path& p)
{
    // The error_code forms do not throw, so an unreadable file still yields a stamp instead of
    // ending the run.
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    auto time = fs::last_write_time(p, ec).time_since_epoch().count();
    return std::to_string(size) + ":" + std::to_string(static_cast<long long>(time));
}

bool readFile(const fs::path& p, std::string& out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    // Reads through the stream buffer in one go. An empty file sets the fail state on `ss` and not
    // on `in`, so it counts as read and gives an empty string.
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// One thing to produce: one or more files under OUT, a fingerprint of everything
// that decides their bytes, and the work that writes them.
struct Output
{
    std::vector<std::string> files;  // relative to OUT; the first names the output
    std::string origin;              // source, for messages
    // Holds the full descriptive text while the sources are read; run() then replaces it with its
    // 16-digit hash, the form kept in the cache.
    std::string fingerprint;
    // Runs on a worker thread, so it captures copies of what it needs and never touches the
    // Generator. The renderer passed in belongs to that thread.
    std::function<bool(TextRenderer&, std::string& error)> make;
    bool speech = false;  // a spoken line
};

// Works in two phases. The read and add methods only plan: they check sources, collect messages in
// errors_ and append Output records. run() then stops if there is any message, compares
// fingerprints with the cache and lets threads do the writing. Because of this split, a mistake in
// one manifest leaves the output folder as it was.
class Generator
{
public:
    Generator(fs::path src, fs::path out, bool force, bool quiet)
        : src_(std::move(src)), out_(std::move(out)), force_(force), quiet_(quiet)
    {
        if (const char* dir = std::getenv("ASSETGEN_FONT_DIR"))
            fonts_.dir = dir;
    }

    int run();

private:
    // Collects instead of stopping, so one run can report the problems of many sources together.
    void error(const std::string& message) { errors_.push_back(message); }
    void addOutput(Output o);
    void scanSources();
    void readPictureManifest(const fs::path& file, const std::string& rel);
    void addPicture(const PictureDef& def, const std::string& where);
    // Gives each caption group its shared size and adds its pictures.
    void addCaptionGroups();
    void readSheetManifest(const fs::path& file, const std::string& rel);
    void readSoundManifest(const fs::path& file, const std::string& rel);
    void addArmature(const fs::path& file, const std::string& rel);
    void readFigure(const fs::path& file, const std::string& rel);
    void addSvgPicture(const fs::path& file, const std::string& rel);
    void addCopy(const fs::path& from, const std::string& to, const std::string& origin);
    bool parseJson(const fs::path& file, const std::string& rel, rapidjson::Document& doc);
    // Reads one picture entry; `nameKey` is "path" for pictures, "name" for frames.
    bool parseEntry(const rapidjson::Value& v, const std::string& where, const char* nameKey,
                    PictureDef& def);
    std::map<std::string, std::string> loadCache() const;
    void saveCache(const std::map<std::string, std::string>& cache) const;

    fs::path src_, out_;
    bool force_, quiet_;
    Fonts fonts_;
    // Set in run() before any source is read, because the fingerprints of drawn and synthesised
    // outputs copy it.
    std::string toolStamp_;
    std::string speechProgram_;  // espeak-ng, or empty: placeholder voices
    // Enters the fingerprints of spoken lines only, so a change of espeak-ng leaves the other
    // sounds alone.
    std::string speechStamp_;
    std::vector<std::string> errors_;
    // run() keeps pointers into this vector, so nothing may be added once it starts choosing what
    // to write.
    std::vector<Output> outputs_;
    std::vector<PictureDef> grouped_;            // pictures of a caption group, until it is sized
    std::map<std::string, std::string> owners_;  // output file -> origin
    int pictures_ = 0, sheets_ = 0, sounds_ = 0, copies_ = 0, figures_ = 0;
};

// Turns "ui/ok.png" into "ui/ok_glow.png". It cuts four characters without looking, so the caller
// must already know that the path ends in .png.
std::string glowPath(const std::string& path)
{
    return path.substr(0, path.size() - 4) + "_glow.png";
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// On failure the message is already recorded, so callers just return.
bool Generator::parseJson(const fs::path& file, const std::string& rel, rapidjson::Document& doc)
{
    std::string text;
    if (!readFile(file, text))
    {
        error(rel + ": cannot read the file");
        return false;
    }
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError())
    {
        // Report the line of the error, counted from the byte offset.
        size_t offset = doc.GetErrorOffset();
        size_t line =
            1 + std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n');
        error(rel + ": line " + std::to_string(line) + ": not valid JSON (" +
              rapidjson::GetParseError_En(doc.GetParseError()) + ")");
        return false;
    }
    return true;
}

// Takes three or four whole numbers from 0 to 255; with three, alpha is 255. `out` is written only
// after every value has passed, so a bad colour leaves the default in place.
bool parseColour(const rapidjson::Value& v, Rgba& out)
{
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4))
        return false;
    int c[4] = {0, 0, 0, 255};
    for (rapidjson::SizeType i = 0; i < v.Size(); ++i)
    {
        if (!v[i].IsInt() || v[i].GetInt() < 0 || v[i].GetInt() > 255)
            return false;
        c[i] = v[i].GetInt();
    }
    out = {static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2]),
           static_cast<uint8_t>(c[3])};
    return true;
}

// Checks one entry key by key and carries on after most problems, so that a single run names them
// all. It gives up early only when the value is not an object or has no name to report it by. When
// it returns false, `def` may be half filled and must be dropped.
bool Generator::parseEntry(const rapidjson::Value& v, const std::string& where, const char* nameKey,
                           PictureDef& def)
{
    if (!v.IsObject())
    {
        error(where + ": not an object");
        return false;
    }
    bool ok = true;
    auto fail = [&](const std::string& what) {
        error(where + ": " + what);
        ok = false;
    };
    // Unknown keys are errors, so a misspelt key is reported instead of being ignored. "comment"
    // is accepted but never read.
    static const std::set<std::string> known = {
        "path",   "name",         "w",          "h",     "style", "color",   "color2",
        "color3", "label",        "labelColor", "glow",  "alpha", "comment", "labelBox",
        "svg",    "captionGroup", "margin",     "border"};
    for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
    {
        std::string key = it->name.GetString();
        // Both "path" and "name" are in the set, but each is allowed only where it is the entry's
        // name key.
        if (!known.count(key) || (key == "path" && std::strcmp(nameKey, "path")) ||
            (key == "name" && std::strcmp(nameKey, "name")))
            fail("unknown key \"" + key + "\"");
    }
    if (!v.HasMember(nameKey) || !v[nameKey].IsString())
    {
        fail(std::string("missing \"") + nameKey + "\" (a string)");
        return false;
    }
    def.path = v[nameKey].GetString();
    std::string label = where + " (\"" + def.path + "\")";
    // Used once the name is known, so later messages show it beside the entry number.
    auto failE = [&](const std::string& what) {
        error(label + ": " + what);
        ok = false;
    };
    // A picture's path becomes a file, so it must be a valid output path. A frame's name is only a
    // label inside a sheet and just has to be non-empty.
    if (!std::strcmp(nameKey, "path") ? !validOutputPath(def.path, ".png") : def.path.empty())
        failE("bad path: a relative path ending in .png, without \"..\"");
    for (const char* key : {"w", "h"})
    {
        if (!v.HasMember(key) || !v[key].IsInt() || v[key].GetInt() < 1 ||
            v[key].GetInt() > kMaxSide)
            failE(std::string("\"") + key + "\" must be a whole number from 1 to " +
                  std::to_string(kMaxSide));
    }
    // The size is taken over only if nothing has failed so far. The margin and labelBox checks
    // below read 0 as an unknown size and skip the comparison with it.
    if (ok)
    {
        def.w = v["w"].GetInt();
        def.h = v["h"].GetInt();
    }
    if (!v.HasMember("style") || !v["style"].IsString())
        failE("missing \"style\"");
    else if (!isKnownStyle(def.style = v["style"].GetString()))
        failE("unknown style \"" + def.style +
              "\" (solid, panel, button, round, background, icon, flag, bar, svg)");
    // Entered when either the key or the style is present, so one without the other is an error.
    // The path is checked before the disk is touched.
    if (v.HasMember("svg") || def.style == "svg")
    {
        std::string svg = v.HasMember("svg") && v["svg"].IsString() ? v["svg"].GetString() : "";
        fs::path file = src_ / "svg" / svg;
        std::error_code ec;
        std::string bytes;
        if (def.style != "svg" || !validOutputPath(svg, ".svg") || !fs::is_regular_file(file, ec) ||
            !readFile(file, bytes))
            failE("\"svg\" goes with style \"svg\" and names an SVG file under " +
                  (src_ / "svg").string());
        else
        {
            def.svg = file.string();
            // A hash of the file's bytes, so the stamp follows the drawing's content and not its
            // modification time.
            def.svgStamp = fnv64(bytes);
        }
    }
    // Ties each colour key to its field and to the flag that tells it was given. "color" has no
    // such flag, hence the null.
    struct
    {
        const char* key;
        Rgba* target;
        bool* has;
    } colours[] = {{"color", &def.color, nullptr},
                   {"color2", &def.color2, &def.hasColor2},
                   {"color3", &def.color3, &def.hasColor3},
                   {"labelColor", &def.labelColor, &def.hasLabelColor}};
    for (auto& c : colours)
    {
        if (!v.HasMember(c.key))
            continue;
        if (!parseColour(v[c.key], *c.target))
            failE(std::string("\"") + c.key + "\" must be [r,g,b] or [r,g,b,a] with values 0-255");
        else if (c.has)
            *c.has = true;
    }
    if (v.HasMember("label"))
    {
        if (!v["label"].IsString())
            failE("\"label\" must be a string");
        else
            def.label = v["label"].GetString();
    }
    if (v.HasMember("margin"))
    {
        // One number for every side, or [left, top, right, bottom].
        const rapidjson::Value& m = v["margin"];
        // -1 marks a side that is not a whole number, so the one test for a negative minimum
        // catches wrong types as well as negative values.
        int sides[4] = {-1, -1, -1, -1};
        if (m.IsInt())
            std::fill(std::begin(sides), std::end(sides), m.GetInt());
        else if (m.IsArray() && m.Size() == 4)
            for (rapidjson::SizeType k = 0; k < 4; ++k)
                sides[k] = m[k].IsInt() ? m[k].GetInt() : -1;
        // The sums in 64 bits: two sides near the int limit must not wrap
        // around to a small width.
        const auto sum = [&sides](int a, int b) {
            return static_cast<long long>(sides[a]) + static_cast<long long>(sides[b]);
        };
        // At least one pixel must remain between the margins: in a picture 100 wide, left 60 with
        // right 39 passes and left 60 with right 40 does not.
        const bool good = *std::min_element(std::begin(sides), std::end(sides)) >= 0 &&
                          (def.w == 0 || sum(0, 2) < def.w) && (def.h == 0 || sum(1, 3) < def.h);
        if (!good)
            failE(
                "\"margin\" must be a whole number of pixels, or [left,top,right,bottom], that "
                "leaves room to draw");
        else
            std::copy(std::begin(sides), std::end(sides), def.margin);
    }
    if (v.HasMember("border"))
    {
        // A panel's frame, thinner or thicker than its size would make it.
        const rapidjson::Value& b = v["border"];
        // A panel of 80 x 30 allows a border of up to 30 / 4 = 7 pixels. If the smaller side is
        // below 4 the limit is 0 and every border is refused.
        const int most = std::min(def.w, def.h) / 4;
        if (def.style != "panel" || !b.IsInt() || b.GetInt() < 1 || b.GetInt() > most)
            failE(
                "\"border\" goes with style \"panel\": a whole number of pixels from 1 to a "
                "quarter of the panel's smaller side");
        else
            def.border = b.GetInt();
    }
    if (v.HasMember("captionGroup"))
    {
        if (!v["captionGroup"].IsString() || !*v["captionGroup"].GetString() ||
            !v.HasMember("label"))
            failE("\"captionGroup\" must be a name, on a picture with a label");
        else
            def.captionGroup = v["captionGroup"].GetString();
    }
    if (v.HasMember("labelBox"))
    {
        const rapidjson::Value& b = v["labelBox"];
        bool good = b.IsArray() && b.Size() == 4;
        for (rapidjson::SizeType i = 0; good && i < 4; ++i)
            good = b[i].IsInt() && b[i].GetInt() >= 0;
        if (good)
            for (int i = 0; i < 4; ++i)
                def.labelBox[i] = b[static_cast<rapidjson::SizeType>(i)].GetInt();
        // Adds position and length in 64 bits so that large values cannot wrap. The box may touch
        // the edge: x = 20 with w = 80 fits a picture 100 wide.
        const auto end = [&def](int at, int size) {
            return static_cast<long long>(def.labelBox[at]) +
                   static_cast<long long>(def.labelBox[size]);
        };
        if (!good || def.labelBox[2] < 1 || def.labelBox[3] < 1 ||
            (def.w > 0 && end(0, 2) > def.w) || (def.h > 0 && end(1, 3) > def.h))
            failE("\"labelBox\" must be [x,y,w,h] in pixels, inside the picture");
    }
    if (v.HasMember("alpha"))
    {
        if (!v["alpha"].IsInt() || v["alpha"].GetInt() < 0 || v["alpha"].GetInt() > 255)
            failE("\"alpha\" must be a whole number from 0 to 255");
        else
            def.alpha = v["alpha"].GetInt();
    }
    if (v.HasMember("glow"))
    {
        if (!v["glow"].IsBool())
            failE("\"glow\" must be true or false");
        else
            def.glow = v["glow"].GetBool();
    }
    if (def.glow && !endsWith(def.path, ".png"))
        failE("\"glow\" needs a name ending in .png");
    // A name that already ends in _glow.png is drawn as the selected version itself, and callers
    // then make no second glow picture from it.
    def.selected = endsWith(def.path, "_glow.png");
    return ok;
}

// Registers the output's files and queues the work. A file claimed twice is an error and the
// second output is dropped, which also means two workers never write the same file.
void Generator::addOutput(Output o)
{
    for (const std::string& f : o.files)
    {
        // emplace leaves an existing owner untouched, so `it->second` still names the first
        // source.
        auto [it, fresh] = owners_.emplace(f, o.origin);
        if (!fresh)
        {
            error(o.origin + ": \"" + f + "\" is also made by " + it->second);
            return;
        }
    }
    outputs_.push_back(std::move(o));
}

// A bad entry is skipped and the rest are still read, so all the entries of a manifest get
// checked. Entries are numbered from 1 in messages.
void Generator::readPictureManifest(const fs::path& file, const std::string& rel)
{
    rapidjson::Document doc;
    if (!parseJson(file, rel, doc))
        return;
    if (!doc.IsObject() || !doc.HasMember("pictures") || !doc["pictures"].IsArray())
    {
        error(rel + ": expected {\"pictures\": [...]}");
        return;
    }
    const auto& list = doc["pictures"];
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
    {
        std::string where = rel + ", entry " + std::to_string(i + 1);
        PictureDef def;
        def.origin = where;
        if (!parseEntry(list[i], where, "path", def))
            continue;
        if (def.captionGroup.empty())
            addPicture(def, where);
        else
            grouped_.push_back(def);  // drawn once the group's caption size is known
    }
}

// Queues the picture and, when it asks for a glow, a second one in the selected state. They are
// separate outputs with their own fingerprints, so each is redrawn on its own.
void Generator::addPicture(const PictureDef& def, const std::string& where)
{
    std::vector<PictureDef> made{def};
    if (def.glow && !def.selected)
    {
        PictureDef sel = def;
        sel.path = glowPath(def.path);
        sel.selected = true;
        made.push_back(sel);
    }
    for (const PictureDef& p : made)
    {
        Output o;
        o.files = {p.path};
        o.origin = where;
        o.fingerprint = std::string(kGeneratorVersion) + "|" + toolStamp_ + "|" + p.fingerprint();
        fs::path target = out_ / p.path;
        o.make = [p, target](TextRenderer& text, std::string& err) {
            return renderPicture(p, text).writePng(target.string(), err);
        };
        addOutput(std::move(o));
        ++pictures_;
    }
}

// Runs after all sources are read, since the pictures of a group may come from different
// manifests. The smallest size wins: if the captions alone would take 18, 14 and 16, all three are
// drawn at 14.
void Generator::addCaptionGroups()
{
    if (grouped_.empty())
        return;
    TextRenderer text;
    std::string err;
    if (!text.open(fonts_.labelFont(), err))
    {
        error(err);
        return;
    }
    std::map<std::string, int> sizes;
    for (const PictureDef& def : grouped_)
    {
        const int own = ownCaptionSize(def, text);
        auto [it, fresh] = sizes.emplace(def.captionGroup, own);
        if (!fresh)
            it->second = std::min(it->second, own);
    }
    for (PictureDef& def : grouped_)
    {
        // Must be set before addPicture, which copies `def` into the fingerprint and the drawing
        // work.
        def.captionSize = sizes[def.captionGroup];
        addPicture(def, def.origin);
    }
}

// A sheet is made whole or not at all: one bad frame keeps it from being queued, though the other
// frames are still checked.
void Generator::readSheetManifest(const fs::path& file, const std::string& rel)
{
    rapidjson::Document doc;
    if (!parseJson(file, rel, doc))
        return;
    if (!doc.IsObject() || !doc.HasMember("sheet") || !doc["sheet"].IsString() ||
        !doc.HasMember("frames") || !doc["frames"].IsArray())
    {
        error(rel + ": expected {\"sheet\": \"dir/name.png\", \"frames\": [...]}");
        return;
    }
    std::string sheet = doc["sheet"].GetString();
    if (!validOutputPath(sheet, ".png"))
    {
        error(rel + ": bad \"sheet\" \"" + sheet +
              "\": a relative path ending in .png, without \"..\"");
        return;
    }
    const auto& list = doc["frames"];
    if (list.Size() == 0)
    {
        error(rel + ": a sheet needs at least one frame");
        return;
    }
    std::vector<PictureDef> frames;
    // Frame names need to be unique only within this sheet, so they are kept apart from owners_,
    // which tracks files.
    std::map<std::string, std::string> names;
    bool ok = true;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i)
    {
        std::string where = rel + ", frame " + std::to_string(i + 1);
        PictureDef def;
        def.origin = where;
        if (!parseEntry(list[i], where, "name", def))
        {
            ok = false;
            continue;
        }
        std::vector<PictureDef> made{def};
        if (def.glow && !def.selected)
        {
            PictureDef sel = def;
            sel.path = glowPath(def.path);
            sel.selected = true;
            made.push_back(sel);
        }
        for (const PictureDef& f : made)
        {
            auto [it, fresh] = names.emplace(f.path, where);
            if (!fresh)
            {
                error(where + ": frame name \"" + f.path + "\" is also used by " + it->second);
                ok = false;
                continue;
            }
            frames.push_back(f);
        }
    }
    if (!ok)
        return;
    // The two files sit side by side: "ui/icons.png" gets "ui/icons.plist".
    std::string plist = sheet.substr(0, sheet.size() - 4) + ".plist";
    Output o;
    o.files = {sheet, plist};
    o.origin = rel;
    o.fingerprint = std::string(kGeneratorVersion) + "|" + toolStamp_ + "|sheet";
    // Names, order and content of the frames all count, so changing one frame rebuilds the whole
    // sheet.
    for (const PictureDef& f : frames) o.fingerprint += "|" + f.path + "=" + f.fingerprint();
    fs::path pngTarget = out_ / sheet, plistTarget = out_ / plist;
    // Only the file name goes into the plist, without the folder, because the picture lies next to
    // it.
    std::string textureName = fs::path(sheet).filename().string();
    o.make = [frames, pngTarget, plistTarget, textureName](TextRenderer& text, std::string& err) {
        std::vector<PackedFrame> packed;
        for (const PictureDef& f : frames) packed.push_back({f.path, 0, 0, f.w, f.h});
        int sw = 0, sh = 0;
        packShelves(packed, sw, sh);
        Canvas canvas(sw, sh);
        // packed[i] is taken as the place of frames[i], so packShelves must leave the order of the
        // list as it was.
        for (size_t i = 0; i < frames.size(); ++i)
            canvas.blit(renderPicture(frames[i], text), packed[i].x, packed[i].y);
        // The plist is written only after the picture has been, as && stops at the first failure.
        return canvas.writePng(pngTarget.string(), err) &&
               writeTextFile(plistTarget.string(), sheetPlist(packed, textureName, sw, sh), err);
    };
    addOutput(std::move(o));
    ++sheets_;
}

void Generator::readSoundManifest(const fs::path& file, const std::string& rel)
{
    rapidjson::Document doc;
    if (!parseJson(file, rel, doc))
        return;
    std::vector<SoundDef> defs;
    // Problems go straight into errors_, so bad sound entries stop the run like any other, while
    // the good ones are still queued and checked for clashes.
    parseSoundManifest(doc, rel, defs, errors_);
    for (const SoundDef& s : defs)
    {
        Output o;
        o.files = {s.path};
        o.origin = s.origin;
        o.speech = s.kind == "speech";
        // A spoken line is made again when espeak-ng comes, goes or changes.
        o.fingerprint = std::string(kGeneratorVersion) + "|" + toolStamp_ + "|" + s.fingerprint() +
                        (o.speech ? "|" + speechStamp_ : "");
        fs::path target = out_ / s.path;
        std::string program = speechProgram_;
        o.make = [s, target, program](TextRenderer&, std::string& err) {
            return writeSound(s, target.string(), program, err);
        };
        addOutput(std::move(o));
        ++sounds_;
    }
}

void Generator::addCopy(const fs::path& from, const std::string& to, const std::string& origin)
{
    Output o;
    o.files = {to};
    o.origin = origin;
    // Leaves out the generator's version and stamp: a rebuilt generator has no effect on a plain
    // copy. The content is not read either, so touching the source is enough to copy it again.
    o.fingerprint = "copy|" + from.string() + "|" + fileStamp(from);
    fs::path target = out_ / to;
    o.make = [from, target](TextRenderer&, std::string& err) {
        std::error_code ec;
        // The copy goes to a temporary file and is put in place by commitTempFile, so a copy that
        // fails midway does not end up under the target's name.
        const std::string tmp = prepareTempFile(target.string());
        fs::copy_file(from, tmp, fs::copy_options::overwrite_existing, ec);
        if (ec)
        {
            fs::remove(tmp, ec);
            err = "cannot copy " + from.string() + " to " + target.string();
            return false;
        }
        return commitTempFile(tmp, target.string(), err);
    };
    addOutput(std::move(o));
    ++copies_;
}

// "armatures/hero/hero.ExportJson" becomes "hero/hero.ExportJson". Files of other types, such as
// textures, are copied without a check.
void Generator::addArmature(const fs::path& file, const std::string& rel)
{
    std::string to = rel.substr(std::strlen("armatures/"));
    std::string where = file.generic_string();
    if (endsWith(rel, ".ExportJson"))
    {
        // Only checked to be JSON here; the engine reads the rest and logs what it rejects.
        rapidjson::Document doc;
        if (!parseJson(file, where, doc))
            return;
        if (!doc.IsObject())
        {
            error(where + ": an armature file must hold a JSON object");
            return;
        }
    }
    addCopy(file, to, where);
}

void Generator::readFigure(const fs::path& file, const std::string& rel)
{
    rapidjson::Document doc;
    if (!parseJson(file, rel, doc))
        return;
    // Shared with the work queued below, which outlives this method. The std::function holding it
    // must be copyable, and copying it then copies a pointer and not the whole figure.
    auto def = std::make_shared<FigureDef>();
    // Lets parts of a figure be described like sheet frames, with the same keys, checks and
    // messages.
    PictureParser pictures = [this](const rapidjson::Value& v, const std::string& where,
                                    PictureDef& picture) {
        return parseEntry(v, where, "name", picture);
    };
    if (!parseFigure(doc, rel, (src_ / "svg").string(), pictures, *def, errors_))
        return;
    Output o;
    o.files = def->outputFiles();
    o.origin = rel;
    // The description and the bytes of every SVG it draws decide the output.
    std::string text;
    // Hashes the raw text, so any edit of the file, even to its spacing, makes the figure again.
    readFile(file, text);
    o.fingerprint = std::string(kGeneratorVersion) + "|" + toolStamp_ + "|figure|" + fnv64(text);
    for (const FigurePartDef& p : def->parts)
    {
        // A part without an SVG is a drawn picture and contributes its own fingerprint; the others
        // contribute the bytes of their file.
        if (p.svg.empty())
        {
            o.fingerprint += "|" + p.name + "=" + p.picture.fingerprint();
            continue;
        }
        std::string svg;
        readFile(p.svgPath, svg);
        o.fingerprint += "|" + p.name + "=" + fnv64(svg);
    }
    fs::path out = out_;
    o.make = [def, out](TextRenderer& text, std::string& err) {
        return writeFigure(*def, out.string(), text, err);
    };
    addOutput(std::move(o));
    ++figures_;
}

void Generator::addSvgPicture(const fs::path& file, const std::string& rel)
{
    // svg/ingame/ground.svg becomes ingame/ground.png, at the SVG's own size.
    std::string to = rel.substr(std::strlen("svg/"));
    to = to.substr(0, to.size() - 4) + ".png";
    std::string where = file.generic_string();
    double w = 0, h = 0;
    std::string err;
    if (!svgSize(file.string(), w, h, err))
    {
        error(where + ": " + err);
        return;
    }
    // Sizes may be fractional and are rounded to the nearest pixel, so 63.6 becomes 64. A side
    // that rounds to 0 is refused below.
    int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
    if (pw < 1 || ph < 1 || pw > kMaxSide || ph > kMaxSide)
    {
        error(where + ": the picture must be 1 to " + std::to_string(kMaxSide) + " pixels a side");
        return;
    }
    Output o;
    o.files = {to};
    o.origin = where;
    std::string text;
    readFile(file, text);
    o.fingerprint = std::string(kGeneratorVersion) + "|" + toolStamp_ + "|svg|" + fnv64(text);
    fs::path from = file, target = out_ / to;
    // Draws at the size measured now; the file itself is read again when the work runs.
    o.make = [from, target, pw, ph](TextRenderer&, std::string& e) {
        Canvas c;
        return renderSvg(from.string(), pw, ph, c, e) && c.writePng(target.string(), e);
    };
    addOutput(std::move(o));
    ++pictures_;
}

void Generator::scanSources()
{
    std::vector<std::pair<std::string, fs::path>> files;
    std::error_code ec;
    // Uses the error_code forms, so an unreadable folder ends the loop and is reported below
    // instead of throwing.
    for (auto it = fs::recursive_directory_iterator(src_, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        std::string name = it->path().filename().string();
        if (!name.empty() && name[0] == '.')
        {
            // Hidden files and folders (editor leftovers, .gitkeep) are not assets.
            if (it->is_directory())
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file())
            continue;
        files.emplace_back(fs::relative(it->path(), src_).generic_string(), it->path());
    }
    if (ec)
    {
        error(src_.string() + ": cannot list the folder (" + ec.message() + ")");
        return;
    }
    // Sorted, so messages and the order of work do not depend on the file system.
    std::sort(files.begin(), files.end());
    for (const auto& [rel, path] : files)
    {
        // The first matching branch wins, so svg/parts/ has to be tested before svg/. A file that
        // fits no rule, such as a PNG inside pictures/, falls through to a plain copy at the same
        // relative path. Manifests are handed their full path for messages, while the branches
        // that derive an output name from the location need `rel`.
        if (rel.rfind("pictures/", 0) == 0 && endsWith(rel, ".json"))
            readPictureManifest(path, path.generic_string());
        else if (rel.rfind("sheets/", 0) == 0 && endsWith(rel, ".json"))
            readSheetManifest(path, path.generic_string());
        else if (rel.rfind("sounds/", 0) == 0 && endsWith(rel, ".json"))
            readSoundManifest(path, path.generic_string());
        else if (rel.rfind("armatures/", 0) == 0)
            addArmature(path, rel);
        else if (rel.rfind("figures/", 0) == 0 && endsWith(rel, ".json"))
            readFigure(path, path.generic_string());
        else if (rel.rfind("svg/parts/", 0) == 0)
            continue;  // figures' pictures, drawn into their sheets
        else if (rel.rfind("svg/", 0) == 0 && endsWith(rel, ".svg"))
            addSvgPicture(path, rel);
        else
            addCopy(path, rel, path.generic_string());
    }
}

// Reads lines of hash, tab, file name. A missing cache file gives an empty map, which makes every
// output count as out of date.
std::map<std::string, std::string> Generator::loadCache() const
{
    std::map<std::string, std::string> cache;
    std::ifstream in(out_ / kCacheName);
    std::string line;
    while (std::getline(in, line))
    {
        // Splits at the first tab; the hash has none, so a file name containing one stays whole.
        auto tab = line.find('\t');
        if (tab != std::string::npos)
            cache[line.substr(tab + 1)] = line.substr(0, tab);
    }
    return cache;
}

void Generator::saveCache(const std::map<std::string, std::string>& cache) const
{
    std::string text;
    for (const auto& [file, hash] : cache) text += hash + "\t" + file + "\n";
    std::string err;
    // A failure here only warns, because the assets themselves are already written. The next run
    // merely compares against whatever cache it finds.
    if (!writeTextFile((out_ / kCacheName).string(), text, err))
        std::fprintf(stderr, "assetgen: %s\n", err.c_str());
}

// Returns 2 when the source folder is unusable, 1 when any source or output fails and 0 otherwise.
// The order matters: stamps before scanning, caption groups after it, and the error check before
// anything in the output folder is touched.
int Generator::run()
{
    std::error_code ec;
    if (!fs::is_directory(src_, ec))
    {
        std::fprintf(stderr, "assetgen: %s is not a folder\n", src_.string().c_str());
        return 2;
    }
    if (!fs::exists(fonts_.labelFont(), ec))
    {
        std::fprintf(stderr, "assetgen: the label font %s is missing (install fonts-dejavu-core)\n",
                     fonts_.labelFont().c_str());
        return 1;
    }
    toolStamp_ = fileStamp(fonts_.labelFont());
    // On Linux this link names the running program, so rebuilding it changes the stamp. If the
    // link cannot be read, the stamp rests on the font alone.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        toolStamp_ += "|" + fileStamp(self);
    speechProgram_ = findSpeechProgram();
    // Becomes "placeholder" without espeak-ng, so installing it later changes the fingerprint and
    // the spoken lines are made again.
    speechStamp_ =
        speechProgram_.empty() ? "placeholder" : speechProgram_ + ":" + fileStamp(speechProgram_);
    for (const auto& [to, from] : kFontCopies)
    {
        fs::path path = fs::path(fonts_.dir) / from;
        if (!fs::exists(path, ec))
            error(std::string("font ") + path.string() + " is missing (install fonts-dejavu-core)");
        else
            addCopy(path, to, path.string());
    }
    scanSources();
    addCaptionGroups();
    // Up to here nothing has been written or removed, which is what the closing message promises.
    if (!errors_.empty())
    {
        for (const std::string& e : errors_) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        std::fprintf(stderr, "assetgen: %zu error(s); the asset folder was not updated\n",
                     errors_.size());
        return 1;
    }
    fs::create_directories(out_, ec);
    if (ec)
    {
        std::fprintf(stderr, "assetgen: cannot create %s\n", out_.string().c_str());
        return 1;
    }

    std::map<std::string, std::string> old = loadCache();
    std::vector<Output*> todo;
    for (Output& o : outputs_)
    {
        std::string hash = fnv64(o.fingerprint);
        // An output is up to date only if every one of its files is in the cache with this hash
        // and still exists. If a sheet's plist was deleted, the picture and the plist are both
        // made again.
        bool fresh = !force_;
        for (const std::string& f : o.files)
        {
            auto it = old.find(f);
            fresh = fresh && it != old.end() && it->second == hash && fs::exists(out_ / f, ec);
        }
        o.fingerprint = hash;
        if (!fresh)
            todo.push_back(&o);
    }

    // Remove what earlier runs made and no source makes any more.
    for (const auto& [file, hash] : old)
    {
        // owners_ now holds every file this run plans. Only files named in the cache are
        // candidates, so anything else placed in the output folder is left alone.
        if (!owners_.count(file))
        {
            fs::remove(out_ / file, ec);
            if (!quiet_)
                std::printf("assetgen: removed %s\n", file.c_str());
        }
    }

    if (speechProgram_.empty() && !quiet_ &&
        std::any_of(todo.begin(), todo.end(), [](const Output* o) { return o->speech; }))
        std::printf(
            "assetgen: note: espeak-ng is not on PATH; spoken lines get a placeholder "
            "tone (install espeak-ng)\n");

    // Draw on a few threads; each has its own FreeType face.
    std::atomic<size_t> next{0};
    // Guards `failures` and `failed`, the two containers the workers share for writing.
    std::mutex lock;
    std::vector<std::string> failures;
    std::set<const Output*> failed;
    // hardware_concurrency may return 0 when the count is unknown; the clamp turns that into one
    // thread.
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    // Starts no more threads than there are outputs: three outputs get at most three, and none
    // still gets one.
    threads = static_cast<unsigned>(std::min<size_t>(threads, std::max<size_t>(todo.size(), 1)));
    auto worker = [&]() {
        TextRenderer text;
        std::string err;
        if (!text.open(fonts_.labelFont(), err))
        {
            std::lock_guard<std::mutex> g(lock);
            failures.push_back(err);
            return;
        }
        // next++ hands each index to exactly one thread, so busy workers take fewer items and no
        // output is made twice.
        for (size_t i; (i = next++) < todo.size();)
        {
            std::string e;
            if (!todo[i]->make(text, e))
            {
                std::lock_guard<std::mutex> g(lock);
                failures.push_back(todo[i]->origin + ": " + e);
                failed.insert(todo[i]);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    // After the joins the containers can be read without the lock.
    for (std::thread& t : pool) t.join();

    // Built anew from this run's outputs, so entries of removed sources disappear. An output whose
    // work failed is left out and is tried again next time.
    std::map<std::string, std::string> cache;
    for (const Output& o : outputs_)
        if (!failed.count(&o))
            for (const std::string& f : o.files) cache[f] = o.fingerprint;
    saveCache(cache);

    if (!failures.empty())
    {
        // Threads finish in varying order; sorting makes the report the same from run to run.
        std::sort(failures.begin(), failures.end());
        for (const std::string& e : failures) std::fprintf(stderr, "assetgen: %s\n", e.c_str());
        return 1;
    }
    // Glow versions count as pictures of their own, and the font files count as copies. The last
    // two figures count outputs, so a sheet with its plist is one.
    if (!quiet_)
        std::printf(
            "assetgen: %d pictures, %d sheets, %d figures, %d sounds, %d copied files; %zu "
            "written, %zu up to date\n",
            pictures_, sheets_, figures_, sounds_, copies_, todo.size(),
            outputs_.size() - todo.size());
    return 0;
}
}  // namespace

// Under the leak checker of a sanitizer build: librsvg's font lookup keeps
// fontconfig's caches for the life of the process by design; they are not ours to
// free. (The hook is only read when the leak checker is linked in.)
extern "C" const char* __lsan_default_suppressions()
{
    // One rule per line; a leak is ignored when a frame of its allocation stack matches one of the
    // names.
    return "leak:libfontconfig\nleak:libpango\nleak:librsvg\nleak:libglib\nleak:libgobject\n";
}

int main(int argc, char** argv)
{
    std::string src, out;
    bool force = false, quiet = false;
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        // Takes the next argument as the value, whatever it looks like. When --src or --out comes
        // last, with no value behind it, it ends up in the branch for unknown arguments.
        if ((a == "--src" || a == "--out") && i + 1 < argc)
            (a == "--src" ? src : out) = argv[++i];
        else if (a == "--force")
            force = true;
        else if (a == "--quiet")
            quiet = true;
        else
        {
            std::fprintf(stderr, "assetgen: unknown argument \"%s\"\n", a.c_str());
            // Emptying src makes the check below print the usage and return 2.
            src.clear();
            break;
        }
    }
    if (src.empty() || out.empty())
    {
        std::fprintf(stderr, "usage: assetgen --src DIR --out DIR [--force] [--quiet]\n");
        return 2;
    }
    return Generator(src, out, force, quiet).run();
}
