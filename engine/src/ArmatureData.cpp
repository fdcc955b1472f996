// The ".ExportJson" reader. Every value is type- and range-checked: a file that does
// not follow the format is rejected as a whole with a reason, so a half-read
// armature never reaches the scene.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Armature.h"

namespace engine {
namespace {
using Value = rapidjson::Value;

constexpr int kMaxFrames = 1000000;
constexpr int kMaxBones = 4096;

struct Reader
{
    std::string error;

    bool fail(const std::string& where, const std::string& what)
    {
        error = where.empty() ? what : where + ": " + what;
        return false;
    }

    bool numberValue(const Value& value, const char* key, float& out, const std::string& where)
    {
        if (!value.IsNumber())
            return fail(where, std::string("\"") + key + "\" must be a number");
        const double v = value.GetDouble();
        if (!std::isfinite(v) || std::fabs(v) > 1e7)
            return fail(where, std::string("\"") + key + "\" out of range");
        out = static_cast<float>(v);
        return true;
    }

    bool number(const Value& obj, const char* key, float& out, const std::string& where)
    {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() || numberValue(it->value, key, out, where);
    }

    bool integerValue(const Value& value, const char* key, int& out, int lo, int hi,
                      const std::string& where)
    {
        if (!value.IsInt())
            return fail(where, std::string("\"") + key + "\" must be an integer");
        const int v = value.GetInt();
        if (v < lo || v > hi)
            return fail(where, std::string("\"") + key + "\" out of range");
        out = v;
        return true;
    }

    bool integer(const Value& obj, const char* key, int& out, int lo, int hi,
                 const std::string& where)
    {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() || integerValue(it->value, key, out, lo, hi, where);
    }

    bool boolean(const Value& obj, const char* key, bool& out, const std::string& where)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return true;
        if (!it->value.IsBool())
            return fail(where, std::string("\"") + key + "\" must be true or false");
        out = it->value.GetBool();
        return true;
    }

    bool string(const Value& obj, const char* key, std::string& out, bool required,
                const std::string& where)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return required ? fail(where, std::string("missing \"") + key + "\"") : true;
        if (!it->value.IsString())
            return fail(where, std::string("\"") + key + "\" must be a text");
        out.assign(it->value.GetString(), it->value.GetStringLength());
        if (required && out.empty())
            return fail(where, std::string("\"") + key + "\" is empty");
        return true;
    }

    // Pose fields of a bone or a keyframe; absent fields keep what `pose` holds.
    bool pose(const Value& obj, BonePose& p, int displayCount, const std::string& where)
    {
        if (!number(obj, "x", p.x, where) || !number(obj, "y", p.y, where) ||
            !number(obj, "rotation", p.rotation, where) ||
            !number(obj, "scaleX", p.scaleX, where) || !number(obj, "scaleY", p.scaleY, where))
            return false;
        if (obj.HasMember("scale"))
        {
            float s = 1.0f;
            if (!number(obj, "scale", s, where))
                return false;
            p.scaleX = p.scaleY = s;
        }
        return integer(obj, "display", p.displayIndex, -1, std::max(0, displayCount - 1), where);
    }

