#pragma once
// The game's single state manager: screen switching, the current match, teams
// and squads, own squads, coins and stored options, and the relays to the
// app's Java side and the online peer. Every subsystem reads and sets the match
// settings through it. Engine thread only.
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "core/GameTypes.h"
#include "core/MatchSettings.h"
#include "core/OwnedTeams.h"
#include "core/PlatformSession.h"
#include "core/PlayerDataReader.h"
#include "core/PlayerStatistics.h"
#include "core/Records.h"
#include "core/Squads.h"
#include "core/Teams.h"
#include "core/Wallet.h"

class MultiplayerManager;
class FacebookScoreboard;

class MainstateManager
{
public:
    static MainstateManager* getInstance();

    // ---- screens ------------------------------------------------------------
    // Builds the state's screen in a new scene and shows it (transition 0 none,
    // 1 slide from the right, 2 from the left; extra is read by the shop only).
    void switchState(int state, int transition, int extra);
    int getCurrentGameState() const { return currentState; }
    bool getGameSceneState() const { return gameSceneState; }
    // The report name of a state as sent to the analytics call.
    std::string reportNameForState(int state) const;

    // ---- game mode and teams -----------------------------------------------------
    // Returns false (and changes nothing) for a mode outside 0..15.
    bool setGameMode(int mode);
    GameModes getGamemode() const { return gameMode; }
    std::string getCurrentMatchRmsName() const { return currentMatchRmsName; }
    static TeamName getTeamnameById(int id);
    void createTeams();
    std::vector<int> getAllTeams() const { return squads.teamList; }
    void fetchPlayerDetails(int userTeam, int opponentTeam);
    void loadOpponentTeamData(int team);
    void loadPlayerTeamData(int team);
    std::vector<PLayerDetails> getUserteamData() const { return squads.userSquad; }
    std::vector<PLayerDetails> getAiteamData() const { return squads.aiSquad; }
    std::vector<PLayerDetails> getSelectedPlayersData() const { return squads.selectedPlayersData; }

    // ---- current match ---------------------------------------------------------------
    void setSelectedPlayerTeam(int team);
    void setSelectedOpponentTeam(int team);
    int getSelectedPlayerTeam() const { return match.userTeamId; }
    int getSelectedOpponentTeam() const { return match.opponentTeamId; }
    void setUserSelectedOvers(int overs);
    int getUserSelectedOvers() const { return match.userSelectedOvers; }
    void setIsUserBatting(bool batting);
    bool getIsUserBatting() const { return match.isUserBatting; }
    int getCurrentInningsIndex() const { return match.currentInningsIndex; }
    void incrementInningIndex();
    void incrementFours();
    void incrementSixes();
    int getTotalFours() const { return match.totalFours; }
    int getTotalSixes() const { return match.totalSixes; }
    void setSelectedPlayers(const int* players);
    void getSelectedPlayers(int* players) const;
    void updateWithSelectedPlayers();
    int getUserTeamKeeperId() const { return match.userKeeperId; }
    int getAiTeamKeeperId() const { return match.aiKeeperId; }
    void setUserTeamKeeperId(int position);
    InningStats getInningStats(int innings) const;
    // Going to the background: copies the running innings' totals from the
    // pitch view and saves the match, but only while a match is being played
    // or was read for the current mode (see isMatchInProgress).
    void setInningStatistics();
    // True from the moment the current mode's match is played (the match
    // scene is entered) or read from its record, until another mode is chosen:
    // only then do the live record and figures belong to a real match.
    bool isMatchInProgress() const { return matchInProgress; }
    void resetMainstateManager();
    void checkRmsAvailable();
    void loadCurrentMatchRms();
    void saveCurrentMatchRms();
    void resetCurrentMatchRms();
    void saveCurrentMatchRmsAvailable() { currentMatchRms.isAvailable = true; }
    bool isMatchRmsAvailable() const { return currentMatchRms.isAvailable; }
    // Set once the finished match's result is booked; cleared by
    // resetMainstateManager (a new match).
    bool isMatchResultBooked() const { return match.resultBooked; }
    void setMatchResultBooked() { match.resultBooked = true; }
    int getAutoplayRuns(int innings) const;
    int getAutoplayWickets(int innings) const;
    void incrementAutoplayRuns(int runs);
    void incrementAutoplayWickets();

