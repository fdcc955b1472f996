/*
 * Converts the competitions' progress records between structs and fixed-size byte images, and
 * moves those images to and from files. A save encodes each record through its encode function,
 * joins the images and writes them in one atomic file write; a load reads a file of the expected
 * size and decodes it slice by slice. The SaveUtility methods at the end only pair a record type
 * with its codec. Each encode and decode pair must use the same offsets, since nothing in the
 * image names its fields.
 */
#include "competitions/CompetitionRecords.h"

#include <algorithm>
#include <string>

#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/Log.h"

TournamentRMS::TournamentRMS()
{
    // Team 0 is a real team, so zeroed slots would read as wins for it. Filling with kNoWinner
    // keeps unplayed matches distinct, and TournamentManager accepts a record only if every slot
    // from the current match on holds that value.
    std::fill(std::begin(matchWinners), std::end(matchWinners), kNoWinner);
}

namespace competitions {
namespace {
// Eight 32-bit fields of 4 bytes each; the last one starts at offset 28 and ends at 32. A new
// field would change this stride and every offset behind the tables.
constexpr size_t kStandingsSize = 32;

void writeStandings(recordio::Writer& w, size_t offset, const TournamentStandings& s)
{
    w.i32(offset + 0, s.points);
    w.i32(offset + 4, s.won);
    w.i32(offset + 8, s.lost);
    w.i32(offset + 12, s.runsScored);
    w.i32(offset + 16, s.ballsFaced);
    w.i32(offset + 20, s.ballsBowled);
    w.i32(offset + 24, s.runsConceded);
    w.i32(offset + 28, s.played);
}

TournamentStandings readStandings(const recordio::Reader& r, size_t offset)
{
    TournamentStandings s;
    s.points = r.i32(offset + 0);
    s.won = r.i32(offset + 4);
    s.lost = r.i32(offset + 8);
    s.runsScored = r.i32(offset + 12);
    s.ballsFaced = r.i32(offset + 16);
    s.ballsBowled = r.i32(offset + 20);
    s.runsConceded = r.i32(offset + 24);
    s.played = r.i32(offset + 28);
    return s;
}

// Reads `count` consecutive records of one kind from the file of `key`. The
// caller's records change only when the whole file was read and has the size of
// exactly `count` records.
template <typename Rms, typename Decode>
bool readRecords(const std::string& key, Rms& first, int count, Decode decode)
{
    // Refused before the cast to size_t below, where a negative count would turn into a huge size.
    if (count <= 0)
        return false;
    std::vector<uint8_t> data;
    recordio::ReadResult result = recordio::readFile(SaveUtility::pathForKey(key),
                                                     Rms::kSize * static_cast<size_t>(count), data);
    if (result != recordio::ReadResult::Ok)
        return false;
    // The reference stands for the first element of an array, so a caller that passes count above
    // 1 must own that many records in a row.
    Rms* records = &first;
    // Record i starts at kSize * i. With 40-byte series records, record 2 is decoded from bytes 80
    // to 119.
    for (int i = 0; i < count; ++i) decode(data.data() + Rms::kSize * i, Rms::kSize, records[i]);
    return true;
}

template <typename Rms, typename Encode>
bool saveRecords(const std::string& key, const Rms& first, int count, Encode encode)
{
    if (count <= 0)
        return false;
    std::vector<uint8_t> data;
    data.reserve(Rms::kSize * static_cast<size_t>(count));
    const Rms* records = &first;
    for (int i = 0; i < count; ++i)
    {
        // Each image comes out of encode with its own offsets starting at 0, so position in the
        // file depends only on the order of appending, which readRecords relies on.
        std::vector<uint8_t> one = encode(records[i]);
        data.insert(data.end(), one.begin(), one.end());
    }
    return recordio::writeFileAtomic(SaveUtility::pathForKey(key), data);
}
}  // namespace

std::vector<uint8_t> encodeTournamentRms(const TournamentRMS& rms)
{
    recordio::Writer w(TournamentRMS::kSize);
    w.boolean(0, rms.isAvailable);
    w.i32(4, rms.userTeam);
    w.i32(8, rms.currentMatchIndex);
    // Slot 99 lies at 12 + 4 * 99 = 408 and ends at 412, where the first table begins. Twenty
    // lines of 32 bytes then end at 1052, and the qualifier table runs from 1060 to 1700, the full
    // image size.
    for (int i = 0; i < TournamentRMS::kMaxMatches; ++i) w.i32(12 + 4 * i, rms.matchWinners[i]);
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
        writeStandings(w, 412 + kStandingsSize * i, rms.standings[i]);
    w.i32(1052, rms.overs);
    w.boolean(1056, rms.isCompleted);
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
        writeStandings(w, 1060 + kStandingsSize * i, rms.qualifierStandings[i]);
    return w.bytes();
}

void decodeTournamentRms(const uint8_t* data, size_t size, TournamentRMS& rms)
{
    // The reader gets the size along with the data, so the fixed offsets below are checked against
    // the real length of the input.
    recordio::Reader r(data, size);
    rms.isAvailable = r.boolean(0);
    rms.userTeam = r.i32(4);
    rms.currentMatchIndex = r.i32(8);
    for (int i = 0; i < TournamentRMS::kMaxMatches; ++i) rms.matchWinners[i] = r.i32(12 + 4 * i);
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
        rms.standings[i] = readStandings(r, 412 + kStandingsSize * i);
    rms.overs = r.i32(1052);
    rms.isCompleted = r.boolean(1056);
    for (int i = 0; i < TournamentRMS::kMaxTeams; ++i)
        rms.qualifierStandings[i] = readStandings(r, 1060 + kStandingsSize * i);
}

std::vector<uint8_t> encodeSeriesRms(const SeriesRMS& rms)
{
    recordio::Writer w(SeriesRMS::kSize);
    w.boolean(0, rms.isAvailable);
    w.boolean(1, rms.isCompleted);
    // One byte per match, in bytes 2 to 21. An unplayed match is stored as false, just like a lost
    // one, so only the two completed counts tell how many of the slots are results.
    for (int i = 0; i < SeriesRMS::kMaxMatches; ++i) w.boolean(2 + i, rms.matchWinners[i]);
    w.i32(24, rms.overs);
    w.i32(28, rms.completedT20Matches);
    w.i32(32, rms.completedOdiMatches);
    w.i32(36, rms.userTeam);
    return w.bytes();
}

void decodeSeriesRms(const uint8_t* data, size_t size, SeriesRMS& rms)
{
    recordio::Reader r(data, size);
    rms.isAvailable = r.boolean(0);
    rms.isCompleted = r.boolean(1);
    for (int i = 0; i < SeriesRMS::kMaxMatches; ++i) rms.matchWinners[i] = r.boolean(2 + i);
    rms.overs = r.i32(24);
    rms.completedT20Matches = r.i32(28);
    rms.completedOdiMatches = r.i32(32);
    rms.userTeam = r.i32(36);
}

std::vector<uint8_t> encodeWorldTourRms(const WorldTourRms& rms)
{
    recordio::Writer w(WorldTourRms::kSize);
    w.boolean(0, rms.canIncrementLevel);
    w.i32(4, rms.currentLevel);
    w.i32(8, rms.currentMatch);
    return w.bytes();
}

void decodeWorldTourRms(const uint8_t* data, size_t size, WorldTourRms& rms)
{
    recordio::Reader r(data, size);
    rms.canIncrementLevel = r.boolean(0);
    rms.currentLevel = r.i32(4);
    rms.currentMatch = r.i32(8);
}
}  // namespace competitions

bool SaveUtility::ReadTournamentRms(std::string key, TournamentRMS& rms, int count)
{
    return competitions::readRecords(key, rms, count, competitions::decodeTournamentRms);
}

bool SaveUtility::saveTournamentRms(std::string key, TournamentRMS& rms, int count)
{
    return competitions::saveRecords(key, rms, count, competitions::encodeTournamentRms);
}

bool SaveUtility::ReadSeiresRms(std::string key, SeriesRMS& rms, int count)
{
    return competitions::readRecords(key, rms, count, competitions::decodeSeriesRms);
}

bool SaveUtility::saveSeriesRms(std::string key, SeriesRMS& rms, int count)
{
    return competitions::saveRecords(key, rms, count, competitions::encodeSeriesRms);
}

bool SaveUtility::ReadWorldTourRms(std::string key, WorldTourRms& rms, int count)
{
    return competitions::readRecords(key, rms, count, competitions::decodeWorldTourRms);
}

bool SaveUtility::saveWorldTourRms(std::string key, WorldTourRms& rms, int count)
{
    return competitions::saveRecords(key, rms, count, competitions::encodeWorldTourRms);
}
