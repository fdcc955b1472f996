#pragma once
// Where the computer pitches a new ball: a box on the pitch in front of the
// batsman, drawn with the C library's lrand48 on whole points.
#include "engine/Types.h"

struct PitchPointRange
{
    int xMin = 0;
    int xMax = 0;
    int yMin = 0;
    int yMax = 0;
};

// The box for the batsman's hand, the marker's size and the marker's upper y limit.
PitchPointRange aiPitchPointRange(engine::Size window, bool rightHander, engine::Size marker,
                                  float markerYMax);
// x then y, each min + lrand48() % (max - min); an empty range gives its lower bound.
engine::Vec2 drawAiPitchPoint(const PitchPointRange& range);
