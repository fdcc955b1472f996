#pragma once
// The core's saved records and their byte layouts. Each record is a plain
// struct in memory; its stored image is written and read field by field at
// fixed offsets (little-endian, see RecordIO.h), never by copying the struct.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/RecordIO.h"

// ---------------------------------------------------------------------------
// Profile records
// ---------------------------------------------------------------------------

struct TeamUnlockStatus
{
    int teamId = 0;
    int status = 0;
};

// Coins, unlock states, stored options and counters ("user_stats_rms.bin").
struct UserStats
{
    static constexpr size_t kSize = 420;

    int coins = 0;
    int itemPurchaseStatus[5] = {};
    TeamUnlockStatus t20WorldCup2016Teams[20] = {};
    TeamUnlockStatus ipl2016Teams[8] = {};
    int matchWonMarker = 0;
    int shotStrength[30] = {};
    int bonusCoinsMarker = 0;
    int powerShotStatus = 0;
    int reserved380 = 0;
    int16_t reserved384 = 0;
    int reserved388 = 0;
    int dailyRewardDay = 0;
    int dailyRewardStreak = 0;
    bool dailyRewardTaken = false;
    int noBallLimitStatus = 0;
    int hatTrickCount = 0;
    int isMusicDisabled = 0;
    int isSoundDisabled = 0;
};

// Tutorial progress ("game_tutorial.bin").
struct Tutorial
{
    static constexpr size_t kSize = 8;

    bool bowlingHintIdle = false;
    bool bowlingTutorialDone = false;
    bool battingTutorialDone = false;
    int squadTutorialStep = 0;
};

// ---------------------------------------------------------------------------
// Current match
// ---------------------------------------------------------------------------

// One innings' totals.
struct InningStats
{
    static constexpr size_t kSize = 56;

    int runs = 0;
    int balls = 0;
    int wickets = 0;
    int extras = 0;
    int fallOfWickets[10] = {};
};

struct SingleMatchRms
{
    static constexpr size_t kSize = 280;

    bool isAvailable = false;
    int selectedPlayerTeam = 0;
    int selectedOpponentTeam = 0;
    int selectedPlayers[11] = {};
    bool isUserBatting = false;
    int currentInningsIndex = 0;
    InningStats inningStats[2];
    bool isSelectionPending = false;
    int creasePlayerIds[2] = {};
    int strikeIndex = 0;
    int currentBowlerId = 0;
    int battingOrder[11] = {};
    bool openersDone = false;
    int nextBattingOrderIndex = 0;
    bool newBowlerPending = false;
    int userSelectedOvers = 0;
    int totalFours = 0;
    int totalSixes = 0;
    int autoplayRuns[2] = {};
    int autoplayWickets[2] = {};
};

// One player's match figures.
struct PlayerStats
{
    static constexpr size_t kSize = 116;

    int playerIndex = 0;
    int runs = 0;
    int ballsFaced = 0;
    int battingPosition = 0;
    int bowledBy = 0;
    int battingStatus = 0;
    int outType = 0;
    int ballsBowled = 0;
    int runsGiven = 0;
    int wicketsTaken = 0;
    int caughtBy = 0;
    int spare[18] = {};
};

// ---------------------------------------------------------------------------
// Own squads
// ---------------------------------------------------------------------------

// Own tournament team: 30 rating pairs ("ipl_" + team key). Names live only
// in memory.
struct UserOwnTeam
{
    static constexpr size_t kSize = 360;

    float batting[30] = {};
    float bowling[30] = {};
    std::string names[30];
};

// Own squad of up to 30 named players ("multiplayer_user_team_data",
// "worldtour_players_rms"). A slot is free when its name is empty.
struct MultiplayerUserOwnedTeam
{
    static constexpr size_t kSize = 1604;
    static constexpr int kSlots = 30;
    static constexpr int kNameBytes = 30;

    char name[30][30] = {};
    float batting[30] = {};
    float bowling[30] = {};
    int teamId[30] = {};
    int extraIndex[30] = {};
    int selectedIds[11] = {};
    bool rightHandBat[30] = {};
    bool rightArmBowl[30] = {};
    int bowlerType[30] = {};
};

// ---------------------------------------------------------------------------
// Codecs: write one record at `base` of an image / read one from it.
// ---------------------------------------------------------------------------
namespace records {
void encode(const UserStats& r, recordio::Writer& w, size_t base = 0);
void decode(UserStats& r, const recordio::Reader& in, size_t base = 0);
void encode(const Tutorial& r, recordio::Writer& w, size_t base = 0);
void decode(Tutorial& r, const recordio::Reader& in, size_t base = 0);
void encode(const InningStats& r, recordio::Writer& w, size_t base = 0);
void decode(InningStats& r, const recordio::Reader& in, size_t base = 0);
void encode(const SingleMatchRms& r, recordio::Writer& w, size_t base = 0);
void decode(SingleMatchRms& r, const recordio::Reader& in, size_t base = 0);
void encode(const PlayerStats& r, recordio::Writer& w, size_t base = 0);
void decode(PlayerStats& r, const recordio::Reader& in, size_t base = 0);
void encode(const UserOwnTeam& r, recordio::Writer& w, size_t base = 0);
void decode(UserOwnTeam& r, const recordio::Reader& in, size_t base = 0);
void encode(const MultiplayerUserOwnedTeam& r, recordio::Writer& w, size_t base = 0);
void decode(MultiplayerUserOwnedTeam& r, const recordio::Reader& in, size_t base = 0);

// Stored indices checked on load. Each returns an empty string for a sound
// record, otherwise the first fault found (for the log line).
std::string checkSingleMatchRms(const SingleMatchRms& r);
std::string checkPlayerStats(const PlayerStats* side, int count);
// Own squads are repaired field by field instead (a player's squad is never
// thrown away for one bad value): returns how many fields were put right.
int repairMultiplayerUserOwnedTeam(MultiplayerUserOwnedTeam& r);

// The own-squad name of slot i as text (always terminated within its 30 bytes).
std::string slotName(const MultiplayerUserOwnedTeam& r, int slot);
// Stores a name into slot i, cut to 29 bytes at a UTF-8 character boundary.
void setSlotName(MultiplayerUserOwnedTeam& r, int slot, const std::string& name);
// Cuts text to at most maxBytes bytes without splitting a UTF-8 character.
std::string cutUtf8(const std::string& s, size_t maxBytes);
}  // namespace records
