#pragma once
// The match's shared vocabulary: the ball cycle's states, which in-match panel
// the back key acts on, and the dismissal codes stored per player.

// The per-ball state machine of the pitch view. The values are compared by the
// overlay, the touch handlers and the figures, so they never change.
enum GameplayStates {
    GAMEPLAY_NOT_STARTED = 0,
    GAMEPLAY_NEW_BALL = 1,
    GAMEPLAY_AIM = 2,
    GAMEPLAY_RUN_UP = 3,
    GAMEPLAY_RELEASE = 4,
    GAMEPLAY_DELIVERY = 5,
    GAMEPLAY_STRUCK_BALL = 6,
    GAMEPLAY_CONTROLS = 7,
    GAMEPLAY_AUTOPLAY = 8,
};

// Which face the ground shows (the batsman turns it to the field view when his
// shot is played).
enum GroundViews {
    BOWLING_VIEW = 0,  // the pitch seen from behind the bowler
    FIELD_VIEW = 1,    // the whole ground from above
};

// Which in-match panel is open (what the back key closes).
enum IngamePauseState {
    PAUSE_NONE = 0,
    PAUSE_MENU = 1,
    PAUSE_CONFIRMATION = 2,
    PAUSE_SCORECARD = 3,
    PAUSE_AUTOPLAY_MENU = 4,
    PAUSE_AUTOPLAY_CONFIRMATION = 5,
    PAUSE_AUTOPLAY_RUNNING = 6,
    PAUSE_OPTIONS = 7,
    PAUSE_HELP = 8,
    PAUSE_PICKER = 9,
};

// Dismissal codes; stored in the players' statistics records.
enum OutType {
    OUT_NONE = 0,
    OUT_BOWLED = 6,
    OUT_CAUGHT = 7,
    OUT_RUN_OUT = 9,
    OUT_LBW = 21,
};

// The fixed step of every match clock, meter and flight, in seconds.
constexpr float kMatchStep = 0.016f;
