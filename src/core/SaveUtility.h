#pragma once
// The only code that touches the saved record files in the writable folder.
// One read and one save per record type; each takes the first of `count`
// consecutive records. Records are encoded field by field (see RecordIO.h).
//
// A read returns true only when the file held exactly `count` whole records and
// they were decoded; a missing, short or oversized file returns false and leaves
// the caller's records untouched (a wrong-sized file is kept aside as NAME.bin.bad).
// A save returns false when the file could not be written; the old file is then intact.
//
// The competition records' operations are defined with their record layouts in
// competitions/CompetitionRecords.cpp.
#include <string>

struct UserStats;
struct Tutorial;
struct SingleMatchRms;
struct PlayerStats;
struct UserOwnTeam;
struct MultiplayerUserOwnedTeam;
struct TournamentRMS;
struct SeriesRMS;
struct WorldTourRms;

class SaveUtility
{
public:
    SaveUtility() {}
    ~SaveUtility() {}

    // writable folder + key + ".bin"
    static std::string pathForKey(const std::string& key);

    static bool ReadUserStatsRMS(UserStats& stats, int count);
    static bool saveUserStatsRMS(UserStats& stats, int count);
    static bool ReadGameTutorialRMS(Tutorial& tutorial, int count);
    static bool saveGameTutorialRMS(Tutorial& tutorial, int count);

    static bool ReadCurrentMatchRms(std::string key, SingleMatchRms& rms, int count);
    static bool saveCurrentMatchRms(std::string key, SingleMatchRms& rms, int count);
    static bool loadPlayerDataStats(std::string key, PlayerStats& stats, int count);
    static bool savePlayerDataStats(std::string key, PlayerStats& stats, int count);
    static bool ReadUserOwnedTeamRMS(std::string key, UserOwnTeam& team, int count);
    static bool saveUserOwnedTeamRMS(std::string key, UserOwnTeam& team, int count);
    static bool readUserOwnedMultiplayerPlayersData(std::string key, MultiplayerUserOwnedTeam& team,
                                                    int count);
    static bool saveUserOwnedMultiplayerPlayersData(std::string key, MultiplayerUserOwnedTeam& team,
                                                    int count);

    static bool ReadTournamentRms(std::string key, TournamentRMS& rms, int count);
    static bool saveTournamentRms(std::string key, TournamentRMS& rms, int count);
    static bool ReadSeiresRms(std::string key, SeriesRMS& rms, int count);
    static bool saveSeriesRms(std::string key, SeriesRMS& rms, int count);
    static bool ReadWorldTourRms(std::string key, WorldTourRms& rms, int count);
    static bool saveWorldTourRms(std::string key, WorldTourRms& rms, int count);
};
