#pragma once
// The states of the overlay's match flow, which the online pings are chosen
// by as well.
enum CanvasStates {
    CANVAS_IDLE = 0,
    CANVAS_BATSMAN_CELEBRATION = 1,
    CANVAS_EVENT_CARD = 2,
    CANVAS_END_OF_OVER = 3,
    CANVAS_WAITING_FOR_PLAYER = 4,
    CANVAS_SHOW_WAITING_NOTIFICATION = 5,
    CANVAS_INNINGS_BREAK = 6,
    CANVAS_TOSS_SYNC = 7,
    CANVAS_WAITING_FOR_DELIVERY = 8,
    CANVAS_WAITING_FOR_SHOT = 9,
    CANVAS_WAITING_FOR_OUTCOME = 10,
    CANVAS_REMATCH = 11,
};
