// Incoming Java callbacks. Each copies its arguments and hands the call to the
// engine's thread, where the state manager (constructed on first use) acts on
// it; the queue keeps the calls in the order they arrived.
#include "core/JavaBridge.h"

#include "core/MainstateManager.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace javabridge {
namespace {
template <class F>
void onEngine(F&& fn)
{
    engine::runOnEngineThread(std::function<void()>(std::forward<F>(fn)));
}

MainstateManager* manager()
{
    return MainstateManager::getInstance();
}
}  // namespace

void onSocialData(const std::string& json)
{
    onEngine([json] { manager()->sendFacebookData(json.c_str()); });
}

void onMultiplayerData(int id, const std::string& payload)
{
    onEngine([id, payload] { manager()->onMessageRecieved(id, payload); });
}

void onServerRole(bool server)
{
    onEngine([server] { manager()->setIsServer(server); });
}

// Empty on purpose: the message itself arrives through onMultiplayerData; this notice adds nothing.
void onIncomingMsg() {}

void onMultiplayerConnected()
{
    onEngine([] { manager()->onMultiplayerConnected(); });
}

void onProfilePicUrl(int ownerType, const std::string& url)
{
    onEngine([ownerType, url] { manager()->onRecievedProfilePicUrl(ownerType, url); });
}

void setUserProfilePicId(const std::string& id)
{
    onEngine([id] { manager()->setUserProfilePicID(id); });
}

void onSignIn(bool signedIn)
{
    onEngine([signedIn] { manager()->onGoogleSignInSuccess(signedIn); });
}

void internetStatus(bool available)
{
    onEngine([available] { manager()->setInternetConnectionAvailable(available); });
}

void setFacebookUserName(const std::string& name)
{
    onEngine([name] { manager()->setFacebookUserName(name); });
}

void onFacebookSignIn(bool signedIn)
{
    onEngine([signedIn] { manager()->onFacebookSignInSucess(signedIn); });
}

void onLeaderboardScore(const std::string& name, const std::string& id, const std::string& picture,
                        int score)
{
    onEngine([name, id, picture, score] {
        manager()->onRecievedFBFriendScore(name, id, picture, score);
    });
}

void opponentLeft()
{
    onEngine([] { manager()->opponentDisconnected(); });
}

void rewardSuccess(bool rewarded)
{
    onEngine([rewarded] { manager()->onRewardSuccess(rewarded); });
}
}  // namespace javabridge
