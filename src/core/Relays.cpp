// The state manager's relays to the Java side and the peer link.
#include <rapidjson/document.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "core/FacebookScoreboard.h"
#include "core/JavaBridge.h"
#include "core/MainstateManager.h"
#include "core/MatchLink.h"
#include "core/MultiplayerManager.h"
#include "core/OnlineMatchNumber.h"
#include "engine/Log.h"

// ---- adverts and sharing -------------------------------------------------------

void MainstateManager::showBannerAds(int position)
{
    engine::log("showBannerAd");
    showBannerAd(position);
}

void MainstateManager::hideBannerAds()
{
    engine::log("hideBannerAd");
    hideBannerAd();
}

void MainstateManager::showInterstitialAds(int unused)
{
    engine::log("showInterstitialAd");
    // The argument is forwarded to showInterstitial in spite of its name.
    showInterstitial(unused);
}

void MainstateManager::onShowRewardedVideoAd()
{
    // The flag is raised before the advert is requested, so code that runs during the request
    // already finds it set.
    wallet.rewardedVideoRequested = true;
    showRewardedVideoAd();
}

void MainstateManager::shareMyGame()
{
    engine::log("shareMyGame");
    shareMe();
}

void MainstateManager::shareScreenOnFb(std::string picturePath)
{
    shareMeOnFb(picturePath);
}

void MainstateManager::likeSkyvaleOnFacebook()
{
    engine::log("likeSkyvaleOnFacebook");
    likeOnFacebook();
}

void MainstateManager::openInvites()
{
    openFireBaseInvites();
}

void MainstateManager::openFbInvites()
{
    showFbAppInvite();
}

void MainstateManager::rateUsOnStore()
{
    engine::log("rate us on store");
    rateUsOnPlayStore();
}

// ---- analytics and achievements ---------------------------------------------------

void MainstateManager::sendScreenId(std::string name)
{
    sendCurrentScreenReport(name);
}

void MainstateManager::sendEventReport(std::string, std::string)
{
    engine::log("sendEventReport");
}

void MainstateManager::onUnlockAchievement(std::string id)
{
    unlockAchievement(id);
}

void MainstateManager::onIncrementAchievement(std::string id, int steps)
{
    incrementAchievement(id, steps);
}

void MainstateManager::onShowAllAchievements()
{
    showAllAchievements();
}

// ---- sign-in and the social network ---------------------------------------------------

void MainstateManager::registerGoogleSignIn()
{
    signIntoGameplayServices();
}

void MainstateManager::registerGoogleSignOut()
{
    signOutFromGameplayServices();
}

void MainstateManager::onGoogleSignInSuccess(bool signedIn)
{
    engine::log("onGoogleSignInSuccess = %d", signedIn ? 1 : 0);
    // Stored in every game state and before the hook below runs, so ownSideLeft already sees the
    // sign-in as lost. The hook may be unset and is tested before the call.
    session.isSignInGoogle = signedIn;
    // Only a lost sign-in ends a running online match, as the own side leaving;
    // a report of true (a refreshed token) leaves the match alone.
    if (!signedIn && currentState == STATE_INGAME && gameMode == MULTIPLAYER &&
        matchlink::hooks().ownSideLeft)
        matchlink::hooks().ownSideLeft();
}

void MainstateManager::openFacebookLogin()
{
    engine::log("MainstateManager :: openFacebookLogin=>");
    loginFacebook();
}

void MainstateManager::submitFacebookScore(int score)
{
    engine::log("MainstateManager :: submitFacebookScore=>%d", score);
    submitScoreInFacebook(score);
}

void MainstateManager::showFacebookScores()
{
    engine::log("MainstateManager :: showFacebookScores=>");
    loadFacebookScores();
}

void MainstateManager::onRecievedFBFriendScore(std::string name, std::string id,
                                               std::string picture, int score)
{
    engine::log("Face book friend name = %s", name.c_str());
    // A score is handed on only while the scoreboard state is current and the scoreboard object
    // exists. At other times it is logged and dropped, not kept for later.
    if (currentState == STATE_FRIENDS_SCOREBOARD && facebookScoreboard)
        facebookScoreboard->onRecievedFbFriendScore(name, id, picture, score);
}