    // ---- own squads ----------------------------------------------------------------------
    void loadUserTeam(std::string name);
    void createUserTeam(std::string name);
    void saveUserOwnedTeam(std::string name);
    void updateUserOwnedTeam(std::string name, int slot, float battingDelta, float bowlingDelta);
    float getUserOwnedPlayerBatting(int slot) const;
    float getUserOwnedPlayerBowling(int slot) const;
    void loadUserOwnedMultiplayerPlayers();
    MultiplayerUserOwnedTeam loadUserOwnedTeamPlayers(std::string name);
    void loadUserOwnedWorldTourPlayers();
    void saveUserOwnedMultiplayerPlayers();
    void saveUserOwnedWorldTourPlayers();
    // Returns the slot the player went into, or -1 when all 30 are taken.
    int createNewMultiplayerPlayer(std::string name, float batting, float bowling,
                                   bool rightHandBat, bool rightArmBowl, int bowlerType, int teamId,
                                   int extraIndex);
    // Return false for a slot outside 0..29 (nothing changes).
    bool updateMultiplayerPlayer(int slot, std::string name, float batting, float bowling,
                                 bool rightHandBat, bool rightArmBowl, int bowlerType, int teamId,
                                 int extraIndex);
    bool updateUserOwnedWorldTourPlayers(int slot, std::string name, float batting, float bowling,
                                         bool rightHandBat, bool rightArmBowl, int bowlerType,
                                         int teamId, int extraIndex);
    bool updateUserOwnedPlayer(MultiplayerUserOwnedTeam& squad, std::string recordName, int slot,
                               std::string name, float batting, float bowling, bool rightHandBat,
                               bool rightArmBowl, int bowlerType, int teamId, int extraIndex);
    void saveSelectedIds(const int* ids);
    MultiplayerUserOwnedTeam getUserOwnedMultiplayerData() const { return owned.multiplayerTeam; }
    MultiplayerUserOwnedTeam getUserOwnedWorldTourData() const { return owned.worldTourTeam; }
    void setMultiplayerTeamData();
    void setUserOwnedWorldTourData();
    void setUserOwnedTeamData(MultiplayerUserOwnedTeam squad);
    // The default own squad of a fresh install.
    static MultiplayerUserOwnedTeam defaultOwnedTeam();

    // ---- coins, items, options -------------------------------------------------------
    // A negative amount is ignored; the sum stops at the largest int.
    void incrementCoins(int amount);
    // Refuses (returns false, changes nothing) a negative amount or one larger
    // than the balance.
    bool decrementCoins(int amount);
    // A purchase with coins in one save of the user stats: `grant` sets what is
    // bought, the price is taken and the record is written once, so a stop can
    // never keep the one without the other. Refused (false, nothing changes)
    // when the balance does not cover the price.
    bool buyWithCoins(int price, const std::function<void(UserStats&)>& grant);
    int getUserEarnedCoins() const { return wallet.coinBalance; }
    bool saveUserStats();
    void setMultiplayerMatchCost(int cost) { wallet.multiplayerMatchCost = cost; }
    int getMultiplayerMatchCost() const { return wallet.multiplayerMatchCost; }
    void onPurchaseItem(int itemId, int status);
    bool isItemPurchased(int itemId) const;
    void onPowerShotUnlocked();
    void onNoBallLimitPurchasedWithCoins();
    void onRewardSuccess(bool rewarded);
    void setRewardStatus(int status) { wallet.rewardStatus = static_cast<RewardAdStatus>(status); }
    int getIsRewardStatus() const { return wallet.rewardStatus; }
    void setCurrentBonusCoins(int coins) { wallet.currentBonusCoins = coins; }
    int getCurrentBonusCoins() const { return wallet.currentBonusCoins; }
    void setIsAppRateShownCompleted(bool shown) { wallet.isAppRateShownCompleted = shown; }
    bool getIsAppRateShownCompleted() const { return wallet.isAppRateShownCompleted; }
    static std::string convertIntToString(int value);
    static std::string convertFloatToString(float value);

    // ---- Java side relays ----------------------------------------------------------------
    void showBannerAds(int position);
    void hideBannerAds();
    void showInterstitialAds(int unused);
    void onShowRewardedVideoAd();
    void shareMyGame();
    void shareScreenOnFb(std::string picturePath);
    void likeSkyvaleOnFacebook();
    void openInvites();
    void openFbInvites();
    void rateUsOnStore();
    void sendScreenId(std::string name);
    void sendEventReport(std::string category, std::string action);
    void onUnlockAchievement(std::string id);
    void onIncrementAchievement(std::string id, int steps);
    void onShowAllAchievements();
    void registerGoogleSignIn();
    void registerGoogleSignOut();
    void onGoogleSignInSuccess(bool signedIn);
    bool getIsSignInGoogle() const { return session.isSignInGoogle; }
    void openFacebookLogin();
    void onFacebookSignInSucess(bool signedIn) { session.isSignInFacebook = signedIn; }
    bool getIsSignInFacebook() const { return session.isSignInFacebook; }
    void setFacebookUserName(std::string name) { session.facebookUserName = name; }
    std::string getFacebookUserName() const { return session.facebookUserName; }
    void setOpponentFacebookUserName(std::string name) { session.opponentFacebookUserName = name; }
    std::string getOpponentFacebookUserName() const { return session.opponentFacebookUserName; }
    void submitFacebookScore(int score);
    void showFacebookScores();
    void onRecievedFBFriendScore(std::string name, std::string id, std::string picture, int score);
    void sendFacebookData(const char* json);
    void setUserProfilePicID(std::string id) { session.userProfilePicId = id; }
    std::string getUserProfilePicId() const { return session.userProfilePicId; }
    void requestProfilePicture(int ownerType, std::string userId);
    void onRecievedProfilePicUrl(int ownerType, std::string url);
    std::string getUserProfilePicUrl() const { return session.userProfilePicUrl; }
    std::string getOpponentProfilePicUrl() const { return session.opponentProfilePicUrl; }
    void setOpponentProfilePicUrl(std::string url) { session.opponentProfilePicUrl = url; }

