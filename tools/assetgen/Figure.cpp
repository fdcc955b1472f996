/*
 * Turns a JSON figure description into picture sheets, their plists and armature files.
 * parseFigure reads the document section by section, each section checked against names gathered
 * earlier, and collects problems in a shared error list instead of stopping at the first.
 * writeFigure then expects a figure that parsed cleanly: it draws each part once, packs the
 * drawings into a sheet and has armatureJson write the bones and movements. Both stages go through
 * PoseResolver, which lays named poses over the skeleton and bends two-bone limbs towards their
 * targets. An optional twin gets the same drawings and movements again under its own file and
 * frame names.
 */
#include "Figure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include "OutputFile.h"
#include "Sheet.h"
#include "Svg.h"

namespace fs = std::filesystem;

namespace assetgen {
namespace {
using Value = rapidjson::Value;

// Full values of one bone in one pose.
struct BoneValues
{
    float x = 0, y = 0, r = 0, sx = 1, sy = 1;
    int display = 0;
};
using Pose = std::vector<BoneValues>;

std::string num(float v)
{
    // Values that would round to zero are set to zero first, so -0.003 does not come out as
    // "-0.00".
    if (std::fabs(v) < 0.005f)
        v = 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    // The stripping of zeros ends at the decimal point at the latest, so 100.00 shrinks to "100."
    // and then "100", not to "1".
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    // The float nearest to -0.005 is not below the limit above, yet it prints as "-0.00", which
    // has become "-0" here.
    return s == "-0" ? "0" : s;
}

// Puts a string in double quotes for JSON, with a backslash before quotes and backslashes: a"b
// becomes "a\"b".
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

bool isNumber(const Value& v)
{
    return v.IsNumber();
}
float toFloat(const Value& v)
{
    return static_cast<float>(v.GetDouble());
}

// Cuts the file name at its first dot, so "run/hero.v2.ExportJson" gives "hero". withoutExtension
// differs on both counts: it cuts at the last dot and keeps the folders.
std::string baseName(const std::string& path)
{
    std::string name = fs::path(path).filename().string();
    auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Keeps the folder part, so "ui/hero.png" gives "ui/hero", which serves as the stem of the plist
// path and of the frame names.
std::string withoutExtension(const std::string& path)
{
    auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

// Typed access to JSON members with error collection. The getters return true only when the key is
// present and valid; otherwise `out` keeps its value, so a default set beforehand survives. A
// missing key returns false without an error, and callers that need the key must report that
// themselves.
class Reader
{
public:
    Reader(const std::string& origin, std::vector<std::string>& errors)
        : origin_(origin), errors_(errors)
    {
    }
    void fail(const std::string& where, const std::string& what)
    {
        // Messages read "origin, where: what", or "origin: what" when `where` is empty.
        errors_.push_back(origin_ + (where.empty() ? "" : ", " + where) + ": " + what);
        ok_ = false;
    }
    // Complains about keys outside `known`.
    void keys(const Value& v, const std::string& where, const std::set<std::string>& known)
    {
        // `v` must already be known to be an object, because RapidJSON's member iteration requires
        // one.
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it)
            if (!known.count(it->name.GetString()))
                fail(where, std::string("unknown key \"") + it->name.GetString() + "\"");
    }
    bool number(const Value& obj, const char* key, const std::string& where, float& out)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return false;
        if (!isNumber(it->value) || !std::isfinite(it->value.GetDouble()))
        {
            fail(where, std::string("\"") + key + "\" must be a number");
            return false;
        }
        out = toFloat(it->value);
        return true;
    }
    bool integer(const Value& obj, const char* key, const std::string& where, int lo, int hi,
                 int& out)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return false;
        // IsInt comes first because GetInt may only be called on a value that holds an int.
        // RapidJSON parses 3.0 as a double, so it is refused here although it is whole.
        if (!it->value.IsInt() || it->value.GetInt() < lo || it->value.GetInt() > hi)
        {
            fail(where, std::string("\"") + key + "\" must be a whole number from " +
                            std::to_string(lo) + " to " + std::to_string(hi));
            return false;
        }
        out = it->value.GetInt();
        return true;
    }
    bool text(const Value& obj, const char* key, const std::string& where, std::string& out)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return false;
        // An empty string counts as an error, so a true result means that `out` is not empty.
        // Later code uses emptiness to mean "not given", for example for a bone's parent or the
        // twin's sheet.
        if (!it->value.IsString() || it->value.GetStringLength() == 0)
        {
            fail(where, std::string("\"") + key + "\" must be a non-empty string");
            return false;
        }
        out = it->value.GetString();
        return true;
    }
    bool flag(const Value& obj, const char* key, const std::string& where, bool& out)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return false;
        if (!it->value.IsBool())
        {
            fail(where, std::string("\"") + key + "\" must be true or false");
            return false;
        }
        out = it->value.GetBool();
        return true;
    }
    bool ok() const { return ok_; }

private:
    std::string origin_;
    std::vector<std::string>& errors_;
    // Once false it stays false. It covers the failures of this Reader only, not entries that were
    // already in the error list.
    bool ok_ = true;
};

// [[frame, "text"], ...]
void readFramePairs(Reader& rd, const Value& v, const std::string& where, const char* what,
                    std::vector<std::pair<int, std::string>>& out)
{
    // Checks the shape of the list only; parseFigure checks the frame range, the order and the
    // pose names afterwards.
    if (!v.IsArray())
    {
        rd.fail(where, std::string("\"") + what + "\" must be a list of [frame, \"name\"]");
        return;
    }
    for (const Value& e : v.GetArray())
    {
        // The size is tested before the two elements are touched. A bad entry is reported and
        // skipped, so the remaining ones are still read and checked.
        if (!e.IsArray() || e.Size() != 2 || !e[0].IsInt() || !e[1].IsString())
        {
            rd.fail(where, std::string("each of \"") + what + "\" must be [frame, \"name\"]");
            continue;
        }
        out.emplace_back(e[0].GetInt(), e[1].GetString());
    }
}

// Fills one bone's entry in a pose. The absolute values are set only when their key is present, so
// that PoseResolver can tell "not mentioned, keep the base's value" from an explicit 0.
void readPoseValue(Reader& rd, const Value& v, const std::string& where, PoseValue& pv)
{
    if (!v.IsObject())
    {
        rd.fail(where, "a bone's pose must be an object");
        return;
    }
    rd.keys(v, where, {"x", "y", "r", "sx", "sy", "s", "dx", "dy", "dr", "d"});
    float f;
    if (rd.number(v, "x", where, f))
        pv.x = f;
    if (rd.number(v, "y", where, f))
        pv.y = f;
    if (rd.number(v, "r", where, f))
        pv.r = f;
    // The common scale is read before the single ones so that those win: {"s": 2, "sx": 3} gives
    // sx 3 and sy 2.
    if (rd.number(v, "s", where, f))
        pv.sx = pv.sy = f;
    if (rd.number(v, "sx", where, f))
        pv.sx = f;
    if (rd.number(v, "sy", where, f))
        pv.sy = f;
    // The relative values go straight into their fields, since PoseResolver adds them without
    // asking whether they were given.
    rd.number(v, "dx", where, pv.dx);
    rd.number(v, "dy", where, pv.dy);
    rd.number(v, "dr", where, pv.dr);
    int d;
    if (rd.integer(v, "d", where, -1, 255, d))
        pv.display = d;
}