void MainstateManager::sendFacebookData(const char* json)
{
    // A null pointer becomes empty text, which RapidJSON reports as a parse error, so null ends in
    // the error branch below.
    const char* text = json ? json : "";
    engine::log("MainstateManager => %s", text);
    rapidjson::Document doc;
    doc.Parse(text);
    if (doc.HasParseError())
    {
        engine::log("ERROR => Parsing Json");
        return;
    }
    engine::log("Parsing Success...");
    // The order of the tests matters: HasMember needs an object, and the lookup of "data" needs
    // the member to exist. Each test guards the next one, so a top-level array or a missing member
    // ends in the log line.
    if (!doc.IsObject() || !doc.HasMember("data") || !doc["data"].IsArray())
        engine::log("Not an ArraY");
}

// ---- profile pictures ----------------------------------------------------------------------

void MainstateManager::requestProfilePicture(int ownerType, std::string userId)
{
    getFacebookProfilePicUrl(ownerType, userId);
}

void MainstateManager::onRecievedProfilePicUrl(int ownerType, std::string url)
{
    engine::log("profile pic url => type = %d, url = %s", ownerType, url.c_str());
    // A type other than these two changes neither stored address.
    if (ownerType == PROFILE_PICTURE_USER)
        session.userProfilePicUrl = url;
    else if (ownerType == PROFILE_PICTURE_OPPONENT)
        session.opponentProfilePicUrl = url;
}

// ---- peer link
// ------------------------------------------------------------------------------------

void MainstateManager::registerMultiplayer()
{
    startMultiplayer();
}

void MainstateManager::quitMultiplayer()
{
    quitMultiplayerAndroid();
}

void MainstateManager::sendMessage(std::string text)
{
    if (gameMode != MULTIPLAYER)
        return;
    // Text of the form id, colon, payload gets the match number worked into its payload; other
    // text is sent as it stands. Only the first colon counts, so the payload may contain more.
    const std::size_t colon = text.find(':');
    // The id must be one or two digits with nothing else before the colon. "7:abc" qualifies with
    // id 7 and payload "abc"; "123:abc" fails on length, ":abc" has no id, and "a7:x" fails
    // because its first non-digit is at 0 and not at the colon.
    if (colon != std::string::npos && colon > 0 && colon < 3 &&
        text.find_first_not_of("0123456789") == colon)
        text = text.substr(0, colon + 1) + online::withMatchNumber(std::atoi(text.c_str()),
                                                                   text.substr(colon + 1),
                                                                   session.onlineMatchNumber);
    // This overload is silent, while the one taking an id logs its text.
    sendMultiplayerMessage(text);
}

void MainstateManager::sendMessage(int messageId, std::string payload)
{
    // Offline nothing leaves the device and the text logged stays as it was.
    if (gameMode == MULTIPLAYER)
        payload = online::withMatchNumber(messageId, payload, session.onlineMatchNumber);
    // Builds the same id, colon, payload form that the text overload recognises.
    std::string text = convertIntToString(messageId) + ":" + payload;
    engine::log("MaintateManager :: sending msg =%s", text.c_str());
    // Calls the link directly and not the text overload, which would run withMatchNumber on the
    // payload a second time.
    if (gameMode == MULTIPLAYER)
        sendMultiplayerMessage(text);
}

MultiplayerManager* MainstateManager::resolveListener()
{
    // Events reach the match only while its pitch view exists.
    if (!matchlink::pitchViewExists())
        return nullptr;
    // The listener is looked up once and then kept in the session. If the hook is unset or returns
    // null, nothing is kept and the next event asks again, so a match that starts later is still
    // found.
    if (!session.multiplayerListener && matchlink::hooks().runningMatchListener)
        session.multiplayerListener = matchlink::hooks().runningMatchListener();
    return session.multiplayerListener;
}

void MainstateManager::clearMultiplayerListener(MultiplayerManager* listener)
{
    // The comparison protects a newer listener: a late call from an old one must not remove its
    // successor. The session holds a plain pointer, so a listener has to be withdrawn here before
    // it is destroyed.
    if (session.multiplayerListener == listener)
        session.multiplayerListener = nullptr;
}

void MainstateManager::onMessageRecieved(int messageId, std::string payload)
{
    // A message without a listener is logged and lost; it is not queued for a match that starts
    // afterwards.
    if (MultiplayerManager* l = resolveListener())
        l->onMessageRecieved(messageId, payload);
    else
        engine::log("multiplayer message %d dropped: no match scene runs", messageId);
}

void MainstateManager::onMultiplayerConnected()
{
    // The peer link runs through the account and the social network, so a
    // connection means both are signed in.
    session.isSignInGoogle = true;
    session.isSignInFacebook = true;
    // Reset before the listener is told, so messages it sends from within that call already go out
    // with match number 1. The reset and both sign-in flags apply even when no listener is found.
    session.onlineMatchNumber = 1;
    if (MultiplayerManager* l = resolveListener())
        l->onMultiplayerConnected();
    else
        engine::log("multiplayer connection dropped: no match scene runs");
}