    // One keyframe, its members read in one pass: "frame" (required, within the
    // movement), the pose fields, "display" and "tween". The first of a repeated
    // member counts, as a lookup by name would find it.
    bool keyframe(const Value& kv, BoneKeyframe& k, int displayCount, int duration,
                  const std::string& where)
    {
        if (!kv.IsObject())
            return fail(where, "a keyframe must be an object");
        enum Field {
            kFrame,
            kX,
            kY,
            kRotation,
            kScaleX,
            kScaleY,
            kScale,
            kDisplay,
            kTween,
            kFields
        };
        static constexpr const char* names[kFields] = {
            "frame", "x", "y", "rotation", "scaleX", "scaleY", "scale", "display", "tween"};
        static constexpr rapidjson::SizeType lengths[kFields] = {5, 1, 1, 8, 6, 6, 5, 7, 5};
        const Value* fields[kFields] = {};
        for (const auto& member : kv.GetObject())
        {
            const char* name = member.name.GetString();
            const rapidjson::SizeType length = member.name.GetStringLength();
            for (int f = 0; f < kFields; ++f)
                if (lengths[f] == length && names[f][0] == name[0] &&
                    std::memcmp(names[f], name, length) == 0)
                {
                    if (!fields[f])
                        fields[f] = &member.value;
                    break;
                }
        }
        if (!fields[kFrame])
            return fail(where, "keyframe without \"frame\"");
        if (!integerValue(*fields[kFrame], "frame", k.frame, 0, duration, where))
            return false;
        BonePose& p = k.pose;
        float* targets[] = {&p.x, &p.y, &p.rotation, &p.scaleX, &p.scaleY};
        for (int f = kX; f <= kScaleY; ++f)
            if (fields[f] && !numberValue(*fields[f], names[f], *targets[f - kX], where))
                return false;
        if (fields[kScale])
        {
            float scale = 1.0f;
            if (!numberValue(*fields[kScale], "scale", scale, where))
                return false;
            p.scaleX = p.scaleY = scale;
        }
        if (fields[kDisplay] && !integerValue(*fields[kDisplay], "display", p.displayIndex, -1,
                                              std::max(0, displayCount - 1), where))
            return false;
        if (fields[kTween])
        {
            if (!fields[kTween]->IsBool())
                return fail(where, "\"tween\" must be true or false");
            k.tween = fields[kTween]->GetBool();
        }
        return true;
    }

    bool bone(const Value& v, ArmatureData& arm, const std::string& where)
    {
        if (!v.IsObject())
            return fail(where, "a bone must be an object");
        BoneData b;
        if (!string(v, "name", b.name, true, where))
            return false;
        const std::string here = where + " bone '" + b.name + "'";
        if (arm.findBone(b.name) >= 0)
            return fail(here, "declared twice");
        if (!string(v, "parent", b.parent, false, here))
            return false;
        if (!b.parent.empty())
        {
            b.parentIndex = arm.findBone(b.parent);
            if (b.parentIndex < 0)
                return fail(here, "parent '" + b.parent + "' is not declared before it");
        }
        if (!integer(v, "z", b.z, -100000, 100000, here))
            return false;
        auto displays = v.FindMember("displays");
        if (displays != v.MemberEnd())
        {
            if (!displays->value.IsArray())
                return fail(here, "\"displays\" must be a list of frame names");
            for (const Value& d : displays->value.GetArray())
            {
                if (!d.IsString() || d.GetStringLength() == 0)
                    return fail(here, "\"displays\" must be a list of frame names");
                b.displays.emplace_back(d.GetString(), d.GetStringLength());
            }
        }
        b.rest.displayIndex = b.displays.empty() ? -1 : 0;
        if (!pose(v, b.rest, static_cast<int>(b.displays.size()), here))
            return false;
        if (b.displays.empty())
            b.rest.displayIndex = -1;
        auto collider = v.FindMember("collider");
        if (collider != v.MemberEnd())
        {
            if (!collider->value.IsArray())
                return fail(here, "\"collider\" must be a list of [x, y] points");
            for (const Value& pt : collider->value.GetArray())
            {
                if (!pt.IsArray() || pt.Size() != 2 || !pt[0].IsNumber() || !pt[1].IsNumber() ||
                    !std::isfinite(pt[0].GetDouble()) || !std::isfinite(pt[1].GetDouble()))
                    return fail(here, "\"collider\" must be a list of [x, y] points");
                b.collider.push_back(
                    {static_cast<float>(pt[0].GetDouble()), static_cast<float>(pt[1].GetDouble())});
            }
            if (!b.collider.empty() && b.collider.size() < 3)
                return fail(here, "a collider needs at least three points");
        }
        arm.bones.push_back(std::move(b));
        return true;
    }

