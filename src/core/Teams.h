#pragma once
// The team table: every team's file key (names its player-data file and flag
// pictures), display name, short code, kit colours, ratings and rank.
#include <string>
#include <vector>

#include "core/GameTypes.h"

// A kit colour: hue, saturation and value targets of the kit recolouring
// (on the recolouring's 0..255 scale), not red, green and blue.
struct KitColor
{
    float x = 0;  // hue target
    float y = 0;  // saturation target
    float z = 0;  // value target
};

struct TeamName
{
    std::string fileName;
    std::string displayName;
    std::string shortCode;
    KitColor jerseyColor;
    KitColor stripeColor;
    float firstRating = 0;
    float secondRating = 0;
    int rank = 0;
};

// The 19 nations offered in quick play, in the order the team selection shows them.
extern const int quickPlayTeamIds[19];
constexpr int kQuickPlayTeamCount = 19;

// A fresh record for the id; ids without a row (31 and above, negatives) give
// an empty record.
TeamName teamNameForId(int id);