void MainstateManager::opponentDisconnected()
{
    // Outside a running online match a lost link is ignored without a log line.
    if (currentState != STATE_INGAME || gameMode != MULTIPLAYER)
        return;
    if (MultiplayerManager* l = resolveListener())
        l->onMultiplayerDisConnected();
}

void MainstateManager::clearMultiplayerTeamData()
{
    // Clearing first keeps the squad at exactly eleven rows, "Player 0" to "Player 10", however
    // often this runs. onRecievedPlayerData overwrites rows and never adds any, so the squad has
    // to be filled before the peer's rows arrive.
    squads.aiSquad.clear();
    for (int i = 0; i <= 10; ++i)
    {
        PLayerDetails p;
        p.name = "Player " + convertIntToString(i);
        p.battingAvg = 30;
        p.bowlingAvg = 30;
        p.battingHand = "R";
        p.bowlingHand = "R";
        p.playerRole = "BA";
        p.bowlType = "M";
        squads.aiSquad.push_back(p);
    }
}

void MainstateManager::onRecievedPlayerData(int index, std::string name, float batting,
                                            float bowling, std::string battingHand,
                                            std::string bowlingHand, std::string bowlType)
{
    // The current size is the limit: with eleven rows index 11 is dropped, and with an empty squad
    // every row is. The cast avoids comparing a signed index with an unsigned size.
    if (index < 0 || index >= static_cast<int>(squads.aiSquad.size()))
    {
        engine::log("opponent player %d ignored: outside the squad", index);
        return;
    }
    // The row comes from the peer: numbers that are not finite or lie outside
    // the rating scale, and hands other than "R" or "L", are put right here.
    auto rating = [](float v) {
        // 140 becomes 100, -5 becomes 0 and NaN becomes 30. The finite test is needed because fmax
        // and fmin pass over a NaN, which would turn it into 0 instead of the default 30.
        return std::isfinite(v) ? std::fmin(100.0f, std::fmax(0.0f, v)) : 30.0f;
    };
    auto hand = [](const std::string& h) { return (h == "R" || h == "L") ? h : std::string("R"); };
    PLayerDetails& p = squads.aiSquad[index];
    // The same 29-byte limit as for a name in an own squad slot, cut without splitting a
    // character.
    p.name = records::cutUtf8(name, 29);
    p.battingHand = hand(battingHand);
    p.battingAvg = rating(batting);
    p.bowlingAvg = rating(bowling);
    p.bowlingHand = hand(bowlingHand);
    // Only the length is judged: up to three bytes are kept as received, and anything longer
    // becomes "M".
    p.bowlType = bowlType.size() <= 3 ? bowlType : std::string("M");
    // The row carries no role, so the placeholder's "BA" is set again.
    p.playerRole = "BA";
}

// ---- internet check and clocks ----------------------------------------------------------------

void MainstateManager::checkForInternetConnection()
{
    checkInternetConnection();
}

double MainstateManager::logCurrentTime()
{
    double t = secondsSinceYearStart(std::time(nullptr));
    engine::log("time = %f", t);
    return t;
}

double MainstateManager::secondsSinceYearStart(std::time_t now)
{
    // localtime_r fills a structure owned by the caller, whereas localtime uses shared storage
    // that another thread could overwrite.
    std::tm local{};
    localtime_r(&now, &local);
    std::tm start = local;
    // Months count from 0 and days from 1, so these values mean 1 January; tm_year is kept from
    // the copy. At ten seconds past midnight on 2 January the result is 86410.
    start.tm_mon = 0;
    start.tm_mday = 1;
    start.tm_hour = 0;
    start.tm_min = 0;
    start.tm_sec = 0;
    // Let the library decide whether 1 January falls in daylight-saving time.
    start.tm_isdst = -1;
    // Counts elapsed seconds, not clock readings: where summer time is one hour ahead, midnight on
    // 1 July of a common year gives 181 * 86400 - 3600 = 15634800. The value drops back to 0 at
    // local new year, so two results can be subtracted only within one year.
    return std::difftime(now, std::mktime(&start));
}

double MainstateManager::monotonicSeconds()
{
    using namespace std::chrono;
    // The steady clock never runs backwards and ignores changes to the device's date. Its starting
    // point is arbitrary, so only the difference between two readings has a meaning.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
