#pragma once
// The game's shared vocabulary: screen states, game modes, team ids and the
// small enumerations of the stored statuses. Plain (unscoped) int enums, since
// every caller passes and stores them as ints.

// Screen states of MainstateManager::switchState.
enum SceneStates {
    STATE_SPLASH_SCREEN = 0,
    STATE_NO_SCREEN_1 = 1,
    STATE_RESUME_MENU = 2,
    STATE_FIXTURES = 3,
    STATE_NO_SCREEN_4 = 4,
    STATE_PLAYER_SELECTION = 6,
    STATE_SQUAD_SUMMARY = 7,
    STATE_TOSS_SELECTION = 8,
    STATE_INGAME = 9,
    STATE_MATCH_SUMMARY = 10,
    STATE_TOURNAMENT_SELECTION = 11,
    STATE_NO_SCREEN_12 = 12,
    STATE_NO_SCREEN_13 = 13,
    STATE_TOURNAMENT_MENU = 14,
    STATE_NO_SCREEN_15 = 15,
    STATE_MENU_HELP = 16,
    STATE_ABOUT = 17,
    STATE_FACEBOOK_LEADERBOARD = 18,
    STATE_LATEST_EVENT = 19,
    STATE_T20_WORLDCUP_EVENT = 20,
    STATE_IPL_EVENT = 21,
    STATE_MANAGE_PLAYERS = 23,
    STATE_FRIENDS_SCOREBOARD = 24,
    STATE_NO_SCREEN_25 = 25,
    STATE_SHOP_MENU = 27,
    STATE_MAIN_MENU = 28,
    STATE_TEAM_SELECTION = 29,
    STATE_TUTORIAL = 31,
};

// Screen transitions passed with a state.
enum SceneTransition {
    TRANSITION_NONE = 0,
    TRANSITION_SLIDE_FROM_RIGHT = 1,
    TRANSITION_SLIDE_FROM_LEFT = 2,
};

enum GameModes {
    QUICK_PLAY = 0,
    TOURNAMENT_WC_T20 = 1,
    TOURNMENT_IPL = 2,
    TOURNAMENT_WORLDCUP = 3,
    TOURNAMENT_CHAMPIONSTROPHY = 4,
    TOURNAMENT_ASIACUP = 5,
    TOURNAMENT_T20WORLDCUP_2016 = 6,
    TOURNMENT_IPL2016 = 7,
    SERIES_INDIA_SOUTHAFRICA = 8,
    SERIES_WI_SRILANKA = 9,
    SERIES_PAKISTAN_ENGLAND = 10,
    SERIES_IRELAND_ZIMBABWE = 11,
    SERIES_AFGHANISTAN_ZIMBABWE = 12,
    SERIES_INDIA_AUSTRALIA = 13,
    MULTIPLAYER = 14,
    WORLD_TOUR = 15,
};

enum TournamentTeamIds {
    TEAM_AFGHANISTAN = 0,
    TEAM_AUSTRALIA = 1,
    TEAM_BANGLADESH = 2,
    TEAM_CANADA = 3,
    TEAM_ENGLAND = 4,
    TEAM_HONGKONG = 5,
    TEAM_INDIA = 6,
    TEAM_IRELAND = 7,
    TEAM_KENYA = 8,
    TEAM_NEPAL = 9,
    TEAM_NETHERLANDS = 10,
    TEAM_NEWZEALAND = 11,
    TEAM_PAKISTAN = 12,
    TEAM_SCOTLAND = 13,
    TEAM_SOUTHAFRICA = 14,
    TEAM_SRILANKA = 15,
    TEAM_UAE = 16,
    TEAM_WESTINDIES = 17,
    TEAM_ZIMBABWE = 18,
    TEAM_KOLKATA = 19,
    TEAM_MUMBAI = 20,
    TEAM_CHENNAI = 21,
    TEAM_DELHI = 22,
    TEAM_PUNJAB = 23,
    TEAM_RAJASTHAN = 24,
    TEAM_HYDERABAD = 25,
    TEAM_BANGALORE = 26,
    TEAM_PUNE = 27,
    TEAM_GUJARATH = 28,
    TEAM_OMAN = 29,
    TEAM_YOU = 30,
    TEAM_NONE_31 = 31,
    TEAM_QUALIFIER_A1 = 32,
    TEAM_QUALIFIER_B1 = 33,
    TEAM_TBD = 34,
};

// Batting status kept per player in PlayerStats.
enum BattingStatus {
    BATSMAN_OUT = 0,
    BATSMAN_BATTING = 1,
    BATSMAN_DID_NOT_BAT = 2,
};

// Outcome of the last rewarded video.
enum RewardAdStatus {
    REWARD_AD_SUCCESS = 1,
    REWARD_AD_FAILED = 2,
    REWARD_AD_NONE = 3,
};

// The five tournaments that can be unlocked with coins.
enum PurchaseItemId {
    ITEM_ASIA_CUP = 0,
    ITEM_T20_WORLDCUP_2016 = 1,
    ITEM_IPL_2016 = 2,
    ITEM_WORLDCUP = 3,
    ITEM_CHAMPIONS_TROPHY = 4,
};

enum ItemPurchaseStatus {
    ITEM_LOCKED = 0,
    ITEM_UNLOCKED_WITH_COINS = 1,
    ITEM_UNLOCKED = 2,
    ITEM_NOT_ENOUGH_COINS = 3,
};

// Bowling type of an own-squad player.
enum ManagePlayerBolwerType {
    BOWLER_TYPE_NONE = 0,
    BOWLER_TYPE_FAST = 1,
    BOWLER_TYPE_LEG_SPIN = 2,
    BOWLER_TYPE_OFF_SPIN = 3,
    BOWLER_TYPE_MEDIUM_FAST = 4,
};

// Whose profile picture an address belongs to.
enum FacebookProfilePictureType {
    PROFILE_PICTURE_USER = 0,
    PROFILE_PICTURE_OPPONENT = 1,
};

// Number of game modes (0..15) and of valid team table rows (0..30).
constexpr int kGameModeCount = 16;
constexpr int kTeamTableSize = 31;
