// What the app's Java side hands the game: a run of its callbacks with their
// texts and numbers (online messages from the peer, the social network's data
// and names, profile-picture links, leaderboard rows, sign-in and connection
// news), each handed to the engine thread and acted on there.
#include <string>

#include "FuzzSupport.h"
#include "FuzzTarget.h"
#include "core/JavaBridge.h"
#include "core/MainstateManager.h"
#include "engine/Director.h"
#include "engine/Scheduler.h"

CRICKET_FUZZ_TARGET(java_bridge)
{
    fuzz::beginInput();
    fuzz::Bytes in(data, size);
    MainstateManager* state = MainstateManager::getInstance();
    // Online play, where the peer's messages matter.
    state->setGameMode(in.pick(0, 15));
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (int call = 0; call < 64 && !in.empty(); ++call)
    {
        switch (in.u8() % 14)
        {
            case 0: {
                int id = in.i32();
                javabridge::onMultiplayerData(id, in.text(1024));
                break;
            }
            case 1:
                javabridge::onSocialData(in.text(1024));
                break;
            case 2:
                javabridge::onServerRole(in.flag());
                break;
            case 3:
                javabridge::onMultiplayerConnected();
                break;
            case 4: {
                int owner = in.i32();
                javabridge::onProfilePicUrl(owner, in.text());
                break;
            }
            case 5:
                javabridge::setUserProfilePicId(in.text());
                break;
            case 6:
                javabridge::onSignIn(in.flag());
                break;
            case 7:
                javabridge::internetStatus(in.flag());
                break;
            case 8:
                javabridge::setFacebookUserName(in.text());
                break;
            case 9:
                javabridge::onFacebookSignIn(in.flag());
                break;
            case 10: {
                std::string name = in.text(), id = in.text(), picture = in.text();
                javabridge::onLeaderboardScore(name, id, picture, in.i32());
                break;
            }
            case 11:
                javabridge::opponentLeft();
                break;
            case 12:
                javabridge::rewardSuccess(in.flag());
                break;
            default:
                javabridge::onIncomingMsg();
                break;
        }
        if (in.flag())
            scheduler->drainEngineThreadQueue();
    }
    scheduler->drainEngineThreadQueue();
    return 0;
}