    // ---- peer link -------------------------------------------------------------------------
    void registerMultiplayer();
    void quitMultiplayer();
    void sendMessage(std::string text);
    void sendMessage(int messageId, std::string payload);
    void onMessageRecieved(int messageId, std::string payload);
    void onMultiplayerConnected();
    void opponentDisconnected();
    void setIsServer(bool server) { session.isServer = server; }
    bool getIsServer() const { return session.isServer; }
    int getOnlineMatchNumber() const { return session.onlineMatchNumber; }
    // A rematch on this link: the messages sent from now on carry its number.
    void startNextOnlineMatch() { ++session.onlineMatchNumber; }
    void clearMultiplayerTeamData();
    void onRecievedPlayerData(int index, std::string name, float batting, float bowling,
                              std::string battingHand, std::string bowlingHand,
                              std::string bowlType);
    // Empty on purpose: the game says everything in its own panels, never in a toast.
    void showToastMessage(std::string) {}
    void setMultiplayerListener(MultiplayerManager* listener)
    {
        session.multiplayerListener = listener;
    }
    MultiplayerManager* getMultiplayerListener() const { return session.multiplayerListener; }
    // The match root calls this from its destructor: the pointer is dropped
    // only when it still names that root.
    void clearMultiplayerListener(MultiplayerManager* listener);

    // ---- internet check and the rest ---------------------------------------------------------
    void checkForInternetConnection();
    void setInternetConnectionAvailable(bool available)
    {
        session.isInternetConnectionAvailable = available;
    }
    bool getInternetConnectionAvailable() const { return session.isInternetConnectionAvailable; }
    // Seconds since 1 January 00:00:00 of this year, local time (for log lines;
    // durations are measured with monotonicSeconds()).
    double logCurrentTime();
    // The seconds from 1 January 00:00:00 local time of `now`'s year to `now`.
    static double secondsSinceYearStart(std::time_t now);
    // A monotonic time stamp in seconds, for timing (loading and the like).
    static double monotonicSeconds();
    // Empty on purpose: the desktop has no device memory report to log.
    void onLogMemoryUsage() {}
    static KitColor getMultiplayerUserJerseyColor() { return {160, 0, 240}; }
    static KitColor getMultiplayerUserStripeColor() { return {100, 240, 60}; }
    static KitColor getMultiplayerOpponentJerseyColor() { return {144, 175, 90}; }
    static KitColor getMultiplayerOpponentStripeColor() { return {0, 224, 115}; }

    // ---- records that other parts read and write directly --------------------------------------
    PlayerStatistics* playerStatistics = nullptr;
    SingleMatchRms currentMatchRms;
    UserStats userStats;
    Tutorial gameTutorialRms;
    FacebookScoreboard* facebookScoreboard = nullptr;

    // Tests only: forget the instance so the next getInstance() builds a fresh
    // one from the writable folder's files.
    static void resetInstanceForTests();

private:
    MainstateManager();
    ~MainstateManager();
    MainstateManager(const MainstateManager&) = delete;
    MainstateManager& operator=(const MainstateManager&) = delete;

    void loadProfileRecords();
    void findOpponentKeeper();
    void applyOwnTeamRatings();
    void padSquad(std::vector<PLayerDetails>& squad, const std::string& team);
    void readSquad(int team, std::vector<PLayerDetails>& squad);
    bool loadOwnedTeamFile(const std::string& name, MultiplayerUserOwnedTeam& squad);
    MultiplayerManager* resolveListener();

    static MainstateManager* instance;

    // screen
    int currentState = 0;
    bool gameSceneState = false;

    // teams and mode
    GameModes gameMode = QUICK_PLAY;
    bool matchInProgress = false;
    std::string currentMatchRmsName;

    // The state, kept in small parts by what it is about.
    MatchSettings match;
    Squads squads;
    OwnedTeams owned;
    Wallet wallet;
    PlatformSession session;
};
