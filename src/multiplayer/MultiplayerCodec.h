#pragma once
// The online messages between the two devices, written and read in one place.
//
// A message is one text: the id in decimal, a colon, then the payload. Payload
// fields are separated by "," and never quoted: integers in plain decimal,
// reals with two decimals ("1.50", "-10.00"), flags "1" or "0", texts raw.
//
// Reading is strict, because every message comes from the peer: a payload is
// split once (inner empty fields kept, a single trailing empty field dropped,
// an empty payload has no field), each id has its exact field count (ids 1, 2
// and 11 may add the link's match number, core/OnlineMatchNumber.h), every
// number must be a whole decimal number or a finite real within the range its
// receiver can use, texts have a byte cap, and a payload over 512 bytes is
// refused. A message that fails any test is dropped whole, with one log line
// (rate-limited), and nothing of it reaches a receiver.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/PlayerDataReader.h"
#include "match/DeliveryMessage.h"
#include "play/MessageIds.h"

constexpr int kMessageTypeCount = MESSAGE_REMATCH_PING + 1;

namespace online {
// Caps on what the peer may send.
constexpr std::size_t kMaxPayloadBytes = 512;
constexpr std::size_t kMaxNameBytes = 29;
constexpr std::size_t kMaxPictureIdBytes = 128;
constexpr std::size_t kMaxCodeBytes = 3;  // hands and bowler-type codes
constexpr int kLastPlayerIndex = 10;
constexpr int kLastFieldingSet = 15;
constexpr float kMaxStep = 10.0f;
// The longest match online play runs; the totals of message 8 are bounded by it.
constexpr int kMaxOnlineOvers = 50;

// One message ready to send: its id and its payload.
struct OnlineText
{
    int type = 0;
    std::string payload;
    // "<id>:<payload>", the text that travels.
    std::string text() const;
};

// ---- the payloads, as the receivers take them ---------------------------------------------

struct NewBatsmanMessage
{
    int slot = 0;
    int index = 0;
    int strike = 0;
};

struct ShotMessage
{
    int shotId = 0;
    bool canHit = false;
    bool playAnimation = false;
    float speed = 0;
    float direction = 0;
    float elevation = 0;
    bool pad = false;
    bool lbwAppeal = false;
    bool lbw = false;
    bool wide = false;
};

struct PlayerDataMessage
{
    int index = 0;
    std::string name;
    float batting = 0;
    float bowling = 0;
    std::string battingHand;
    std::string bowlingArm;
    std::string bowlerType;
};

struct OutcomeMessage
{
    int eventId = 0;
    int runs = 0;
    bool out = false;
    bool wide = false;
    int inningsRuns = 0;
    int balls = 0;
    int wickets = 0;
};

struct ProfileMessage
{
    std::string pictureId;
    std::string userName;
};

struct BothBatsmenMessage
{
    int slot0Index = 0;
    int slot1Index = 0;
    int strike = 0;
};

// A received message that passed every test. Only the members of its type are
// filled; `value` carries the single number of ids 0, 2, 7, 10, 12–18 and the
// step of id 5 is `step`. `match` is the link's match number that ids 1, 2 and
// 11 carry as their last field (core/OnlineMatchNumber.h), 0 when none came.
struct DecodedMessage
{
    int type = -1;
    int value = 0;
    int match = 0;
    float step = 0;
    NewBatsmanMessage batsman;
    DeliveryMessage delivery;
    ShotMessage shot;
    PlayerDataMessage player;
    OutcomeMessage outcome;
    ProfileMessage profile;
    BothBatsmenMessage bothBatsmen;
};

// ---- reading ---------------------------------------------------------------------------------

// Splits at every ",": an empty field between two commas stays, a single
// trailing empty field is dropped, an empty payload gives no field.
std::vector<std::string> splitFields(const std::string& payload);

// Whole decimal integer (optional sign, digits only, fits an int) within
// [lo, hi]. Anything else (empty, spaces, "1.5", "7x") is refused.
bool readInt(const std::string& field, int lo, int hi, int& out);
// A decimal real (as two decimals travel) that is finite and within [lo, hi];
// "nan", "inf", hexadecimal and trailing text are refused.
bool readReal(const std::string& field, float lo, float hi, float& out);
// "1" or "0".
bool readFlag(const std::string& field, bool& out);
// A text of at most `cap` bytes of whole UTF-8 characters, without control bytes.
bool readText(const std::string& field, std::size_t cap, std::string& out);
// A hand or bowler-type code: 1 to 3 bytes of text.
bool readCode(const std::string& field, std::string& out);

// What the receiver's match allows: the totals of message 8 are checked against
// the overs of the running match.
struct MatchLimits
{
    int overs = kMaxOnlineOvers;
};

// Reads one received message. Returns false with `reason` filled (for the log
// line) when the message must be dropped.
bool decodeMessage(int type, const std::string& payload, const MatchLimits& limits,
                   DecodedMessage& out, std::string& reason);

// The one log line of a dropped message: the id, the reason and the payload
// with its bytes escaped. At most a few such lines a second reach the log; the
// rest are counted and reported with the next line that gets through.
void logDroppedMessage(int type, const std::string& payload, const std::string& reason);

// The text as it may appear in a log line: printable ASCII kept, every other
// byte (control bytes, escapes, bytes above 126) written as \xNN, and cut to
// `maxBytes` source bytes with "..." after it.
std::string escapeForLog(const std::string& text, std::size_t maxBytes = 80);

// ---- writing -------------------------------------------------------------------------------

// A text field for the wire: "," and control bytes would break the fields, so
// they become spaces; the name is cut to `cap` bytes at a character boundary.
std::string wireText(const std::string& text, std::size_t cap);

OnlineText tossMessage(int value);
OnlineText newBatsmanMessage(int slot, int index, int strike);
OnlineText newBowlerMessage(int index);
OnlineText deliveryMessage(const DeliveryMessage& d);
OnlineText shotMessage(const ShotMessage& s);
OnlineText batsmanStepMessage(float step);
OnlineText playerDataMessage(int index, const PLayerDetails& player);
OnlineText runMessage(int value);
OnlineText outcomeMessage(const OutcomeMessage& o);
OnlineText profileMessage(const std::string& pictureId, const std::string& userName);
OnlineText rematchMessage();
OnlineText bothBatsmenMessage(int slot0Index, int slot1Index, int strike);
OnlineText tossPingMessage(int tossState);
OnlineText playerDataPingMessage(int index);
// Ids 13, 14, 15, 17 and 18 carry "1".
OnlineText pingMessage(int type);
}  // namespace online
