/*
 * Maps what happened on a ball to the number of a spoken clip, and that number to its audio file.
 * The choosing functions return an index into kFiles, which commentaryFile turns into a path, so
 * their id lists and the order of the table must change together. Random picks reduce the caller's
 * draw to a list position, and nothing is remembered between calls. The last three functions
 * choose the picture and format the two text lines of a batting milestone.
 */
#include "match/CommentaryRules.h"

#include <cstdio>

#include "play/BattingTypes.h"

namespace {
// The position in this table is the comment id, so a new clip goes at the end, with the size here
// and the limit in commentaryFile raised to match. Ids 6 and 7 share one clip.
const char* const kFiles[26] = {
    "",
    "audio/absolutely_smashed.mp3",
    "audio/extra_cover.mp3",
    "audio/great_shot.mp3",
    "audio/smashed_it.mp3",
    "audio/clever_shot.mp3",
    "audio/what_a_six.mp3",
    "audio/what_a_six.mp3",
    "audio/upinthe_air.mp3",
    "audio/catch_out.mp3",
    "audio/catch_its_taken.mp3",
    "audio/four_commetary.mp3",
    "audio/four_great_shot.mp3",
    "audio/four_out_side_edge.mp3",
    "audio/four_perfectly_timed.mp3",
    "audio/four_smashed.mp3",
    "audio/four_straigh_down_the_ground.mp3",
    "audio/four_went_like_rocket.mp3",
    "audio/four_chase.mp3",
    "audio/staright_to_fielder.mp3",
    "audio/called_wide.mp3",
    "audio/out_brilliant_bowling.mp3",
    "audio/out_its_bowled.mp3",
    "audio/out_runout_miss.mp3",
    "audio/out_smash_the_middle_stump.mp3",
    "audio/out_with_real_pace.mp3",
};

int positiveModulo(int draw, int n)
{
    // The sign of % follows the draw in C++: -3 % 4 is -3, which would index before the list.
    // Adding n turns it into 1.
    int m = draw % n;
    return m < 0 ? m + n : m;
}
}  // namespace

const char* commentaryFile(int commentaryId)
{
    // Both ends are checked before indexing, so an id outside 1 to 25 gives an empty string and
    // not a null pointer.
    if (commentaryId <= 0 || commentaryId > 25)
        return "";
    return kFiles[commentaryId];
}

int bowledCommentary(int draw)
{
    static const int ids[4] = {21, 22, 24, 25};
    return ids[positiveModulo(draw, 4)];
}

int catchCommentary(float height)
{
    // A height of exactly 3.0 already counts as high and gives 8.
    return height < 3.0f ? 9 : 8;
}

int fieldingCommentary()
{
    return 19;
}

int fourCommentary(int shot, int points, int draw)
{
    // The two shot tests come before the path test, so a straight drive with two path points still
    // gets 16, not 18.
    if (shot == SHOT_STRAIGHT_DRIVE)
        return 16;
    if (shot == SHOT_LATE_CUT)
        return 13;
    if (points == 2)
        return 18;
    // Id 14 is listed twice and so comes up for two of the six remainders. A draw of 8 leaves 2
    // and picks 14.
    static const int ids[6] = {12, 14, 14, 11, 15, 17};
    return ids[positiveModulo(draw, 6)];
}

int sixCommentary(int shot, int draw)
{
    if (shot == SHOT_OFFSIDE_LOFT)
        return 2;
    static const int ids[5] = {3, 4, 5, 6, 7};
    return ids[positiveModulo(draw, 5)];
}

int celebrationPicture(int runs)
{
    if (runs < 0)
        return -1;
    // Integer division counts the completed fifties and their parity picks the picture: 120 runs
    // hold 2, the remainder is 0 and the result is 1, while 160 runs hold 3 and give 0.
    return 1 - ((runs / 50) % 2);
}

std::string strikeRateText(int runs, int balls)
{
    // Also keeps the division below from dividing by zero.
    if (balls < 1)
        return "Strike Rate: 0.0";
    char buffer[48];
    // The runs become a double before the multiplication, so large values can't overflow an int
    // and the fraction is kept: 7 off 3 gives 233.33.
    std::snprintf(buffer, sizeof buffer, "%.2f",
                  static_cast<double>(runs) * 100.0 / static_cast<double>(balls));
    return std::string("Strike Rate: ") + buffer;
}

std::string celebrationNameText(const std::string& name, int runs, int balls)
{
    return name + "*  " + std::to_string(runs) + " (" + std::to_string(balls) + ")";
}