// A 2-D affine map (y up): x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine
{
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // The result applies `local` first and this map second, which is how a child's placement is
    // carried into its parent's space.
    Affine then(const Affine& local) const  // this * local
    {
        return {a * local.a + c * local.b,        b * local.a + d * local.b,
                a * local.c + c * local.d,        b * local.c + d * local.d,
                a * local.tx + c * local.ty + tx, b * local.tx + d * local.ty + ty};
    }
    void apply(float x, float y, float& ox, float& oy) const
    {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    Affine inverse() const
    {
        float det = a * d - b * c;
        // A map that squashes the plane, such as that of a bone with scale 0, has no inverse. The
        // identity is returned instead of dividing by almost zero.
        if (std::fabs(det) < 1e-9f)
            return {};
        Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
        // The shift is undone after the inverse turn and scale, so it uses the new r.a to r.d, not
        // this map's own values.
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

// Degrees in one radian, 180 / pi: divide by it to get radians, multiply to get degrees.
constexpr float kDegrees = 57.29578f;

// A bone's own placement: translate, rotate clockwise, scale (as the engine's nodes).
Affine local(const BoneValues& v)
{
    // Scale acts first, then the rotation, then the shift. With r = 90 and scale 1 the map is {0,
    // -1, 1, 0}, which takes the upward point (0, 1) to (1, 0) on the right: a clockwise turn with
    // y up.
    float r = v.r / kDegrees, cs = std::cos(r), sn = std::sin(r);
    return {cs * v.sx, -sn * v.sx, sn * v.sy, cs * v.sy, v.x, v.y};
}

// The rotation that points a bone's axis (0, -1) along (vx, vy), in degrees clockwise.
float pointAlong(float vx, float vy)
{
    // A clockwise turn by r takes (0, -1) to (-sin r, -cos r), hence the two minus signs. Pointing
    // left, (-1, 0), gives atan2(1, 0) = 90 degrees.
    return std::atan2(-vx, -vy) * kDegrees;
}

// Resolves named poses against the skeleton's rest values.
class PoseResolver
{
public:
    // Keeps a reference to the figure and indexes its bones once. The figure must outlive the
    // resolver, and its bone list must not change meanwhile.
    explicit PoseResolver(const FigureDef& def) : def_(def)
    {
        for (size_t i = 0; i < def.bones.size(); ++i) index_[def.bones[i].name] = i;
    }
    // One entry per bone in the order of def.bones, an order that Pose indices share everywhere.
    // Reaches are not applied here, unlike in resolve.
    Pose skeleton() const
    {
        Pose p(def_.bones.size());
        for (size_t i = 0; i < def_.bones.size(); ++i)
        {
            const FigureBoneDef& b = def_.bones[i];
            p[i] = {b.x, b.y, b.r, b.sx, b.sy, b.display};
        }
        return p;
    }
    // False when the pose or one of its bases is unknown or they form a loop.
    bool resolve(const std::string& name, Pose& out, std::string& why) const
    {
        // Base poses are merged completely before a reach is solved. A reach therefore works from
        // the final joint positions, and a base's solved angles are not inherited by the poses
        // built on it.
        if (!resolveValues(name, out, why, 0))
            return false;
        // Reaches run in their declared order and write rotations into `out`, so a later one sees
        // the result of an earlier one. They replace whatever rotation the pose gave to the upper
        // and lower bones.
        for (const ReachDef& r : def_.reaches) reach(r, out);
        return true;
    }
    int boneIndex(const std::string& name) const
    {
        // A root bone's parent name matches no bone and so gives -1, which is what ends the walk
        // in world().
        auto it = index_.find(name);
        return it == index_.end() ? -1 : static_cast<int>(it->second);
    }

private:
    Affine world(const Pose& p, int bone) const
    {
        std::vector<int> chain;
        // Collects the bone and its ancestors, leaf first. The walk ends because parseFigure
        // accepts only parents declared before their children, which rules out loops.
        for (int b = bone; b >= 0; b = boneIndex(def_.bones[static_cast<size_t>(b)].parent))
            chain.push_back(b);
        Affine m;
        // Multiplies from the root down to the bone, since each placement is relative to its
        // parent.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            m = m.then(local(p[static_cast<size_t>(*it)]));
        return m;
    }

    // Two-bone reach in the space of the upper bone's parent.
    void reach(const ReachDef& r, Pose& p) const
    {
        // The indices are used unchecked. parseFigure stops before it builds a resolver if a reach
        // names an unknown bone, and a -1 here would index outside the pose.
        int u = boneIndex(r.upper), l = boneIndex(r.lower), t = boneIndex(r.target);
        const FigureBoneDef& upper = def_.bones[static_cast<size_t>(u)];
        const FigureBoneDef& lower = def_.bones[static_cast<size_t>(l)];
        int parent = boneIndex(upper.parent);
        // The upper bone's position and rotation are relative to its parent, so the target has to
        // be brought into that same space. A root bone needs no conversion.
        Affine toParent = parent >= 0 ? world(p, parent).inverse() : Affine{};
        float wx, wy, tx, ty;
        // The target is its bone's joint, the origin of that bone, first in figure space and then
        // in the parent's space.
        world(p, t).apply(0, 0, wx, wy);
        toParent.apply(wx, wy, tx, ty);
        BoneValues& uv = p[static_cast<size_t>(u)];
        BoneValues& lv = p[static_cast<size_t>(l)];
        // sx and sy are the position of the upper joint here, not scales.
        float sx = uv.x, sy = uv.y;
        // a is the distance between the two joints and b the length of the lower bone, the two
        // known sides of the triangle. Both take the Y scale because a bone's axis runs along y.
        float a = std::hypot(lv.x, lv.y) * uv.sy, b = lower.length * lv.sy;
        float dx = tx - sx, dy = ty - sy, dist = std::hypot(dx, dy);
        // A triangle exists only if the distance lies between |a - b| and a + b. With a = 50 and b
        // = 40 it is held to 10.01..89.99, so a target 120 away leaves the limb almost straight.
        dist = std::clamp(dist, std::fabs(a - b) + 0.01f, a + b - 0.01f);
        float base = pointAlong(dx, dy);
        // The law of cosines gives the angle at the upper joint between the line to the target and
        // the upper bone. With a = b = 50 and a distance of 60 it is acos(0.6), about 53.13
        // degrees. The outer clamp keeps rounding from handing acos a value beyond 1, which would
        // give NaN.
        float cosA = std::clamp((a * a + dist * dist - b * b) / (2 * a * dist), -1.0f, 1.0f);
        // `bend` is 1 or -1 and picks the side of the target line on which the elbow lies.
        float upperR = base + r.bend * std::acos(cosA) * kDegrees;
        float ur = upperR / kDegrees;
        float ex = sx - std::sin(ur) * a, ey = sy - std::cos(ur) * a;  // the elbow
        uv.r = upperR;
        // A child's rotation is relative to its parent, so the upper bone's is taken off. In the
        // example above, with the joint at (0, 0), the target at (0, -60) and bend 1, the elbow is
        // at (-40, -30). The lower bone points along (40, -30), which is -53.13 degrees, so lv.r
        // becomes -106.26.
        lv.r = pointAlong(tx - ex, ty - ey) - upperR;
    }

    // Builds a pose from its furthest base forwards: the recursion fills `out` with the base, then
    // this pose's own values go on top. On failure `why` is set and `out` may be unfinished.
    bool resolveValues(const std::string& name, Pose& out, std::string& why, int depth) const
    {
        auto it = def_.poses.find(name);
        if (it == def_.poses.end())
        {
            why = "unknown pose \"" + name + "\"";
            return false;
        }
        // Loops are found by depth, not by remembering names. A chain of up to 33 poses passes; a
        // longer one is reported as a loop even if it has an end.
        if (depth > 32)
        {
            why = "pose \"" + name + "\" is its own base";
            return false;
        }
        // A pose without a base starts from the skeleton's values, not from an armature's rest
        // pose.
        if (it->second.base.empty())
            out = skeleton();
        else if (!resolveValues(it->second.base, out, why, depth + 1))
            return false;
        for (const auto& [bone, v] : it->second.bones)
        {
            // at() finds the bone because parseFigure rejects poses that name unknown bones.
            BoneValues& b = out[index_.at(bone)];
            if (v.x)
                b.x = *v.x;
            if (v.y)
                b.y = *v.y;
            if (v.r)
                b.r = *v.r;
            if (v.sx)
                b.sx = *v.sx;
            if (v.sy)
                b.sy = *v.sy;
            if (v.display)
                b.display = *v.display;
            // Relative values are added after the absolute ones. On a base with x = 10, {"dx": 5}
            // gives 15 and {"x": 20, "dx": 5} gives 25. They add up along a chain of bases.
            b.x += v.dx;
            b.y += v.dy;
            b.r += v.dr;
        }
        return true;
    }

    const FigureDef& def_;
    std::map<std::string, size_t> index_;
};
}  // namespace

// Lists the paths, relative to the output folder, that the figure produces. writeFigure derives
// the same names on its own, so a change to the naming has to be made in both.
std::vector<std::string> FigureDef::outputFiles() const
{
    std::vector<std::string> files = {sheet, withoutExtension(sheet) + ".plist"};
    if (!twinSheet.empty())
    {
        files.push_back(twinSheet);
        files.push_back(withoutExtension(twinSheet) + ".plist");
    }
    for (const FigureArmatureDef& a : armatures)
    {
        files.push_back(a.file);
        // The twin's armature path swaps the leading "from" for "to": with "hero/" and "rival/",
        // "hero/run.ExportJson" becomes "rival/run.ExportJson".
        if (!twinFrom.empty())
            files.push_back(twinTo + a.file.substr(twinFrom.size()));
    }
    return files;
}

// Appends to `out` and `errors`, so `out` should start empty, and after a false result it may be
// half filled. The work has two stages: parts, bones, reaches and poses must be free of errors
// before poses are resolved and armatures read, because the resolver relies on their names being
// valid.
bool parseFigure(const rapidjson::Document& doc, const std::string& origin,
                 const std::string& svgFolder, const PictureParser& parsePicture, FigureDef& out,
                 std::vector<std::string>& errors)
{
    Reader rd(origin, errors);
    out.origin = origin;
    if (!doc.IsObject())
    {
        rd.fail("", "a figure must be a JSON object");
        return false;
    }
    rd.keys(
        doc, "",
        {"comment", "sheet", "twin", "recolour", "parts", "bones", "reach", "poses", "armatures"});
    // text() says nothing about a missing key, so this message covers that case as well as an
    // unsuitable path.
    if (!rd.text(doc, "sheet", "", out.sheet) || !validOutputPath(out.sheet, ".png"))
        rd.fail("", "\"sheet\" must be a relative path ending in .png, without \"..\"");
    rd.flag(doc, "recolour", "", out.recolour);
    if (doc.HasMember("twin"))
    {
        const Value& t = doc["twin"];
        if (!t.IsObject())
            rd.fail("twin", "must be {\"from\", \"to\", \"sheet\"}");
        else
        {
            rd.keys(t, "twin", {"from", "to", "sheet"});
            // The twin needs a sheet path of its own; with the main one, its files would replace
            // the figure's.
            if (!rd.text(t, "from", "twin", out.twinFrom) ||
                !rd.text(t, "to", "twin", out.twinTo) ||
                !rd.text(t, "sheet", "twin", out.twinSheet) ||
                !validOutputPath(out.twinSheet, ".png") || out.twinSheet == out.sheet)
                rd.fail("twin", "needs \"from\", \"to\" and its own \"sheet\" (.png)");
        }
    }

    // Body parts.
    std::set<std::string> partNames;
    if (!doc.HasMember("parts") || !doc["parts"].IsObject())
        rd.fail("", "\"parts\" must be an object of picture name -> picture");
    else
    {
        for (auto it = doc["parts"].MemberBegin(); it != doc["parts"].MemberEnd(); ++it)
        {
            FigurePartDef p;
            p.name = it->name.GetString();
            std::string where = "part \"" + p.name + "\"";
            const Value& v = it->value;
            // The name becomes the last piece of the sheet's frame names, "<sheet
            // path>/<name>.png", hence no slashes in it.
            if (!v.IsObject() || p.name.empty() ||
                p.name.find_first_of("/\\ ") != std::string::npos)
            {
                rd.fail(where, "a part is a named object (name without '/' or spaces)");
                continue;
            }
            rd.flag(v, "kit", where, p.kit);
            if (v.HasMember("pivot"))
            {
                // The pivot is kept in unscaled pixels; writeFigure multiplies it by the part's
                // scale.
                const Value& pv = v["pivot"];
                if (!pv.IsArray() || pv.Size() != 2 || !pv[0].IsNumber() || !pv[1].IsNumber())
                    rd.fail(where, "\"pivot\" must be [x, y] in pixels from the top left");
                else
                {
                    p.pivotX = toFloat(pv[0]);
                    p.pivotY = toFloat(pv[1]);
                }
            }
            if (v.HasMember("svg"))
            {
                // Keys are checked here only for SVG parts. For a drawn part, parsePicture
                // receives the remaining keys and judges them.
                rd.keys(v, where, {"svg", "scale", "pivot", "kit", "comment"});
                rd.text(v, "svg", where, p.svg);
                if (!validOutputPath(p.svg, ".svg"))
                    rd.fail(where,
                            "\"svg\" must be a relative path under assets/svg ending in .svg");
                else
                {
                    p.svgPath = (fs::path(svgFolder) / p.svg).string();
                    std::error_code ec;
                    // The overload with an error code reports an unreadable path as "not a file"
                    // instead of throwing.
                    if (!fs::is_regular_file(p.svgPath, ec))
                        rd.fail(where, "no SVG file " + p.svgPath);
                }
                if (rd.number(v, "scale", where, p.scale) && (p.scale <= 0 || p.scale > 16))
                    rd.fail(where, "\"scale\" must be above 0 and at most 16");
            }
            else
            {
                // Drawn like a manifest picture: the same keys, the part name as its name.
                rapidjson::Document copy;
                // The picture parser takes a document of its own, so the members are deep-copied
                // and the source stays unchanged.
                copy.SetObject();
                for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
                {
                    std::string key = m->name.GetString();
                    // These two belong to the figure and were read above, so they are not passed
                    // on as picture keys.
                    if (key == "pivot" || key == "kit")
                        continue;
                    // Key and value are both copied into the new document's allocator. A mere
                    // reference to `key` would dangle once this pass of the loop ends.
                    copy.AddMember(Value(key.c_str(), copy.GetAllocator()),
                                   Value(m->value, copy.GetAllocator()), copy.GetAllocator());
                }
                copy.AddMember("name", Value(p.name.c_str(), copy.GetAllocator()),
                               copy.GetAllocator());
                if (!parsePicture(copy, origin + ", " + where, p.picture))
                    rd.fail(where, "not a valid picture");
            }
            // A part is registered even if its details had errors, so bones that use it do not add
            // a misleading "unknown part" message.
            partNames.insert(p.name);
            out.parts.push_back(std::move(p));
        }
    }

    // Bones.
    std::map<std::string, const FigureBoneDef*> bones;
    if (!doc.HasMember("bones") || !doc["bones"].IsArray() || doc["bones"].Empty())
        rd.fail("", "\"bones\" must be a non-empty list");
    else
    {
        // The `bones` map keeps pointers into out.bones. Reserving room for the whole list
        // prevents push_back from moving the elements and leaving those pointers dangling.
        out.bones.reserve(doc["bones"].Size());
        for (const Value& v : doc["bones"].GetArray())
        {
            FigureBoneDef b;
            std::string where = "bone " + std::to_string(out.bones.size() + 1);
            if (!v.IsObject() || !rd.text(v, "name", where, b.name))
            {
                rd.fail(where, "a bone is an object with a \"name\"");
                continue;
            }
            where = "bone \"" + b.name + "\"";
            rd.keys(v, where,
                    {"name", "parent", "x", "y", "r", "sx", "sy", "s", "length", "at", "z", "part",
                     "parts", "display", "comment"});
            // armatureJson adds a picture bone called "<name>_pic" for a bone with parts, so that
            // ending is kept out of ordinary names. The length is limited to 60 as well.
            if (bones.count(b.name) || b.name.size() > 60 ||
                b.name.find("_pic") != std::string::npos)
                rd.fail(where, "bone names are unique and do not contain \"_pic\"");
            const FigureBoneDef* parent = nullptr;
            if (rd.text(v, "parent", where, b.parent))
            {
                // Looking only among the bones read so far forces parents to come first. That
                // makes parent loops impossible and puts parents before children in the written
                // file.
                auto p = bones.find(b.parent);
                if (p == bones.end())
                    rd.fail(where, "parent \"" + b.parent + "\" is not a bone declared before it");
                else
                    parent = p->second;
            }
            std::string at;
            if (rd.text(v, "at", where, at))
            {
                if (at != "end" || !parent)
                    rd.fail(where, "\"at\" can only be \"end\" (the parent's tip)");
                else
                    b.y = -parent->length;
            }
            // With "at" set to "end", b.y already holds the parent's tip and "y" is an offset from
            // it: a parent length of 40 and "y" 5 give -35. Without "at", "y" is the position
            // itself.
            rd.number(v, "x", where, b.x);
            float dy = 0;
            if (rd.number(v, "y", where, dy))
                b.y = at.empty() ? dy : b.y + dy;
            rd.number(v, "r", where, b.r);
            float s;
            // As in poses, the common scale comes first so that "sx" and "sy" can override it.
            if (rd.number(v, "s", where, s))
                b.sx = b.sy = s;
            rd.number(v, "sx", where, b.sx);
            rd.number(v, "sy", where, b.sy);
            rd.number(v, "length", where, b.length);
            rd.integer(v, "z", where, -1000, 1000, b.z);
            std::string part;
            // "part" goes in front of the entries of "parts". The order matters: it becomes the
            // order of the displays, and the first part sets the offset of the picture.
            if (rd.text(v, "part", where, part))
                b.parts.push_back(part);
            if (v.HasMember("parts"))
            {
                if (!v["parts"].IsArray())
                    rd.fail(where, "\"parts\" must be a list of part names");
                else
                    for (const Value& p : v["parts"].GetArray())
                        if (p.IsString())
                            b.parts.emplace_back(p.GetString());
                        else
                            rd.fail(where, "\"parts\" must be a list of part names");
            }
            for (const std::string& p : b.parts)
                if (!partNames.count(p))
                    rd.fail(where, "unknown part \"" + p + "\"");
            rd.integer(v, "display", where, -1, 255, b.display);
            out.bones.push_back(b);
            // Points at the stored copy, not at the local `b`, which ends with this pass of the
            // loop.
            bones[b.name] = &out.bones.back();
        }
    }

    // Reaches: limbs that follow a target bone in every pose.
    if (doc.HasMember("reach"))
    {
        const Value& list = doc["reach"];
        if (!list.IsArray())
            rd.fail("", "\"reach\" must be a list of {\"upper\", \"lower\", \"target\", \"bend\"}");
        else
            for (const Value& v : list.GetArray())
            {
                ReachDef r;
                std::string where = "reach " + std::to_string(out.reaches.size() + 1);
                if (!v.IsObject() || !rd.text(v, "upper", where, r.upper) ||
                    !rd.text(v, "lower", where, r.lower) || !rd.text(v, "target", where, r.target))
                {
                    rd.fail(where, "needs \"upper\", \"lower\" and \"target\" bones");
                    continue;
                }
                rd.keys(v, where, {"upper", "lower", "target", "bend"});
                rd.number(v, "bend", where, r.bend);
                // Only the sign counts: -0.3 becomes -1, while 0 and 2 both become 1. The solver
                // multiplies an angle by this value, so another size would distort the limb.
                r.bend = r.bend < 0 ? -1.0f : 1.0f;
                auto lo = bones.find(r.lower), up = bones.find(r.upper);
                // The iterators are tested before lo->second is read. The lower bone needs a
                // length above 0 because that is the second side of the solver's triangle.
                if (up == bones.end() || lo == bones.end() || !bones.count(r.target) ||
                    lo->second->parent != r.upper || lo->second->length <= 0)
                    rd.fail(where,
                            "\"lower\" must be a child of \"upper\" with a length, and all three "
                            "must be bones");
                out.reaches.push_back(r);
            }
    }

    // Poses.
    if (doc.HasMember("poses"))
    {
        if (!doc["poses"].IsObject())
            rd.fail("", "\"poses\" must be an object of pose name -> bone values");
        else
            for (auto it = doc["poses"].MemberBegin(); it != doc["poses"].MemberEnd(); ++it)
            {
                std::string name = it->name.GetString();
                std::string where = "pose \"" + name + "\"";
                if (!it->value.IsObject())
                {
                    rd.fail(where, "a pose is an object of bone name -> values");
                    continue;
                }
                PoseDef pose;
                for (auto m = it->value.MemberBegin(); m != it->value.MemberEnd(); ++m)
                {
                    std::string key = m->name.GetString();
                    // "comment" and "base" are taken before bone names are looked up, so a bone
                    // with either name cannot be given values in a pose.
                    if (key == "comment")
                        continue;
                    if (key == "base")
                    {
                        if (!m->value.IsString())
                            rd.fail(where, "\"base\" must be a pose name");
                        else
                            pose.base = m->value.GetString();
                        continue;
                    }
                    if (!bones.count(key))
                    {
                        rd.fail(where, "unknown bone \"" + key + "\"");
                        continue;
                    }
                    readPoseValue(rd, m->value, where + ", bone \"" + key + "\"", pose.bones[key]);
                }
                // A pose name that occurs twice keeps the later definition.
                out.poses[name] = std::move(pose);
            }
    }
    // From here on names are turned into indices without further checks, so any error so far ends
    // the parse.
    if (!rd.ok())
        return false;
    PoseResolver resolver(out);
    for (const auto& [name, pose] : out.poses)
    {
        Pose p;
        std::string why;
        // Resolves each pose once, used or not, to find unknown bases and loops. armatureJson
        // relies on this and ignores the result of its own resolve calls.
        if (!resolver.resolve(name, p, why))
            rd.fail("pose \"" + name + "\"", why);
    }

    // Armatures and their movements.
    std::set<std::string> files;
    if (!doc.HasMember("armatures") || !doc["armatures"].IsArray() || doc["armatures"].Empty())
        rd.fail("", "\"armatures\" must be a non-empty list");
    else
        for (const Value& v : doc["armatures"].GetArray())
        {
            FigureArmatureDef a;
            std::string where = "armature " + std::to_string(out.armatures.size() + 1);
            if (!v.IsObject() || !rd.text(v, "file", where, a.file) ||
                !validOutputPath(a.file, ".ExportJson"))
            {
                rd.fail(where, "needs \"file\": a relative path ending in .ExportJson");
                continue;
            }
            where = "armature \"" + a.file + "\"";
            rd.keys(v, where, {"file", "rest", "movements", "comment"});
            if (!files.insert(a.file).second)
                rd.fail(where, "listed twice");
            // rfind with position 0 tests for a prefix. The twin's path is made by replacing
            // exactly this prefix.
            if (!out.twinFrom.empty() && a.file.rfind(out.twinFrom, 0) != 0)
                rd.fail(where, "does not start with the twin's \"from\" \"" + out.twinFrom + "\"");
            // A missing "rest" is fine: armatureJson then uses the skeleton's own values.
            if (rd.text(v, "rest", where, a.restPose) && !out.poses.count(a.restPose))
                rd.fail(where, "unknown rest pose \"" + a.restPose + "\"");
            if (!v.HasMember("movements") || !v["movements"].IsArray() || v["movements"].Empty())
            {
                rd.fail(where, "\"movements\" must be a non-empty list");
                continue;
            }
            std::set<std::string> names;
            for (const Value& mv : v["movements"].GetArray())
            {
                MovementDef m;
                std::string mw = where + ", movement " + std::to_string(a.movements.size() + 1);
                if (!mv.IsObject())
                {
                    rd.fail(mw, "a movement is an object");
                    continue;
                }
                rd.keys(mv, mw,
                        {"name", "frames", "fps", "loop", "blend", "smooth", "keys", "events",
                         "facings", "comment"});
                // With "facings" the movement names come from its list, so "name" is not required.
                bool hasFacings = mv.HasMember("facings");
                if (!hasFacings && !rd.text(mv, "name", mw, m.name))
                    rd.fail(mw, "needs a \"name\"");
                if (!rd.integer(mv, "frames", mw, 1, 100000, m.frames))
                    rd.fail(mw, "needs \"frames\", the length in frames");
                if (rd.number(mv, "fps", mw, m.fps) && (m.fps <= 0 || m.fps > 240))
                    rd.fail(mw, "\"fps\" must be above 0 and at most 240");
                rd.flag(mv, "loop", mw, m.loop);
                rd.integer(mv, "blend", mw, 0, 1000, m.blend);
                rd.flag(mv, "smooth", mw, m.smooth);
                if (!mv.HasMember("keys"))
                    rd.fail(mw, "needs \"keys\": [[frame, \"pose\"], ...]");
                else
                    readFramePairs(rd, mv["keys"], mw, "keys", m.keys);
                if (mv.HasMember("events"))
                    readFramePairs(rd, mv["events"], mw, "events", m.events);
                int last = -1;
                for (const auto& [frame, pose] : m.keys)
                {
                    // Frames must rise strictly because curve() divides by the distance between
                    // neighbouring keys. The first key may lie after frame 0 and the last may
                    // equal "frames".
                    if (frame < 0 || frame > m.frames || frame <= last)
                        rd.fail(mw, "key frames must rise from 0 to \"frames\" (" +
                                        std::to_string(frame) + ")");
                    last = frame;
                    if (!out.poses.count(pose))
                        rd.fail(mw, "unknown pose \"" + pose + "\"");
                }
                if (m.keys.empty())
                    rd.fail(mw, "needs at least one key pose");
                for (const auto& [frame, name] : m.events)
                    if (frame < 0 || frame > m.frames || name.empty())
                        rd.fail(mw, "event \"" + name + "\" at frame " + std::to_string(frame) +
                                        " is outside 0.." + std::to_string(m.frames));
                // Events may be listed in any order in the source. The stable sort keeps those on
                // the same frame in their written order.
                std::stable_sort(m.events.begin(), m.events.end(),
                                 [](const auto& x, const auto& y) { return x.first < y.first; });
                std::vector<MovementDef> made;
                // Names ["east", "south"] with turns [0, 90] make two movements with equal keys,
                // events and timing. They differ in the turn that armatureJson adds to the chosen
                // bone.
                if (hasFacings)
                {
                    // One movement per facing: the same keys with one bone turned.
                    const Value& f = mv["facings"];
                    // The order of the tests matters: a member is accessed only after HasMember
                    // has confirmed it, as RapidJSON's operator[] requires.
                    bool good = f.IsObject() && f.HasMember("bone") && f["bone"].IsString() &&
                                f.HasMember("names") && f["names"].IsArray() &&
                                f.HasMember("turn") && f["turn"].IsArray() &&
                                f["names"].Size() == f["turn"].Size() && !f["names"].Empty();
                    if (good && !bones.count(f["bone"].GetString()))
                        good = false;
                    for (rapidjson::SizeType i = 0; good && i < f["names"].Size(); ++i)
                        good = f["names"][i].IsString() && f["turn"][i].IsNumber();
                    if (!good)
                    {
                        rd.fail(mw,
                                "\"facings\" must be {\"bone\": a bone, \"names\": [...], "
                                "\"turn\": [degrees, ...]} of one length");
                        continue;
                    }
                    for (rapidjson::SizeType i = 0; i < f["names"].Size(); ++i)
                    {
                        MovementDef one = m;
                        one.name = f["names"][i].GetString();
                        one.turnBone = f["bone"].GetString();
                        one.turn = toFloat(f["turn"][i]);
                        made.push_back(one);
                    }
                }
                else
                    made.push_back(m);
                for (MovementDef& one : made)
                {
                    // Checked after the facings are expanded, so two facings with one name, or a
                    // facing that repeats another movement's name, are caught too.
                    if (!names.insert(one.name).second)
                        rd.fail(mw, "movement name \"" + one.name + "\" used twice");
                    a.movements.push_back(std::move(one));
                }
            }
            out.armatures.push_back(std::move(a));
        }
    // Two figures or a twin never write one file twice.
    std::set<std::string> all;
    // Compares the final paths, derived plists and twin files included. A twin whose "from" equals
    // its "to", for instance, would repeat the armature paths and is caught here.
    for (const std::string& f : out.outputFiles())
        if (!all.insert(f).second)
            rd.fail("", "the file \"" + f + "\" would be written twice");
    return rd.ok();
}

// Hue on a scale of 0 to 240, with 40 steps for each sixth of the colour circle. Greys, black and
// white have no hue: they set `grey` and return -1 before the division by delta.
float kitHue(uint8_t r8, uint8_t g8, uint8_t b8, bool& grey)
{
    float r = r8 / 255.0f, g = g8 / 255.0f, b = b8 / 255.0f;
    float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    float delta = mx - mn;
    grey = mx == 0 || delta == 0;
    if (grey)
        return -1;
    // The strongest channel picks the third of the circle and the other two the place within it.
    // Pure blue gives 4 * 40 = 160.
    float h = r == mx ? (g - b) / delta : g == mx ? 2 + (b - r) / delta : 4 + (r - g) / delta;
    h *= 40;
    // Hues between magenta and red come out negative and wrap round: magenta (255, 0, 255) gives
    // -40, which becomes 200.
    if (h < 0)
        h += 240;
    return h;
}

bool inKitWindow(uint8_t r, uint8_t g, uint8_t b)
{
    // Greys never match. The bounds of both windows are inclusive: magenta at 200 falls in the
    // first and cyan (0, 255, 255) at 120 in the second, while red at 0 is in neither.
    bool grey = false;
    float h = kitHue(r, g, b, grey);
    return !grey && ((h >= 173 && h <= 213) || (h >= 92 && h <= 132));
}

namespace {
// The drawn pictures of a figure.
struct DrawnPart
{
    // Points into the figure's part list, so the figure must outlive the drawn parts.
    const FigurePartDef* def;
    Canvas canvas;
    float ox = 0, oy = 0;  // picture centre from the joint, y up
};

// Values at `frame` of a curve through keys (frame, value): straight lines or, when
// smooth, cubic pieces with tangents from the neighbouring keys (wrapping when looped).
float curve(const std::vector<std::pair<int, float>>& k, float frame, bool smooth, bool loop)
{
    // `k` must not be empty. Outside the keys the first or last value holds; this also settles a
    // single key, so the code below has at least two keys and a valid k[i + 1].
    if (frame <= k.front().first)
        return k.front().second;
    if (frame >= k.back().first)
        return k.back().second;
    size_t i = 0;
    while (i + 1 < k.size() && k[i + 1].first <= frame) ++i;
    float f0 = static_cast<float>(k[i].first), f1 = static_cast<float>(k[i + 1].first);
    float p0 = k[i].second, p1 = k[i + 1].second;
    // The position between the two keys, from 0 to below 1. In a straight piece from (0, 10) to
    // (10, 30), frame 5 has t = 0.5 and gives 20.
    float t = (frame - f0) / (f1 - f0);
    if (!smooth)
        return p0 + (p1 - p0) * t;
    auto slope = [&](size_t j) {
        size_t n = k.size();
        // An inner key's slope, in value per frame, is that of the line through its two
        // neighbours.
        if (j > 0 && j + 1 < n)
            return (k[j + 1].second - k[j - 1].second) /
                   static_cast<float>(k[j + 1].first - k[j - 1].first);
        if (loop && n > 2)
        {
            // First and last keys stand for the same moment of the cycle.
            float span =
                static_cast<float>(k[1].first - k[0].first + k[n - 1].first - k[n - 2].first);
            // The neighbours of the joined end keys are the second and the second-last key. For
            // keys 0:0, 10:4, 30:2 and 40:0 the span is 10 + 10 = 20 and the slope (4 - 2) / 20 =
            // 0.1. Both ends get the same slope, so the loop has no kink in speed.
            return (k[1].second - k[n - 2].second) / span;
        }
        // Without a loop, or with just two keys, the end keys are flat, so the motion starts and
        // stops gently.
        return 0.0f;
    };
    // Slopes are per frame, but the cubic runs over t from 0 to 1, so they are multiplied by the
    // length of the piece.
    float m0 = slope(i) * (f1 - f0), m1 = slope(i + 1) * (f1 - f0);
    float t2 = t * t, t3 = t2 * t;
    // The cubic Hermite form, which passes exactly through both keys. Between (0, 0) and (10, 8)
    // with flat ends, frame 5 gives 4 and frame 2 about 0.83, where a straight line would give
    // 1.6.
    return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 +
           (t3 - t2) * m1;
}

// Builds the JSON text of one armature by hand. Bones are written with their rest values and
// movements with only what departs from them, so `rest` has to be the same pose in both places. It
// must be given a figure that parseFigure accepted.
std::string armatureJson(const FigureDef& def, const FigureArmatureDef& a,
                         const std::string& armatureName, const std::string& sheetPlist,
                         const std::string& framePrefix,
                         const std::map<std::string, DrawnPart>& parts)
{
    PoseResolver resolver(def);
    std::string why;
    Pose rest = resolver.skeleton();
    // `why` is not looked at, since parseFigure has already resolved each pose. A named rest pose
    // has its reaches solved; the plain skeleton does not.
    if (!a.restPose.empty())
        resolver.resolve(a.restPose, rest, why);
    std::string s = "{\"version\":1,\"sheets\":[" + quoted(sheetPlist) + "],\"armatures\":[{";
    s += "\"name\":" + quoted(armatureName) + ",\"bones\":[";
    bool firstBone = true;
    for (size_t i = 0; i < def.bones.size(); ++i)
    {
        const FigureBoneDef& b = def.bones[i];
        const BoneValues& r = rest[i];
        s += firstBone ? "" : ",";
        firstBone = false;
        s += "\n{\"name\":" + quoted(b.name);
        if (!b.parent.empty())
            s += ",\"parent\":" + quoted(b.parent);
        s += ",\"x\":" + num(r.x) + ",\"y\":" + num(r.y);
        // Rotation 0 and scale 1 are left out, so whatever loads the file has to take them as
        // defaults.
        if (r.r != 0)
            s += ",\"rotation\":" + num(r.r);
        if (r.sx != 1)
            s += ",\"scaleX\":" + num(r.sx);
        if (r.sy != 1)
            s += ",\"scaleY\":" + num(r.sy);
        s += "}";
        if (b.parts.empty())
            continue;
        // The picture hangs from the joint: a child bone shifted by the part's pivot.
        const DrawnPart& first = parts.at(b.parts.front());
        // The offset comes from the first part and applies to all displays of the bone, whatever
        // the pivots of the others.
        s += ",\n{\"name\":" + quoted(b.name + "_pic") + ",\"parent\":" + quoted(b.name) +
             ",\"x\":" + num(first.ox) + ",\"y\":" + num(first.oy) +
             ",\"z\":" + std::to_string(b.z) + ",\"displays\":[";
        for (size_t d = 0; d < b.parts.size(); ++d)
            s += (d ? "," : "") + quoted(framePrefix + b.parts[d] + ".png");
        s += "]";
        if (r.display != 0)
            s += ",\"display\":" + std::to_string(r.display);
        s += "}";
    }
    s += "],\"movements\":[";
    for (size_t mi = 0; mi < a.movements.size(); ++mi)
    {
        const MovementDef& m = a.movements[mi];
        s += mi ? ",\n" : "\n";
        s += "{\"name\":" + quoted(m.name) + ",\"duration\":" + std::to_string(m.frames) +
             ",\"frameRate\":" + num(m.fps) + ",\"loop\":" + (m.loop ? "true" : "false") +
             ",\"blend\":" + std::to_string(m.blend) + ",\"bones\":{";
        std::vector<Pose> keyPoses;
        for (const auto& [frame, pose] : m.keys)
        {
            Pose p;
            resolver.resolve(pose, p, why);
            // The turn is added after the pose and its reaches are solved. The limbs keep the
            // angles of the unturned pose, and only this bone's own rotation changes.
            if (!m.turnBone.empty())
                p[static_cast<size_t>(resolver.boneIndex(m.turnBone))].r += m.turn;
            keyPoses.push_back(std::move(p));
        }
        bool firstTrack = true;
        for (size_t bi = 0; bi < def.bones.size(); ++bi)
        {
            const FigureBoneDef& b = def.bones[bi];
            using Track = std::vector<std::pair<int, float>>;
            Track tx, ty, tr, tsx, tsy;
            // `varies` means that the bone's placement changes between keys, `differs` that it
            // departs from the rest pose at some key. A bone with neither gets no track. Display
            // changes are handled separately below.
            bool varies = false, differs = false;
            for (size_t k = 0; k < m.keys.size(); ++k)
            {
                const BoneValues& v = keyPoses[k][bi];
                int f = m.keys[k].first;
                tx.emplace_back(f, v.x);
                ty.emplace_back(f, v.y);
                tr.emplace_back(f, v.r);
                tsx.emplace_back(f, v.sx);
                tsy.emplace_back(f, v.sy);
                const BoneValues& v0 = keyPoses[0][bi];
                varies = varies || v.x != v0.x || v.y != v0.y || v.r != v0.r || v.sx != v0.sx ||
                         v.sy != v0.sy;
                const BoneValues& rv = rest[bi];
                differs = differs || v.x != rv.x || v.y != rv.y || v.r != rv.r || v.sx != rv.sx ||
                          v.sy != rv.sy;
            }
            if (varies || differs)
            {
                std::vector<int> frames;
                // A bone that holds one placement unlike its rest needs just a single frame.
                if (!varies)
                    frames.push_back(m.keys.front().first);
                else if (!m.smooth)
                    for (const auto& k : m.keys) frames.push_back(k.first);
                else
                {
                    // Eased curves as short straight pieces, two frames apart.
                    std::set<int> fs;
                    // The keys stay in the set, so their poses are hit exactly: keys 0, 5 and 10
                    // give the frames 0, 2, 4, 5, 6, 8 and 10. The set sorts them and drops
                    // duplicates. `fs` here hides the filesystem alias.
                    for (const auto& k : m.keys) fs.insert(k.first);
                    for (int f = m.keys.front().first; f < m.keys.back().first; f += 2)
                        fs.insert(f);
                    frames.assign(fs.begin(), fs.end());
                }
                s += firstTrack ? "" : ",";
                firstTrack = false;
                s += "\n" + quoted(b.name) + ":[";
                const BoneValues& rv = rest[bi];
                for (size_t fi = 0; fi < frames.size(); ++fi)
                {
                    float f = static_cast<float>(frames[fi]);
                    float x = curve(tx, f, m.smooth, m.loop), y = curve(ty, f, m.smooth, m.loop);
                    float r = curve(tr, f, m.smooth, m.loop);
                    float sx = curve(tsx, f, m.smooth, m.loop),
                          sy = curve(tsy, f, m.smooth, m.loop);
                    s += fi ? "," : "";
                    s += "{\"frame\":" + std::to_string(frames[fi]);
                    // Compares the written forms, so a difference lost in rounding is not output:
                    // 10.004 against a rest of 10 is "10" both times. A field left out of a frame
                    // stands for the rest value.
                    if (num(x) != num(rv.x))
                        s += ",\"x\":" + num(x);
                    if (num(y) != num(rv.y))
                        s += ",\"y\":" + num(y);
                    if (num(r) != num(rv.r))
                        s += ",\"rotation\":" + num(r);
                    if (num(sx) != num(rv.sx))
                        s += ",\"scaleX\":" + num(sx);
                    if (num(sy) != num(rv.sy))
                        s += ",\"scaleY\":" + num(sy);
                    s += "}";
                }
                s += "]";
            }
            // Display changes go on the picture bone, switching at the key.
            if (b.parts.size() > 1 || rest[bi].display != 0)
            {
                // The track is written only if some key shows another display than the rest pose.
                // It then lists all keys, so that a change back is recorded too.
                bool any = false;
                for (size_t k = 0; k < m.keys.size(); ++k)
                    any = any || keyPoses[k][bi].display != rest[bi].display;
                if (any)
                {
                    s += firstTrack ? "" : ",";
                    firstTrack = false;
                    s += "\n" + quoted(b.name + "_pic") + ":[";
                    // A display is an index and cannot be blended, hence "tween" is false.
                    for (size_t k = 0; k < m.keys.size(); ++k)
                        s += std::string(k ? "," : "") +
                             "{\"frame\":" + std::to_string(m.keys[k].first) +
                             ",\"display\":" + std::to_string(keyPoses[k][bi].display) +
                             ",\"tween\":false}";
                    s += "]";
                }
            }
        }
        s += "}";
        if (!m.events.empty())
        {
            s += ",\"events\":[";
            for (size_t e = 0; e < m.events.size(); ++e)
                s += std::string(e ? "," : "") + "{\"frame\":" + std::to_string(m.events[e].first) +
                     ",\"name\":" + quoted(m.events[e].second) + "}";
            s += "]";
        }
        s += "}";
    }
    s += "]}]}\n";
    return s;
}
}  // namespace

// Draws the parts once, then writes a sheet, a plist and the armatures for the figure and, if
// there is one, for the twin. It stops at the first failure with `error` set; files written before
// that point stay on disk.
bool writeFigure(const FigureDef& def, const std::string& outFolder, TextRenderer& text,
                 std::string& error)
{
    std::map<std::string, DrawnPart> parts;
    for (const FigurePartDef& p : def.parts)
    {
        DrawnPart d{&p, {}, 0, 0};
        if (!p.svg.empty())
        {
            double w = 0, h = 0;
            if (!svgSize(p.svgPath, w, h, error))
                return false;
            // Sizes are rounded to whole pixels but never to 0: a width of 33 at scale 0.5 is 16.5
            // and becomes 17, and 0.3 becomes 1.
            int pw = std::max(1, static_cast<int>(std::lround(w * p.scale)));
            int ph = std::max(1, static_cast<int>(std::lround(h * p.scale)));
            // Tested before rendering, so an oversized picture is refused before it is drawn. The
            // limit applies to SVG parts only.
            if (pw > 2048 || ph > 2048)
            {
                error = "part \"" + p.name + "\" is larger than 2048 pixels";
                return false;
            }
            if (!renderSvg(p.svgPath, pw, ph, d.canvas, error))
                return false;
        }
        else
            d.canvas = renderPicture(p.picture, text);
        float w = static_cast<float>(d.canvas.width()), h = static_cast<float>(d.canvas.height());
        // Without a pivot the joint sits at the middle of the top edge, so the picture hangs
        // straight down from it.
        float px = p.pivotX ? *p.pivotX * p.scale : w * 0.5f;
        float py = p.pivotY ? *p.pivotY * p.scale : 0.0f;
        // The offset runs from the joint to the picture's centre. The pivot counts downwards but
        // the offset upwards, hence the swapped order for y. A 60 x 80 picture at scale 2 with
        // pivot [10, 5] has its joint at (20, 10) and gets ox = 30 - 20 = 10 and oy = 10 - 40 =
        // -30.
        d.ox = w * 0.5f - px;
        d.oy = py - h * 0.5f;
        if (def.recolour && !p.kit)
        {
            // Every pixel of a recoloured sheet is converted: only kit parts may sit
            // in the jersey and stripe hue windows.
            const std::vector<uint8_t>& px8 = d.canvas.pixels();
            for (size_t i = 0; i + 3 < px8.size(); i += 4)
                if (px8[i + 3] > 0 && inKitWindow(px8[i], px8[i + 1], px8[i + 2]))
                {
                    // Turns the pixel index into a column and a row: index 70 in a picture 32 wide
                    // is (6, 2).
                    size_t n = i / 4;
                    error = "part \"" + p.name + "\" is not a kit part but its pixel (" +
                            std::to_string(n % d.canvas.width()) + ", " +
                            std::to_string(n / d.canvas.width()) + ") has a jersey or stripe hue";
                    return false;
                }
        }
        parts.emplace(p.name, std::move(d));
    }
    struct SheetOut
    {
        std::string png;
        std::string prefix;
    };
    // The sheet's path without its extension prefixes the frame names: "ui/hero.png" gives
    // "ui/hero/". The frames of the twin therefore have different names although their pixels are
    // the same.
    std::vector<SheetOut> sheets = {{def.sheet, withoutExtension(def.sheet) + "/"}};
    if (!def.twinSheet.empty())
        sheets.push_back({def.twinSheet, withoutExtension(def.twinSheet) + "/"});
    for (size_t si = 0; si < sheets.size(); ++si)
    {
        const SheetOut& so = sheets[si];
        std::vector<PackedFrame> packed;
        std::vector<const Canvas*> canvases;
        for (const FigurePartDef& p : def.parts)
        {
            // The canvases stay in the map and only pointers to them are gathered, so `parts` must
            // not lose entries while they are in use.
            const Canvas& c = parts.at(p.name).canvas;
            packed.push_back({so.prefix + p.name + ".png", 0, 0, c.width(), c.height()});
            canvases.push_back(&c);
        }
        int sw = 0, sh = 0;
        // The copying below pairs packed[i] with canvases[i], so the entries have to keep their
        // order during packing.
        packShelves(packed, sw, sh);
        Canvas sheet(sw, sh);
        for (size_t i = 0; i < packed.size(); ++i)
            sheet.blit(*canvases[i], packed[i].x, packed[i].y);
        std::string plist = withoutExtension(so.png) + ".plist";
        // The plist names its picture by file name alone because both sit in one folder. The
        // armature file gets the plist's path relative to the output folder.
        if (!sheet.writePng((fs::path(outFolder) / so.png).string(), error) ||
            !writeTextFile((fs::path(outFolder) / plist).string(),
                           sheetPlist(packed, fs::path(so.png).filename().string(), sw, sh), error))
            return false;
        for (const FigureArmatureDef& a : def.armatures)
        {
            // The first pass is the figure itself and the second the twin, whose path must match
            // the one that outputFiles lists.
            std::string file = si == 0 ? a.file : def.twinTo + a.file.substr(def.twinFrom.size());
            std::string json = armatureJson(def, a, baseName(file), plist, so.prefix, parts);
            if (!writeTextFile((fs::path(outFolder) / file).string(), json, error))
                return false;
        }
    }
    return true;
}
}  // namespace assetgen
