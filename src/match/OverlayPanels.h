#pragma once
// The panels the match overlay holds as its children, each reached through
// the overlay's panels(). The engine's node tree owns them; a pointer is null
// when its panel was not made (the toss and the online overlay exist only in
// online play, the tutorial only while one runs).
class AutoPlaySelection;
class BatsmanSelectionState;
class BatsmanTiming;
class BattingControls;
class BowlerSelectionState;
class BowlingControls;
class ConfirmationMenu;
class EndOfTheOver;
class FieldSetting;
class GameTutorial;
class HelpScreen;
class OnlineOverlay;
class PauseGameSelection;
class PitchRunner;
class ScoreBar;
class ScoreCard;
class TossSelectionState;

struct OverlayPanels
{
    // Made by the match's own parts (MatchFlowHost::createPanels).
    ScoreBar* scoreBar = nullptr;
    BowlingControls* bowlingControls = nullptr;
    BattingControls* battingControls = nullptr;
    BatsmanTiming* batsmanTiming = nullptr;
    FieldSetting* fieldSetting = nullptr;
    BowlerSelectionState* bowlerSelection = nullptr;
    BatsmanSelectionState* batsmanSelection = nullptr;
    PitchRunner* pitchRunner = nullptr;
    ScoreCard* scoreCard = nullptr;
    EndOfTheOver* endOfTheOver = nullptr;
    // Made by the overlay.
    PauseGameSelection* pauseGameSelection = nullptr;
    HelpScreen* helpScreen = nullptr;
    AutoPlaySelection* autoPlaySelection = nullptr;
    ConfirmationMenu* confirmationMenu = nullptr;
    GameTutorial* gameTutorial = nullptr;
    TossSelectionState* tossSelection = nullptr;
    OnlineOverlay* multiplayerCanvasLayer = nullptr;
};
