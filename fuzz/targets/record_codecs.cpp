// Every saved record's byte layout, straight through the game's codecs: the
// first byte picks the record kind, the rest is its image. Decoding, encoding
// and decoding again must reach a fixed point (no field is lost or moved on
// the way), and the load checks must take any decoded record.
#include <cstdlib>
#include <vector>

#include "FuzzTarget.h"
#include "competitions/CompetitionRecords.h"
#include "core/RecordIO.h"
#include "core/Records.h"

namespace {
// Encodes what `image` decodes to, twice over; the two images must agree.
template <class T, class Check>
void roundTrip(const uint8_t* data, size_t size, Check check)
{
    auto once = [](const uint8_t* bytes, size_t n, T& r) {
        records::decode(r, recordio::Reader(bytes, n));
        recordio::Writer w(T::kSize);
        records::encode(r, w);
        return w.bytes();
    };
    T first, second;
    std::vector<uint8_t> a = once(data, size, first);
    check(first);
    std::vector<uint8_t> b = once(a.data(), a.size(), second);
    if (a != b)
        std::abort();
}

template <class T, class Encode, class Decode>
void competitionRoundTrip(const uint8_t* data, size_t size, Encode encode, Decode decode)
{
    T first, second;
    decode(data, size, first);
    std::vector<uint8_t> a = encode(first);
    decode(a.data(), a.size(), second);
    if (a != encode(second) || a.size() != T::kSize)
        std::abort();
}

void noCheck(const auto&) {}
}  // namespace

CRICKET_FUZZ_TARGET(record_codecs)
{
    if (size == 0)
        return 0;
    const uint8_t kind = data[0] % 10;
    ++data, --size;
    switch (kind)
    {
        case 0:
            roundTrip<UserStats>(data, size, noCheck<UserStats>);
            break;
        case 1:
            roundTrip<Tutorial>(data, size, noCheck<Tutorial>);
            break;
        case 2:
            roundTrip<SingleMatchRms>(
                data, size, [](const SingleMatchRms& r) { records::checkSingleMatchRms(r); });
            break;
        case 3:
            roundTrip<PlayerStats>(data, size,
                                   [](const PlayerStats& r) { records::checkPlayerStats(&r, 1); });
            break;
        case 4:
            roundTrip<UserOwnTeam>(data, size, noCheck<UserOwnTeam>);
            break;
        case 5:
            roundTrip<MultiplayerUserOwnedTeam>(data, size, [](const MultiplayerUserOwnedTeam& r) {
                MultiplayerUserOwnedTeam repaired = r;
                records::repairMultiplayerUserOwnedTeam(repaired);
                // Repairing twice changes nothing more.
                if (records::repairMultiplayerUserOwnedTeam(repaired) != 0)
                    std::abort();
            });
            break;
        case 6:
            competitionRoundTrip<TournamentRMS>(data, size, competitions::encodeTournamentRms,
                                                competitions::decodeTournamentRms);
            break;
        case 7:
            competitionRoundTrip<SeriesRMS>(data, size, competitions::encodeSeriesRms,
                                            competitions::decodeSeriesRms);
            break;
        case 8:
            competitionRoundTrip<WorldTourRms>(data, size, competitions::encodeWorldTourRms,
                                               competitions::decodeWorldTourRms);
            break;
        default:
            roundTrip<InningStats>(data, size, noCheck<InningStats>);
            break;
    }
    return 0;
}
