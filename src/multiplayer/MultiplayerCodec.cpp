/*
 * Turns the online messages into payload text and back. On the way out, small builder functions
 * format the fields and return an OnlineText; strings pass through wireText first, so that no
 * field can hold a comma. On the way in, decodeMessage checks id and size, splits the payload,
 * compares the field count with kFieldCounts and takes off an optional match number, then a
 * FieldReader consumes the fields in order while decodeFields sets the range of each. Builder and
 * reader of one id must therefore keep the same field order. Decoding holds no state between
 * calls; the limiter for dropped-message log lines does.
 */
#include "multiplayer/MultiplayerCodec.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "core/MainstateManager.h"
#include "core/OnlineMatchNumber.h"
#include "core/Records.h"
#include "engine/Log.h"
#include "multiplayer/BallOutcomeMessage.h"
#include "play/BattingTypes.h"

namespace online {
namespace {
// Speeds, spins, directions, elevations and marker offsets: any finite value a
// screen of points can give, so a peer's number cannot throw the physics out.
constexpr float kPhysicsLimit = 10000.0f;
// Upper bound of the batting and bowling figures in a player's data; their lower bound, 0, is
// given where they are read.
constexpr float kRatingLimit = 100.0f;
// Ball indices run from 1 to this value, so 0 is refused.
constexpr int kMaxBallIndex = 1000000;
// A ball scores at most this many runs (six off a no-ball with overthrows).
constexpr int kMaxRunsPerBall = 12;
// Deliveries that do not count as balls (wides, no-balls) an innings may hold.
constexpr int kMaxExtraDeliveries = 60;
// Message 8's outcome ids: the ball events, then "consumed" and "none yet".
constexpr int kLastOutcomeId = 14;

// Reals in the builders go through this call. Its output has to stay within what readReal accepts:
// a sign, digits and one point, at most 32 characters.
std::string twoDecimals(float value)
{
    return MainstateManager::convertFloatToString(value);
}

std::string flag(bool b)
{
    return b ? "1" : "0";
}

// Puts a comma between fields and escapes nothing, so a string that comes from outside must have
// been through wireText. An empty string still takes its place: "a", "", "b" gives "a,,b".
std::string join(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i)
    {
        if (i)
            out += ',';
        out += fields[i];
    }
    return out;
}

// Field-by-field reading of one payload; the first refusal names the field.
class FieldReader
{
public:
    // Keeps a reference, so the vector must outlive the reader and stay unchanged while it is
    // being read.
    explicit FieldReader(const std::vector<std::string>& f) : fields(f) {}

