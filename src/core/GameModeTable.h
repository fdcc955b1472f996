#pragma once
// One row per game mode: the names of its records, its screen report and its
// kind. Every place that depends on the mode reads it from here.
#include "core/GameTypes.h"

enum class GameModeKind { Quick, Cup, Series, Online, WorldTour };

struct GameModeDef
{
    GameModes mode;
    GameModeKind kind;
    // The current-match record; null keeps the record name already chosen.
    const char* matchRecord;
    // The players' statistics of the user's side and of the computer's side.
    const char* userStatsKey;
    const char* aiStatsKey;
    // The screen report of the match scene in this mode.
    const char* ingameReport;
    // The cup's or series' own progress record (null when the mode has none).
    const char* competitionRecord;
};

// The mode's row, or null for a number that is no game mode.
const GameModeDef* gameModeDef(int mode);

// The seven cups.
bool isCupMode(int mode);
// The five series that keep progress of their own (the sixth has only a name
// and no record to resume or restart).
bool isSeriesWithProgress(int mode);

// Which of the current-match files a mode may write. Online play writes none;
// the sixth series (which keeps the previous mode's record name) and the world
// tour share the quick-play statistics files, so they never write those, nor a
// record that is not their own: a saved quick match or cup match is never
// written over by another mode.
bool modeWritesMatchRecord(const GameModeDef& def);
bool modeWritesStatistics(const GameModeDef& def);
