#pragma once
// The ids of the online messages. Every floor that sends a message names its id
// from here; the online folder reads and writes the messages themselves.

// The message ids (`MultiplayerMessageType`).
enum MultiplayerMessageType {
    MESSAGE_TOSS = 0,
    MESSAGE_NEW_BATSMAN = 1,
    MESSAGE_NEW_BOWLER = 2,
    MESSAGE_DELIVERY = 3,
    MESSAGE_SHOT = 4,
    MESSAGE_BATSMAN_STEP = 5,
    MESSAGE_PLAYER_DATA = 6,
    MESSAGE_RUN = 7,
    MESSAGE_BALL_OUTCOME = 8,
    MESSAGE_PROFILE = 9,
    MESSAGE_REMATCH = 10,
    MESSAGE_BOTH_BATSMEN = 11,
    MESSAGE_TOSS_PING = 12,
    MESSAGE_PLAYERS_PING = 13,
    MESSAGE_DELIVERY_PING = 14,
    MESSAGE_SHOT_PING = 15,
    MESSAGE_PLAYER_DATA_PING = 16,
    MESSAGE_OUTCOME_PING = 17,
    MESSAGE_REMATCH_PING = 18,
};