    // Each typed read uses up one field, valid or not, so the order of calls is the order on the
    // wire. next() has already advanced when take() runs, which is why take() names the field at -
    // 1.
    bool integer(int lo, int hi, int& out) { return take(readInt(next(), lo, hi, out), "number"); }
    bool real(float lo, float hi, float& out)
    {
        return take(readReal(next(), lo, hi, out), "real");
    }
    bool boolean(bool& out) { return take(readFlag(next(), out), "flag"); }
    bool text(std::size_t cap, std::string& out)
    {
        return take(readText(next(), cap, out), "text");
    }
    bool code(std::string& out) { return take(readCode(next(), out), "code"); }
    std::string reason;

private:
    // There is no bounds check here: the number of fields must be settled before the first read,
    // as decodeMessage does.
    const std::string& next() { return fields[at++]; }
    // Hands the result back so that reads can be chained with &&, and keeps the first failure
    // only. Positions count from 0: a bad third integer gives "field 2 is not a valid number".
    bool take(bool ok, const char* kind)
    {
        if (!ok && reason.empty())
            reason = std::string("field ") + std::to_string(at - 1) + " is not a valid " + kind;
        return ok;
    }
    const std::vector<std::string>& fields;
    std::size_t at = 0;
};

// The number of fields each id carries (message 9 may lose its empty name).
struct FieldCount
{
    // Both bounds are inclusive and leave out the match number, which decodeMessage adds to the
    // upper one. The table below is indexed by id, so its rows must stay in id order.
    std::size_t least;
    std::size_t most;
};
// The fields of each id's own payload; ids 1, 2 and 11 may carry one more, the
// link's match number (core/OnlineMatchNumber.h).
constexpr FieldCount kFieldCounts[kMessageTypeCount] = {
    {1, 1}, {3, 3}, {1, 1}, {8, 8}, {10, 10}, {1, 1}, {7, 7}, {1, 1}, {7, 7}, {1, 2},
    {1, 1}, {5, 5}, {1, 1}, {1, 1}, {1, 1},   {1, 1}, {1, 1}, {1, 1}, {1, 1},
};

// Reads the fields of one id into the member of m that belongs to it. The && chains stop at the
// first bad field, so m can be half filled when this returns false and the caller must discard it.
// MESSAGE_PROFILE has no case here: its second field may be absent, and decodeMessage reads it.
bool decodeFields(int type, FieldReader& r, const MatchLimits& limits, DecodedMessage& m)
{
    const float P = kPhysicsLimit;
    switch (type)
    {
        case MESSAGE_TOSS:
            return r.integer(0, 3, m.value);
        case MESSAGE_NEW_BATSMAN:
            return r.integer(0, 1, m.batsman.slot) &&
                   r.integer(0, kLastPlayerIndex, m.batsman.index) &&
                   r.integer(0, 1, m.batsman.strike);
        case MESSAGE_NEW_BOWLER:
        case MESSAGE_PLAYER_DATA_PING:
            return r.integer(0, kLastPlayerIndex, m.value);
        case MESSAGE_DELIVERY: {
            DeliveryMessage& d = m.delivery;
            return r.real(-P, P, d.speed) && r.real(-P, P, d.spin) &&
                   r.integer(0, kLastFieldingSet, d.fieldingSet) && r.boolean(d.overTheWicket) &&
                   r.integer(1, kMaxBallIndex, d.ballIndex) && r.real(-P, P, d.markerDx) &&
                   r.real(-P, P, d.markerDy) && r.boolean(d.hitsStumps);
        }
        case MESSAGE_SHOT: {
            ShotMessage& s = m.shot;
            return r.integer(0, kBattingShotCount - 1, s.shotId) && r.boolean(s.canHit) &&
                   r.boolean(s.playAnimation) && r.real(-P, P, s.speed) &&
                   r.real(-P, P, s.direction) && r.real(-P, P, s.elevation) && r.boolean(s.pad) &&
                   r.boolean(s.lbwAppeal) && r.boolean(s.lbw) && r.boolean(s.wide);
        }
        case MESSAGE_BATSMAN_STEP:
            return r.real(-kMaxStep, kMaxStep, m.step);
        case MESSAGE_PLAYER_DATA: {
            PlayerDataMessage& p = m.player;
            return r.integer(0, kLastPlayerIndex, p.index) && r.text(kMaxNameBytes, p.name) &&
                   r.real(0, kRatingLimit, p.batting) && r.real(0, kRatingLimit, p.bowling) &&
                   r.code(p.battingHand) && r.code(p.bowlingArm) && r.code(p.bowlerType);
        }
        case MESSAGE_RUN:
        case MESSAGE_REMATCH:
        case MESSAGE_PLAYERS_PING:
        case MESSAGE_DELIVERY_PING:
        case MESSAGE_SHOT_PING:
        case MESSAGE_OUTCOME_PING:
        case MESSAGE_REMATCH_PING:
            return r.integer(0, 1, m.value);
        case MESSAGE_BALL_OUTCOME: {
            OutcomeMessage& o = m.outcome;
            // Clamped to 1..kMaxOnlineOvers, so an unset or odd overs value still gives usable
            // bounds below.
            int overs = limits.overs < 1
                            ? 1
                            : (limits.overs > kMaxOnlineOvers ? kMaxOnlineOvers : limits.overs);
            int maxBalls = 6 * overs;
            // With 20 overs, maxBalls is 120 and maxRuns is 12 * (120 + 60) = 2160.
            int maxRuns = kMaxRunsPerBall * (maxBalls + kMaxExtraDeliveries);
            if (!(r.integer(0, kLastOutcomeId, o.eventId) &&
                  r.integer(0, kMaxRunsPerBall, o.runs) && r.boolean(o.out) && r.boolean(o.wide) &&
                  r.integer(0, maxRuns, o.inningsRuns) && r.integer(0, maxBalls, o.balls) &&
                  r.integer(0, 10, o.wickets)))
                return false;
            // Fields can each be in range and still contradict one another, so the combination is
            // tested after all of them are read. The reason is set by hand because no single field
            // failed.
            if (!outcomeFieldsAgree(o))
            {
                r.reason = "the event, runs, out and wide do not agree";
                return false;
            }
            return true;
        }
        case MESSAGE_BOTH_BATSMEN: {
            // The slot numbers are fixed markers: the ranges 0..0 and 1..1 accept just the "0" and
            // "1" that bothBatsmenMessage writes, and the values are then dropped.
            int slot0 = 0, slot1 = 0;
            BothBatsmenMessage& b = m.bothBatsmen;
            if (!(r.integer(0, 0, slot0) && r.integer(0, kLastPlayerIndex, b.slot0Index) &&
                  r.integer(1, 1, slot1) && r.integer(0, kLastPlayerIndex, b.slot1Index) &&
                  r.integer(0, 1, b.strike)))
                return false;
            return true;
        }
        case MESSAGE_TOSS_PING:
            return r.integer(0, 2, m.value);
        default:
            // Leaves the reason empty, which decodeMessage turns into "bad fields".
            return false;
    }
}

// The dropped-message lines of one second: a flood of bad messages writes a
// handful of lines, then one count.
struct DropLogLimiter
{
    static constexpr int kLinesPerSecond = 10;
    std::chrono::steady_clock::time_point windowStart{};
    int linesInWindow = 0;
    // Kept across windows until a line gets through and reports it.
    long suppressed = 0;
};
// One limiter serves all ids, so a flood of one id also uses up the lines of the others.
DropLogLimiter dropLimiter;
}  // namespace