    bool movement(const Value& v, ArmatureData& arm, const std::string& where)
    {
        if (!v.IsObject())
            return fail(where, "a movement must be an object");
        MovementData m;
        if (!string(v, "name", m.name, true, where))
            return false;
        const std::string here = where + " movement '" + m.name + "'";
        if (arm.findMovement(m.name) >= 0)
            return fail(here, "declared twice");
        if (!v.HasMember("duration"))
            return fail(here, "missing \"duration\"");
        if (!integer(v, "duration", m.duration, 1, kMaxFrames, here))
            return false;
        if (!number(v, "frameRate", m.frameRate, here))
            return false;
        if (v.HasMember("seconds"))
        {
            float seconds = 0.0f;
            if (!number(v, "seconds", seconds, here))
                return false;
            if (seconds <= 0.0f)
                return fail(here, "\"seconds\" must be above 0");
            m.frameRate = static_cast<float>(m.duration) / seconds;
        }
        if (!(m.frameRate > 0.0f) || m.frameRate > 10000.0f)
            return fail(here, "\"frameRate\" must be above 0");
        if (!boolean(v, "loop", m.loop, here) || !integer(v, "blend", m.blend, 0, kMaxFrames, here))
            return false;

        auto bones = v.FindMember("bones");
        if (bones != v.MemberEnd())
        {
            if (!bones->value.IsObject())
                return fail(here, "\"bones\" must map bone names to keyframe lists");
            for (auto& entry : bones->value.GetObject())
            {
                const std::string boneName(entry.name.GetString(), entry.name.GetStringLength());
                const std::string bw = here + " bone '" + boneName + "'";
                MovementBoneData mb;
                mb.boneIndex = arm.findBone(boneName);
                if (mb.boneIndex < 0)
                    return fail(bw, "no such bone");
                if (!entry.value.IsArray())
                    return fail(bw, "keyframes must be a list");
                const BoneData& bd = arm.bones[static_cast<std::size_t>(mb.boneIndex)];
                mb.frames.reserve(entry.value.Size());
                bool sorted = true;
                for (const Value& kv : entry.value.GetArray())
                {
                    BoneKeyframe k;
                    k.pose = bd.rest;
                    if (!keyframe(kv, k, static_cast<int>(bd.displays.size()), m.duration, bw))
                        return false;
                    if (bd.displays.empty())
                        k.pose.displayIndex = -1;
                    // Files list their keyframes in order, so a repeat is looked
                    // for only once one comes out of order.
                    if (!sorted || (!mb.frames.empty() && k.frame <= mb.frames.back().frame))
                    {
                        sorted = false;
                        for (const BoneKeyframe& other : mb.frames)
                            if (other.frame == k.frame)
                                return fail(bw,
                                            "two keyframes at frame " + std::to_string(k.frame));
                    }
                    mb.frames.push_back(k);
                }
                if (!sorted)
                    std::sort(mb.frames.begin(), mb.frames.end(),
                              [](const BoneKeyframe& a, const BoneKeyframe& b) {
                                  return a.frame < b.frame;
                              });
                if (!mb.frames.empty())
                    m.bones.push_back(std::move(mb));
            }
        }

        auto events = v.FindMember("events");
        if (events != v.MemberEnd())
        {
            if (!events->value.IsArray())
                return fail(here, "\"events\" must be a list");
            for (const Value& ev : events->value.GetArray())
            {
                if (!ev.IsObject())
                    return fail(here, "an event must be an object");
                FrameEventData e;
                if (!ev.HasMember("frame"))
                    return fail(here, "event without \"frame\"");
                if (!integer(ev, "frame", e.frame, 0, m.duration, here) ||
                    !string(ev, "name", e.name, true, here) ||
                    !string(ev, "bone", e.bone, false, here))
                    return false;
                if (!e.bone.empty() && arm.findBone(e.bone) < 0)
                    return fail(here, "event '" + e.name + "' names no such bone '" + e.bone + "'");
                m.events.push_back(std::move(e));
            }
            std::stable_sort(
                m.events.begin(), m.events.end(),
                [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
        }
        arm.movements.push_back(std::move(m));
        return true;
    }

    bool armature(const Value& v, std::vector<std::shared_ptr<const ArmatureData>>& out)
    {
        if (!v.IsObject())
            return fail("", "an armature must be an object");
        auto arm = std::make_shared<ArmatureData>();
        if (!string(v, "name", arm->name, true, "armature"))
            return false;
        const std::string where = "armature '" + arm->name + "'";
        for (const auto& other : out)
            if (other->name == arm->name)
                return fail(where, "declared twice");
        auto bones = v.FindMember("bones");
        if (bones == v.MemberEnd() || !bones->value.IsArray())
            return fail(where, "missing \"bones\" list");
        if (bones->value.Size() > static_cast<rapidjson::SizeType>(kMaxBones))
            return fail(where, "too many bones");
        for (const Value& b : bones->value.GetArray())
            if (!bone(b, *arm, where))
                return false;
        auto movements = v.FindMember("movements");
        if (movements != v.MemberEnd())
        {
            if (!movements->value.IsArray())
                return fail(where, "\"movements\" must be a list");
            for (const Value& m : movements->value.GetArray())
                if (!movement(m, *arm, where))
                    return false;
        }
        out.push_back(std::move(arm));
        return true;
    }
};

// Sheet paths are asset names: relative, without "..", so a file cannot point the
// loader outside the asset folders.
bool isSafeAssetPath(const std::string& p)
{
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= p.size())
    {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos)
            end = p.size();
        if (p.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
}  // namespace

int ArmatureData::findBone(const std::string& boneName) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

int ArmatureData::findMovement(const std::string& movementName) const
{
    for (std::size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName)
            return static_cast<int>(i);
    return -1;
}

bool parseArmatureJson(std::string text,
                       std::vector<std::shared_ptr<const ArmatureData>>& armatures,
                       std::vector<std::string>& sheets, std::string& error)
{
    armatures.clear();
    sheets.clear();
    // Parsed in place (names and texts are not copied out of the file's text),
    // which reads up to the first NUL byte: a text holding one is no JSON file.
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
    {
        error = "not JSON (a NUL byte at offset " + std::to_string(nul) + ")";
        return false;
    }
    rapidjson::Document doc;
    doc.ParseInsitu(text.data());
    if (doc.HasParseError())
    {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " at offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    Reader r;
    std::vector<std::shared_ptr<const ArmatureData>> arms;
    std::vector<std::string> sh;
    bool ok = true;
    if (!doc.IsObject())
        ok = r.fail("", "the top level must be an object");
    if (ok)
    {
        int version = 1;
        ok = r.integer(doc, "version", version, 1, 1, "");
    }
    if (ok)
    {
        const Value& root = doc;
        auto s = root.FindMember("sheets");
        if (s != root.MemberEnd())
        {
            if (!s->value.IsArray())
                ok = r.fail("", "\"sheets\" must be a list of plist paths");
            else
                for (const Value& v : s->value.GetArray())
                {
                    if (!v.IsString() ||
                        !isSafeAssetPath(std::string(v.GetString(), v.GetStringLength())))
                    {
                        ok = r.fail("", "\"sheets\" must be a list of relative plist paths");
                        break;
                    }
                    sh.emplace_back(v.GetString(), v.GetStringLength());
                }
        }
    }
    if (ok)
    {
        const Value& root = doc;
        auto a = root.FindMember("armatures");
        if (a == root.MemberEnd() || !a->value.IsArray())
            ok = r.fail("", "missing \"armatures\" list");
        else
            for (const Value& v : a->value.GetArray())
                if (!(ok = r.armature(v, arms)))
                    break;
    }
    if (!ok)
    {
        error = r.error;
        return false;
    }
    armatures = std::move(arms);
    sheets = std::move(sh);
    return true;
}
}  // namespace engine
