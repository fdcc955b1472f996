// The ".ExportJson" reader. Every value is type- and range-checked: a file that does
// not follow the format is rejected as a whole with a reason, so a half-read
// armature never reaches the scene.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/Armature.h"

namespace engine {
namespace {
using Value = rapidjson::Value;

// Where in the file a value is, for the reason a file is refused: "armature
// 'a' movement 'm' bone 'b'". Each level points at the one around it and the
// text is made only when a reason is given, so reading a sound file builds no
// such texts.
struct Where
{
    // Points at a Where in a caller's stack frame, while `name` views text owned elsewhere, so a
    // Where is only passed down the call chain and not kept.
    const Where* outer = nullptr;
    const char* label = nullptr;  // none at the top level
    std::string_view name;
    bool named = false;

    std::string text() const
    {
        // The recursion puts the outermost level first. A level without a label adds nothing, so
        // Where{} gives an empty text.
        std::string out = outer ? outer->text() : std::string();
        if (!label)
            return out;
        if (!out.empty())
            out += ' ';
        out += label;
        if (named)
        {
            out += " '";
            out.append(name.data(), name.size());
            out += '\'';
        }
        return out;
    }
};

// The index of the bone called `name` among those read so far, or -1. The
// search starts at `from`: a movement lists its bones in the order they were
// declared, so the bone after the last one found is usually the one.
int boneIndex(const ArmatureData& arm, std::string_view name, std::size_t from = 0)
{
    const std::size_t count = arm.bones.size();
    for (std::size_t n = 0; n < count; ++n)
    {
        // `from` can equal the bone count when the last match was the last bone, and the modulo
        // wraps it to the start. With 3 bones and `from` 2 the order is 2, 0, 1. With no bones the
        // loop is not entered, so nothing is divided by zero.
        const std::size_t i = (from + n) % count;
        const std::string& other = arm.bones[i].name;
        if (other.size() == name.size() && std::memcmp(other.data(), name.data(), name.size()) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// The members a bone or a keyframe may have: the pose fields first, then the
// rest of a keyframe's and of a bone's.
enum Member {
    // pose() walks kX to kScaleY as one range and uses the distance from kX as an index into its
    // targets, so these five must stay together and in this order.
    kX,
    kY,
    kRotation,
    kScaleX,
    kScaleY,
    kScale,
    kDisplay,
    kFrame,
    kTween,
    kName,
    kParent,
    kZ,
    kDisplays,
    kCollider,
    // Doubles as the answer for an unknown name, so it must stay last. Members keeps one bit for
    // each value before it, which limits their number to the bits of an unsigned.
    kMembers
};
// Must follow the order of Member. The entries are whole literals, so data() ends in a NUL and
// pose() can pass it on as a C string.
constexpr std::string_view kMemberNames[kMembers] = {
    "x",     "y",     "rotation", "scaleX", "scaleY", "scale",    "display",
    "frame", "tween", "name",     "parent", "z",      "displays", "collider"};

// An object's known members, found in one pass over it. The first of a repeated
// member counts, as a lookup by name would find it; unknown members are left.
struct Members
{
    // Left uninitialised: a slot means something only when its bit in `found` is set, which is
    // what get() tests. The pointers lead into the parsed document and do not own the values.
    const Value* at[kMembers];
    unsigned found = 0;
    const Value* get(int m) const { return (found >> m) & 1u ? at[m] : nullptr; }
};

// Which member `name` is, or kMembers. By length first, then each comparison
// has a fixed length, which the compiler turns into a few loads: this runs for
// every member of every keyframe.
int memberOf(const char* name, rapidjson::SizeType length)
{
    // `known` arrives as an array reference, so sizeof counts the closing NUL: "frame" gives 6 - 1
    // = 5. Each case below may compare only with names of its own length, or memcmp would read too
    // far or match a mere prefix.
    auto is = [name](const auto& known) { return std::memcmp(name, known, sizeof known - 1) == 0; };
    switch (length)
    {
        case 1:
            return name[0] == 'x' ? kX : name[0] == 'y' ? kY : name[0] == 'z' ? kZ : kMembers;
        case 4:
            return is("name") ? kName : kMembers;
        case 5:
            return is("frame") ? kFrame : is("scale") ? kScale : is("tween") ? kTween : kMembers;
        case 6:
            return is("scaleX")   ? kScaleX
                   : is("scaleY") ? kScaleY
                   : is("parent") ? kParent
                                  : kMembers;
        case 7:
            return is("display") ? kDisplay : kMembers;
        case 8:
            return is("rotation")   ? kRotation
                   : is("displays") ? kDisplays
                   : is("collider") ? kCollider
                                    : kMembers;
        default:
            return kMembers;
    }
}

// A single pass replaces a FindMember scan for each field. The caller must have checked that `obj`
// is an object, because GetObject() requires one.
Members readMembers(const Value& obj)
{
    Members out;
    for (const auto& member : obj.GetObject())
    {
        const int m = memberOf(member.name.GetString(), member.name.GetStringLength());
        if (m < kMembers && !((out.found >> m) & 1u))
        {
            out.at[m] = &member.value;
            out.found |= 1u << m;
        }
    }
    return out;
}

// Also the upper limit of "blend", not only of "duration".
constexpr int kMaxFrames = 1000000;
// Checked before any bone is read. Each new bone is compared with those before it, so this cap
// also bounds work that grows with the square of the count.
constexpr int kMaxBones = 4096;

// Reads one file from the outside in. Each method returns false at the first problem and its
// callers pass that false straight up, so `error` still holds the innermost reason at the end.
// Absent optional members count as success and leave the target's default.
struct Reader
{
    std::string error;

    // Returns false so that a check can end in `return fail(...)`. A repeated bone gives "armature
    // 'a' bone 'b': declared twice"; at the top level the reason stands without a prefix.
    bool fail(const Where& where, const std::string& what)
    {
        const std::string at = where.text();
        error = at.empty() ? what : at + ": " + what;
        return false;
    }

    // The range is tested on the double, before narrowing, so the cast yields a finite float. Both
    // -1e7 and 1e7 are accepted, and `out` is untouched on failure.
    bool numberValue(const Value& value, const char* key, float& out, const Where& where)
    {
        if (!value.IsNumber())
            return fail(where, std::string("\"") + key + "\" must be a number");
        const double v = value.GetDouble();
        if (!std::isfinite(v) || std::fabs(v) > 1e7)
            return fail(where, std::string("\"") + key + "\" out of range");
        out = static_cast<float>(v);
        return true;
    }

    // An absent member is a success that leaves `out` alone; a caller that needs the member has to
    // test for it separately.
    bool number(const Value& obj, const char* key, float& out, const Where& where)
    {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() || numberValue(it->value, key, out, where);
    }

    // Both limits are inclusive. IsInt() looks at how the number was parsed, so 3.0 is refused
    // although it is whole, as is a number too large for an int.
    bool integerValue(const Value& value, const char* key, int& out, int lo, int hi,
                      const Where& where)
    {
        if (!value.IsInt())
            return fail(where, std::string("\"") + key + "\" must be an integer");
        const int v = value.GetInt();
        if (v < lo || v > hi)
            return fail(where, std::string("\"") + key + "\" out of range");
        out = v;
        return true;
    }

    bool integer(const Value& obj, const char* key, int& out, int lo, int hi, const Where& where)
    {
        auto it = obj.FindMember(key);
        return it == obj.MemberEnd() || integerValue(it->value, key, out, lo, hi, where);
    }

    // Only the JSON literals are taken; 0 and 1 are refused.
    bool boolean(const Value& obj, const char* key, bool& out, const Where& where)
    {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd())
            return true;
        if (!it->value.IsBool())
            return fail(where, std::string("\"") + key + "\" must be true or false");
        out = it->value.GetBool();
        return true;
    }

    // `required` demands a text that is present and not empty. An optional text may be empty,
    // which callers treat like an absent one. The length is passed along so that an escaped NUL
    // inside the text does not cut it short.
    bool string(const Value& obj, const char* key, std::string& out, bool required,
                const Where& where)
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

    // The pose fields of a bone or a keyframe, found by readMembers; absent
    // fields keep what `p` holds.
    bool pose(const Members& m, BonePose& p, int displayCount, const Where& where)
    {
        float* targets[] = {&p.x, &p.y, &p.rotation, &p.scaleX, &p.scaleY};
        for (int f = kX; f <= kScaleY; ++f)
            if (const Value* v = m.get(f);
                v && !numberValue(*v, kMemberNames[f].data(), *targets[f - kX], where))
                return false;
        // Read after "scaleX" and "scaleY" so that it overrides both: scaleX 2 with scale 3 ends
        // as 3 and 3, wherever the members stand in the file.
        if (const Value* v = m.get(kScale))
        {
            float scale = 1.0f;
            if (!numberValue(*v, "scale", scale, where))
                return false;
            p.scaleX = p.scaleY = scale;
        }
        // With 3 displays the index may be -1 to 2. With none, max() keeps the upper limit at 0,
        // so "display": 0 is accepted here and the callers put the index back to -1 afterwards.
        const Value* display = m.get(kDisplay);
        return !display || integerValue(*display, "display", p.displayIndex, -1,
                                        std::max(0, displayCount - 1), where);
    }

    // One keyframe: "frame" (required, within the movement), the pose fields
    // and "tween".
    bool keyframe(const Value& kv, BoneKeyframe& k, int displayCount, int duration,
                  const Where& where)
    {
        // Must come before readMembers, which may only be given an object.
        if (!kv.IsObject())
            return fail(where, "a keyframe must be an object");
        const Members m = readMembers(kv);
        const Value* frame = m.get(kFrame);
        if (!frame)
            return fail(where, "keyframe without \"frame\"");
        // Both ends count: in a movement of duration 30, frames 0 and 30 are both valid.
        if (!integerValue(*frame, "frame", k.frame, 0, duration, where) ||
            !pose(m, k.pose, displayCount, where))
            return false;
        if (const Value* tween = m.get(kTween))
        {
            if (!tween->IsBool())
                return fail(where, "\"tween\" must be true or false");
            k.tween = tween->GetBool();
        }
        return true;
    }

    // The counterpart of string() for a member that readMembers has already looked up; a null
    // `value` means the member is absent.
    bool text(const Value* value, const char* key, std::string& out, bool required,
              const Where& where)
    {
        if (!value)
            return required ? fail(where, std::string("missing \"") + key + "\"") : true;
        if (!value->IsString())
            return fail(where, std::string("\"") + key + "\" must be a text");
        out.assign(value->GetString(), value->GetStringLength());
        if (required && out.empty())
            return fail(where, std::string("\"") + key + "\" is empty");
        return true;
    }

    // Builds the bone in a local and appends it only after the last check, so arm.bones holds
    // complete bones only, in file order, and a bone's position there is its index.
    bool bone(const Value& v, ArmatureData& arm, const Where& where)
    {
        if (!v.IsObject())
            return fail(where, "a bone must be an object");
        const Members m = readMembers(v);
        BoneData b;
        if (!text(m.get(kName), "name", b.name, true, where))
            return false;
        // Views b.name, so the name must not change from here on, and `here` must not be used once
        // `b` has been moved into the list.
        const Where here{&where, "bone", b.name, true};
        if (boneIndex(arm, b.name) >= 0)
            return fail(here, "declared twice");
        if (!text(m.get(kParent), "parent", b.parent, false, here))
            return false;
        if (!b.parent.empty())
        {
            // The bone itself is not in the list yet, so naming itself as parent is refused too. A
            // parent's index is therefore lower than its child's: the hierarchy has no cycles, and
            // a walk in list order meets parents first.
            b.parentIndex = boneIndex(arm, b.parent);
            if (b.parentIndex < 0)
                return fail(here, "parent '" + b.parent + "' is not declared before it");
        }
        if (const Value* z = m.get(kZ); z && !integerValue(*z, "z", b.z, -100000, 100000, here))
            return false;
        if (const Value* displays = m.get(kDisplays))
        {
            if (!displays->IsArray())
                return fail(here, "\"displays\" must be a list of frame names");
            for (const Value& d : displays->GetArray())
            {
                if (!d.IsString() || d.GetStringLength() == 0)
                    return fail(here, "\"displays\" must be a list of frame names");
                b.displays.emplace_back(d.GetString(), d.GetStringLength());
            }
        }
        // Set before pose() runs, so that the first display is only a default and a "display"
        // member can replace it, even with -1 to show none.
        b.rest.displayIndex = b.displays.empty() ? -1 : 0;
        if (!pose(m, b.rest, static_cast<int>(b.displays.size()), here))
            return false;
        if (b.displays.empty())
            b.rest.displayIndex = -1;
        if (const Value* collider = m.get(kCollider))
        {
            if (!collider->IsArray())
                return fail(here, "\"collider\" must be a list of [x, y] points");
            for (const Value& pt : collider->GetArray())
            {
                // The order of the tests matters: the size is known before the elements are
                // touched, and their type before GetDouble().
                if (!pt.IsArray() || pt.Size() != 2 || !pt[0].IsNumber() || !pt[1].IsNumber() ||
                    !std::isfinite(pt[0].GetDouble()) || !std::isfinite(pt[1].GetDouble()))
                    return fail(here, "\"collider\" must be a list of [x, y] points");
                b.collider.push_back(
                    {static_cast<float>(pt[0].GetDouble()), static_cast<float>(pt[1].GetDouble())});
            }
            // An empty list is accepted and means the same as no collider; one or two points
            // enclose no area and are refused.
            if (!b.collider.empty() && b.collider.size() < 3)
                return fail(here, "a collider needs at least three points");
        }
        arm.bones.push_back(std::move(b));
        return true;
    }

    // Reads the duration before the keyframes and events, because it is the upper limit of their
    // frames. The armature's bones must be complete by now, since tracks and events are matched
    // against them by name. The movement is appended only when all of it has passed.
    bool movement(const Value& v, ArmatureData& arm, const Where& where)
    {
        if (!v.IsObject())
            return fail(where, "a movement must be an object");
        MovementData m;
        if (!string(v, "name", m.name, true, where))
            return false;
        const Where here{&where, "movement", m.name, true};
        if (arm.findMovement(m.name) >= 0)
            return fail(here, "declared twice");
        // integer() accepts an absent member, so presence has to be asked for here.
        if (!v.HasMember("duration"))
            return fail(here, "missing \"duration\"");
        if (!integer(v, "duration", m.duration, 1, kMaxFrames, here))
            return false;
        if (!number(v, "frameRate", m.frameRate, here))
            return false;
        // Takes precedence over "frameRate" by deriving the rate from the length: a duration of 30
        // frames with 0.5 seconds gives 60 frames per second. Zero is refused before the division.
        if (v.HasMember("seconds"))
        {
            float seconds = 0.0f;
            if (!number(v, "seconds", seconds, here))
                return false;
            if (seconds <= 0.0f)
                return fail(here, "\"seconds\" must be above 0");
            m.frameRate = static_cast<float>(m.duration) / seconds;
        }
        // Written as a negation so that a NaN would fail as well. It runs after the division
        // above, so a derived rate is held to the same limits: 20000 frames in 1 second is
        // refused.
        if (!(m.frameRate > 0.0f) || m.frameRate > 10000.0f)
            return fail(here, "\"frameRate\" must be above 0");
        if (!boolean(v, "loop", m.loop, here) || !integer(v, "blend", m.blend, 0, kMaxFrames, here))
            return false;

        auto bones = v.FindMember("bones");
        if (bones != v.MemberEnd())
        {
            if (!bones->value.IsObject())
                return fail(here, "\"bones\" must map bone names to keyframe lists");
            // Where the next search starts. With bones root, arm, hand and tracks for root and
            // hand, the search for hand begins at arm and succeeds on the second try. The wrap in
            // boneIndex still finds bones listed in another order.
            std::size_t nextBone = 0;
            for (auto& entry : bones->value.GetObject())
            {
                const std::string_view boneName(entry.name.GetString(),
                                                entry.name.GetStringLength());
                const Where bw{&here, "bone", boneName, true};
                MovementBoneData mb;
                mb.boneIndex = boneIndex(arm, boneName, nextBone);
                if (mb.boneIndex < 0)
                    return fail(bw, "no such bone");
                if (!entry.value.IsArray())
                    return fail(bw, "keyframes must be a list");
                nextBone = static_cast<std::size_t>(mb.boneIndex) + 1;
                // The reference stays valid because nothing is added to arm.bones while a movement
                // is read.
                const BoneData& bd = arm.bones[static_cast<std::size_t>(mb.boneIndex)];
                mb.frames.reserve(entry.value.Size());
                bool sorted = true;
                for (const Value& kv : entry.value.GetArray())
                {
                    BoneKeyframe k;
                    // Each keyframe starts from the bone's rest pose, not from the keyframe before
                    // it. With a rest x of 5, a keyframe giving only "y" has x 5, even if the
                    // previous one had x 20.
                    k.pose = bd.rest;
                    if (!keyframe(kv, k, static_cast<int>(bd.displays.size()), m.duration, bw))
                        return false;
                    if (bd.displays.empty())
                        k.pose.displayIndex = -1;
                    // Files list their keyframes in order, so a repeat is looked
                    // for only once one comes out of order.
                    if (!sorted || (!mb.frames.empty() && k.frame <= mb.frames.back().frame))
                    {
                        // For frames 0, 10, 5 the 5 clears the flag and is compared with 0 and 10.
                        // From then on each keyframe is compared with all earlier ones, as back()
                        // no longer holds the highest frame. For 0, 10, 10 the second 10 is
                        // refused.
                        sorted = false;
                        for (const BoneKeyframe& other : mb.frames)
                            if (other.frame == k.frame)
                                return fail(bw,
                                            "two keyframes at frame " + std::to_string(k.frame));
                    }
                    mb.frames.push_back(k);
                }
                // No two frames are equal at this point, so an unstable sort still gives one
                // definite order.
                if (!sorted)
                    std::sort(mb.frames.begin(), mb.frames.end(),
                              [](const BoneKeyframe& a, const BoneKeyframe& b) {
                                  return a.frame < b.frame;
                              });
                // A bone with an empty keyframe list is still checked by name but gets no track,
                // so a stored track has at least one keyframe.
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
                // The bone is optional: an empty name ties the event to none, while a name that is
                // given must exist.
                if (!e.bone.empty() && boneIndex(arm, e.bone) < 0)
                    return fail(here, "event '" + e.name + "' names no such bone '" + e.bone + "'");
                m.events.push_back(std::move(e));
            }
            // Stable, so events on the same frame keep the order in which the file lists them.
            std::stable_sort(
                m.events.begin(), m.events.end(),
                [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
        }
        arm.movements.push_back(std::move(m));
        return true;
    }

    // Reads bones before movements, whatever their order in the file, because movement() turns
    // bone names into indices. `out` receives the armature only once it is complete, and from then
    // on through a pointer to const.
    bool armature(const Value& v, std::vector<std::shared_ptr<const ArmatureData>>& out)
    {
        if (!v.IsObject())
            return fail(Where{}, "an armature must be an object");
        auto arm = std::make_shared<ArmatureData>();
        // The name is not known yet, so this level has only its label and the reason reads
        // "armature: missing "name"".
        if (!string(v, "name", arm->name, true, Where{nullptr, "armature", {}, false}))
            return false;
        const Where where{nullptr, "armature", arm->name, true};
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
    // Paths are split at '/' only, so a ".." set off by backslashes would go unnoticed below.
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos ||
        p.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    while (start <= p.size())
    {
        std::size_t end = p.find('/', start);
        if (end == std::string::npos)
            end = p.size();
        // Compares whole segments: "a/../b" is refused, while "a..b/c" passes because its dots are
        // only part of a name.
        if (p.compare(start, end - start, "..") == 0)
            return false;
        // After the last segment this is size + 1, which ends the loop. A path ending in '/' gives
        // one more, empty segment at start == size, a position compare() still allows.
        start = end + 1;
    }
    return true;
}
}  // namespace

// Exact, case-sensitive match by linear scan; -1 when there is none.
int ArmatureData::findBone(const std::string& boneName) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName)
            return static_cast<int>(i);
    return -1;
}

// Also called by movement() while the armature is still being read, to refuse a repeated name; it
// then sees only the movements finished so far.
int ArmatureData::findMovement(const std::string& movementName) const
{
    for (std::size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName)
            return static_cast<int>(i);
    return -1;
}

// Takes the text by value because parsing rewrites the buffer. Both lists are emptied first and
// filled only at the very end, so after a failure they are empty and `error` holds the reason.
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
    // The document's strings point into `text`, which must therefore stay unmodified and alive for
    // as long as `doc` is read. Whatever is kept is copied into std::string by the reader.
    doc.ParseInsitu(text.data());
    if (doc.HasParseError())
    {
        error = std::string("not JSON (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                " at offset " + std::to_string(doc.GetErrorOffset()) + ")";
        return false;
    }
    Reader r;
    // Results gather in locals, so a failure in the third armature does not hand out the first
    // two.
    std::vector<std::shared_ptr<const ArmatureData>> arms;
    std::vector<std::string> sh;
    bool ok = true;
    if (!doc.IsObject())
        ok = r.fail(Where{}, "the top level must be an object");
    if (ok)
    {
        // The default stands for a file without "version"; one that states a version must state 1.
        int version = 1;
        ok = r.integer(doc, "version", version, 1, 1, Where{});
    }
    if (ok)
    {
        const Value& root = doc;
        auto s = root.FindMember("sheets");
        if (s != root.MemberEnd())
        {
            if (!s->value.IsArray())
                ok = r.fail(Where{}, "\"sheets\" must be a list of plist paths");
            else
                for (const Value& v : s->value.GetArray())
                {
                    if (!v.IsString() ||
                        !isSafeAssetPath(std::string(v.GetString(), v.GetStringLength())))
                    {
                        ok = r.fail(Where{}, "\"sheets\" must be a list of relative plist paths");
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
            ok = r.fail(Where{}, "missing \"armatures\" list");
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