std::string OnlineText::text() const
{
    return std::to_string(type) + ":" + payload;
}

// Walks from comma to comma, with start at the beginning of the current field. "4,,7," gives "4",
// "" and "7"; "4,," gives "4" and "", as one trailing empty field is dropped and no more. A
// message whose last field is empty therefore arrives one field short.
std::vector<std::string> splitFields(const std::string& payload)
{
    std::vector<std::string> fields;
    if (payload.empty())
        return fields;
    std::size_t start = 0;
    for (;;)
    {
        std::size_t comma = payload.find(',', start);
        if (comma == std::string::npos)
        {
            // A single trailing comma adds no empty field.
            if (start < payload.size())
                fields.push_back(payload.substr(start));
            break;
        }
        fields.push_back(payload.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

bool readInt(const std::string& field, int lo, int hi, int& out)
{
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        ++i;
    // Refuses an empty field and a lone sign. The cap of 12 characters keeps the value well inside
    // long long, so strtoll cannot overflow.
    if (i == field.size() || field.size() > 12)
        return false;
    for (std::size_t k = i; k < field.size(); ++k)
        if (field[k] < '0' || field[k] > '9')
            return false;
    long long v = std::strtoll(field.c_str(), nullptr, 10);
    // Compared before the cast: "4294967297" would become 1 in a 32-bit int, but here it is still
    // above hi and is refused.
    if (v < lo || v > hi)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool readReal(const std::string& field, float lo, float hi, float& out)
{
    // Digits, at most one point, an optional sign: what two decimals look
    // like. Exponents, "nan", "inf" and hexadecimal never travel.
    if (field.empty() || field.size() > 32)
        return false;
    std::size_t i = (field[0] == '-' || field[0] == '+') ? 1 : 0;
    // A second point raises points to 2 and ends in the refusal, so "1.2.3" fails while ".5" and
    // "5." pass.
    int digits = 0, points = 0;
    for (std::size_t k = i; k < field.size(); ++k)
    {
        char c = field[k];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.' && ++points == 1)
            continue;
        else
            return false;
    }
    // Catches "-", "." and "-.", which get through the loop without a digit.
    if (digits == 0)
        return false;
    errno = 0;
    double v = std::strtod(field.c_str(), nullptr);
    // The range is tested on the double, before it is narrowed to float.
    if (errno == ERANGE || !std::isfinite(v) || v < lo || v > hi)
        return false;
    out = static_cast<float>(v);
    return true;
}

bool readFlag(const std::string& field, bool& out)
{
    if (field != "0" && field != "1")
        return false;
    out = field == "1";
    return true;
}

// An empty field passes; a caller that needs content has to test for it, as readCode does.
bool readText(const std::string& field, std::size_t cap, std::string& out)
{
    if (field.size() > cap)
        return false;
    // Whole UTF-8 characters only (the labels show these texts), and no
    // control bytes.
    for (std::size_t i = 0; i < field.size();)
    {
        unsigned char c = static_cast<unsigned char>(field[i]);
        // The top bits of the first byte give the length of the character. 0xC3 is 11000011, so c
        // >> 5 is 6 and the length is 2. A continuation byte in first place, such as 0xA9, matches
        // no pattern and gets 0.
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xe  ? 3
                          : (c >> 3) == 0x1e ? 4
                                             : 0;
        // The last test must come before the loop below, which would otherwise read past the end
        // when the text stops in the middle of a character.
        if (len == 0 || (len == 1 && (c < 0x20 || c == 0x7f)) || i + len > field.size())
            return false;
        for (std::size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(field[i + k]) & 0xC0) != 0x80)
                return false;
        i += len;
    }
    out = field;
    return true;
}

bool readCode(const std::string& field, std::string& out)
{
    // A hand or a bowler type is never empty: an empty last field would not
    // survive the splitter.
    return !field.empty() && readText(field, kMaxCodeBytes, out);
}

// Runs the checks from cheap to detailed and writes out only when all have passed, so on false the
// caller's message is as it was.
bool decodeMessage(int type, const std::string& payload, const MatchLimits& limits,
                   DecodedMessage& out, std::string& reason)
{
    // Has to come first, because type indexes kFieldCounts below.
    if (type < 0 || type >= kMessageTypeCount)
    {
        reason = "unknown message id";
        return false;
    }
    // Tested before splitting, so an oversized payload is never cut into strings.
    if (payload.size() > kMaxPayloadBytes)
    {
        reason = "payload of " + std::to_string(payload.size()) + " bytes is over the " +
                 std::to_string(kMaxPayloadBytes) + "-byte limit";
        return false;
    }
    std::vector<std::string> fields = splitFields(payload);
    const FieldCount& count = kFieldCounts[type];
    // Id 1 has 3 fields of its own, so 3 or 4 are accepted; the fourth is the match number.
    const std::size_t most = count.most + (carriesMatchNumber(type) ? 1 : 0);
    if (fields.size() < count.least || fields.size() > most)
    {
        reason = std::to_string(fields.size()) + " fields where " + std::to_string(count.least) +
                 (count.least == most ? "" : "-" + std::to_string(most)) + " belong";
        return false;
    }
    DecodedMessage m;
    m.type = type;
    if (carriesMatchNumber(type) && fields.size() > count.most)
    {
        // The range starts at 1 because m.match == 0 means that no number came.
        if (!readInt(fields.back(), 1, kMaxMatchNumber, m.match))
        {
            reason = "field " + std::to_string(fields.size() - 1) + " is not a valid match number";
            return false;
        }
        // Removed so that the reader sees the id's own fields and nothing else.
        fields.pop_back();
    }
    FieldReader reader(fields);
    if (type == MESSAGE_PROFILE)
    {
        // The size test guards the second read: an empty user name is lost in the split, and
        // userName then keeps its empty default.
        bool ok = reader.text(kMaxPictureIdBytes, m.profile.pictureId) &&
                  (fields.size() < 2 || reader.text(kMaxNameBytes, m.profile.userName));
        if (!ok)
        {
            reason = reader.reason;
            return false;
        }
    }
    else if (!decodeFields(type, reader, limits, m))
    {
        reason = reader.reason.empty() ? "bad fields" : reader.reason;
        return false;
    }
    out = std::move(m);
    return true;
}

// Example: of 25 bad messages within one second, 10 are written and 15 counted; the next line
// after that adds "(15 more dropped messages not logged)".
void logDroppedMessage(int type, const std::string& payload, const std::string& reason)
{
    using clock = std::chrono::steady_clock;
    clock::time_point now = clock::now();
    DropLogLimiter& l = dropLimiter;
    // The window moves only when a message arrives, and it starts at that message, not on a fixed
    // beat.
    if (now - l.windowStart >= std::chrono::seconds(1))
    {
        l.windowStart = now;
        l.linesInWindow = 0;
    }
    if (l.linesInWindow >= DropLogLimiter::kLinesPerSecond)
    {
        ++l.suppressed;
        return;
    }
    ++l.linesInWindow;
    std::string more;
    if (l.suppressed > 0)
    {
        more = " (" + std::to_string(l.suppressed) + " more dropped messages not logged)";
        l.suppressed = 0;
    }
    engine::log("online message %d dropped: %s: \"%s\"%s", type, reason.c_str(),
                escapeForLog(payload).c_str(), more.c_str());
}

// Quote and backslash are escaped too, since the log line puts the text in quotes and uses the
// backslash for its own escapes. A newline becomes \x0a, so one message cannot spread over two log
// lines.
std::string escapeForLog(const std::string& text, std::size_t maxBytes)
{
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    std::size_t n = text.size() < maxBytes ? text.size() : maxBytes;
    out.reserve(n + 8);
    for (std::size_t i = 0; i < n; ++i)
    {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\' && c != '"')
        {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    if (text.size() > maxBytes)
        out += "...";
    return out;
}

// ---- writing -------------------------------------------------------------------------------

namespace {
// A hand or bowler-type code for the wire: never empty.
std::string wireCode(const std::string& code, const char* fallback)
{
    std::string out = wireText(code, kMaxCodeBytes);
    // An empty code would be refused by readCode, and as the last field it would vanish in the
    // split.
    return out.empty() ? fallback : out;
}
}  // namespace

std::string wireText(const std::string& text, std::size_t cap)
{
    std::string out = records::cutUtf8(text, cap);
    // Each byte is replaced by one space, so the length stays within cap. Bytes from 0x80 up are
    // left alone, which keeps multi-byte characters whole.
    for (char& c : out)
        if (c == ',' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = ' ';
    return out;
}

OnlineText tossMessage(int value)
{
    return {MESSAGE_TOSS, std::to_string(value)};
}

// Writes the three own fields only; decodeMessage also takes a fourth, the match number.
OnlineText newBatsmanMessage(int slot, int index, int strike)
{
    return {MESSAGE_NEW_BATSMAN,
            join({std::to_string(slot), std::to_string(index), std::to_string(strike)})};
}

OnlineText newBowlerMessage(int index)
{
    return {MESSAGE_NEW_BOWLER, std::to_string(index)};
}

// The order of fields here must match the MESSAGE_DELIVERY case of decodeFields.
OnlineText deliveryMessage(const DeliveryMessage& d)
{
    return {MESSAGE_DELIVERY,
            join({twoDecimals(d.speed), twoDecimals(d.spin), std::to_string(d.fieldingSet),
                  flag(d.overTheWicket), std::to_string(d.ballIndex), twoDecimals(d.markerDx),
                  twoDecimals(d.markerDy), flag(d.hitsStumps)})};
}

OnlineText shotMessage(const ShotMessage& s)
{
    return {MESSAGE_SHOT,
            join({std::to_string(s.shotId), flag(s.canHit), flag(s.playAnimation),
                  twoDecimals(s.speed), twoDecimals(s.direction), twoDecimals(s.elevation),
                  flag(s.pad), flag(s.lbwAppeal), flag(s.lbw), flag(s.wide)})};
}

// The reader refuses steps beyond kMaxStep in either direction.
OnlineText batsmanStepMessage(float step)
{
    return {MESSAGE_BATSMAN_STEP, twoDecimals(step)};
}

// The name may be empty, since it is an inner field and survives the split. The three codes may
// not, hence the fallbacks.
OnlineText playerDataMessage(int index, const PLayerDetails& p)
{
    return {MESSAGE_PLAYER_DATA,
            join({std::to_string(index), wireText(p.name, kMaxNameBytes), twoDecimals(p.battingAvg),
                  twoDecimals(p.bowlingAvg), wireCode(p.battingHand, "R"),
                  wireCode(p.bowlingHand, "R"), wireCode(p.bowlType, "NA")})};
}

OnlineText runMessage(int value)
{
    return {MESSAGE_RUN, std::to_string(value)};
}

OnlineText outcomeMessage(const OutcomeMessage& o)
{
    return {MESSAGE_BALL_OUTCOME, join({std::to_string(o.eventId), std::to_string(o.runs),
                                        flag(o.out), flag(o.wide), std::to_string(o.inningsRuns),
                                        std::to_string(o.balls), std::to_string(o.wickets)})};
}

// An empty userName leaves a trailing comma, which the reader takes as a message with one field.
OnlineText profileMessage(const std::string& pictureId, const std::string& userName)
{
    return {MESSAGE_PROFILE,
            wireText(pictureId, kMaxPictureIdBytes) + "," + wireText(userName, kMaxNameBytes)};
}

OnlineText rematchMessage()
{
    return {MESSAGE_REMATCH, "1"};
}

OnlineText bothBatsmenMessage(int slot0Index, int slot1Index, int strike)
{
    return {MESSAGE_BOTH_BATSMEN, join({"0", std::to_string(slot0Index), "1",
                                        std::to_string(slot1Index), std::to_string(strike)})};
}

OnlineText tossPingMessage(int tossState)
{
    return {MESSAGE_TOSS_PING, std::to_string(tossState)};
}

OnlineText playerDataPingMessage(int index)
{
    return {MESSAGE_PLAYER_DATA_PING, std::to_string(index)};
}

// The type is not checked; it must be an id whose payload may be "1".
OnlineText pingMessage(int type)
{
    return {type, "1"};
}
}  // namespace online
