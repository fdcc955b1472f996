#pragma once
// Online play as the match asks for it (match/OnlineSeam.h): installed once at
// start-up, before a match scene is made.
void installOnlinePlay();
