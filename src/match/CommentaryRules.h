#pragma once
// Which spoken comment a ball gets. Each choice takes the batsman's shot id
// and, where the comment is picked at random, one draw of the C library's
// generator (any non-negative integer; the rule takes it modulo the choices).
#include <string>

enum CommentaryId {
    COMMENTARY_NONE = 0,
    COMMENTARY_CATCH_TAKEN = 10,
    COMMENTARY_WIDE = 20,
};

// The clip of a comment id, empty for 0 or an unknown id.
const char* commentaryFile(int commentaryId);

int bowledCommentary(int draw);
int catchCommentary(float height);
int fieldingCommentary();
// `points`: the struck ball's path points.
int fourCommentary(int shot, int points, int draw);
int sixCommentary(int shot, int draw);

// The milestone picture of a celebration: 0 the half-century (an odd number
// of fifties: 50-99, 150-199 ...), 1 the century, -1 for negative runs.
int celebrationPicture(int runs);
// "Strike Rate: 0.0" before the first ball faced, else the runs per hundred
// balls with two decimals (100 off 60 reads "Strike Rate: 166.67").
std::string strikeRateText(int runs, int balls);
// The first celebration line: name, "*  ", runs, " (", balls, ")".
std::string celebrationNameText(const std::string& name, int runs, int balls);
