#pragma once
// The start hook: run once when the game library is loaded (by the device's
// library-load entry, or by the desktop host before it starts the frame loop).
// It creates the application object.
void cricketStartHook();
