#pragma once
// The saved progress records of the competitions: one tournament record per cup,
// one series record per bilateral series and one world-tour record. Each is kept
// in memory as a plain struct and stored as a fixed-size little-endian image
// (offsets below), encoded field by field through RecordIO.
#include <cstddef>
#include <cstdint>
#include <vector>

// One team's line in a group table.
struct TournamentStandings
{
    int32_t points = 0;
    int32_t won = 0;
    int32_t lost = 0;
    int32_t runsScored = 0;
    int32_t ballsFaced = 0;
    int32_t ballsBowled = 0;
    int32_t runsConceded = 0;
    int32_t played = 0;
};

// A cup in progress. Image of 1700 bytes:
//   0 isAvailable (1) | 1 pad (3) | 4 userTeam | 8 currentMatchIndex |
//   12 matchWinners int32[100] | 412 standings [20] x 32 | 1052 overs |
//   1056 isCompleted (1) | 1057 pad (3) | 1060 qualifierStandings [20] x 32
struct TournamentRMS
{
    static constexpr size_t kSize = 1700;
    static constexpr int kMaxMatches = 100;
    static constexpr int kMaxTeams = 20;
    static constexpr int32_t kNoWinner = 34;

    TournamentRMS();

    bool isAvailable = false;
    int32_t userTeam = 6;
    int32_t currentMatchIndex = 0;
    int32_t matchWinners[kMaxMatches];
    TournamentStandings standings[kMaxTeams];
    int32_t overs = 1;
    bool isCompleted = false;
    TournamentStandings qualifierStandings[kMaxTeams];
};

// A bilateral series in progress. Image of 40 bytes:
//   0 isAvailable (1) | 1 isCompleted (1) | 2 matchWinners bool[20] | 22 pad (2) |
//   24 overs | 28 completedT20Matches | 32 completedOdiMatches | 36 userTeam
struct SeriesRMS
{
    static constexpr size_t kSize = 40;
    static constexpr int kMaxMatches = 20;

    bool isAvailable = false;
    bool isCompleted = false;
    bool matchWinners[kMaxMatches] = {};
    int32_t overs = 1;
    int32_t completedT20Matches = 0;
    int32_t completedOdiMatches = 0;
    int32_t userTeam = 6;
};

// The world tour's progress. Image of 12 bytes:
//   0 canIncrementLevel (1) | 1 pad (3) | 4 currentLevel | 8 currentMatch
struct WorldTourRms
{
    static constexpr size_t kSize = 12;

    bool canIncrementLevel = false;
    int32_t currentLevel = 0;
    int32_t currentMatch = 0;
};

namespace competitions {
// Image <-> struct. Decoding reads exactly one record from `data` (which must
// hold at least kSize bytes; shorter input decodes the missing tail as zero).
std::vector<uint8_t> encodeTournamentRms(const TournamentRMS& rms);
void decodeTournamentRms(const uint8_t* data, size_t size, TournamentRMS& rms);
std::vector<uint8_t> encodeSeriesRms(const SeriesRMS& rms);
void decodeSeriesRms(const uint8_t* data, size_t size, SeriesRMS& rms);
std::vector<uint8_t> encodeWorldTourRms(const WorldTourRms& rms);
void decodeWorldTourRms(const uint8_t* data, size_t size, WorldTourRms& rms);
}  // namespace competitions
