/*
 * Turns a key into a file path and hands it to the record reader or writer together with the
 * address of the first record and the count, returning their result unchanged. User stats and the
 * tutorial use fixed keys, so there is one file of each, while the other records take their key
 * from the caller. A save and the later read must agree on both key and count.
 */
#include "core/SaveUtility.h"

#include "core/RecordFile.h"
#include "core/Records.h"
#include "engine/FileUtils.h"

// Plain concatenation: "game_tutorial" becomes the folder followed by game_tutorial.bin, so the
// folder string has to end with its own separator.
std::string SaveUtility::pathForKey(const std::string& key)
{
    return engine::FileUtils::getInstance()->getWritablePath() + key + ".bin";
}

// The reference stands for the start of an array: with a count of 3 the caller must own three
// records in a row.
bool SaveUtility::ReadUserStatsRMS(UserStats& stats, int count)
{
    return records::readRecords(pathForKey("user_stats_rms"), &stats, count);
}

bool SaveUtility::saveUserStatsRMS(UserStats& stats, int count)
{
    return records::writeRecords(pathForKey("user_stats_rms"), &stats, count);
}

bool SaveUtility::ReadGameTutorialRMS(Tutorial& tutorial, int count)
{
    return records::readRecords(pathForKey("game_tutorial"), &tutorial, count);
}

bool SaveUtility::saveGameTutorialRMS(Tutorial& tutorial, int count)
{
    return records::writeRecords(pathForKey("game_tutorial"), &tutorial, count);
}

bool SaveUtility::ReadCurrentMatchRms(std::string key, SingleMatchRms& rms, int count)
{
    return records::readRecords(pathForKey(key), &rms, count);
}

bool SaveUtility::saveCurrentMatchRms(std::string key, SingleMatchRms& rms, int count)
{
    return records::writeRecords(pathForKey(key), &rms, count);
}

bool SaveUtility::loadPlayerDataStats(std::string key, PlayerStats& stats, int count)
{
    return records::readRecords(pathForKey(key), &stats, count);
}

bool SaveUtility::savePlayerDataStats(std::string key, PlayerStats& stats, int count)
{
    return records::writeRecords(pathForKey(key), &stats, count);
}

bool SaveUtility::ReadUserOwnedTeamRMS(std::string key, UserOwnTeam& team, int count)
{
    return records::readRecords(pathForKey(key), &team, count);
}

bool SaveUtility::saveUserOwnedTeamRMS(std::string key, UserOwnTeam& team, int count)
{
    return records::writeRecords(pathForKey(key), &team, count);
}

bool SaveUtility::readUserOwnedMultiplayerPlayersData(std::string key,
                                                      MultiplayerUserOwnedTeam& team, int count)
{
    return records::readRecords(pathForKey(key), &team, count);
}

bool SaveUtility::saveUserOwnedMultiplayerPlayersData(std::string key,
                                                      MultiplayerUserOwnedTeam& team, int count)
{
    return records::writeRecords(pathForKey(key), &team, count);
}
