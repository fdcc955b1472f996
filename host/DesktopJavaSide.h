#pragma once
// The desktop stand-in for the app's Java side.
//
// Registered as the handler of every engine::JavaCall, it logs each call as one line
// ("java: <class>.<method> <args>") and answers the few calls the game waits on:
// the internet check, sign-in, rewarded videos and the online link. Adverts, sharing,
// achievements, analytics and the social network end with the log line. Answers go
// back through the same incoming functions the device's Java callbacks reach, so the
// game cannot tell the two apart.
#include <functional>
#include <string>

#include "engine/JavaCall.h"

namespace host {
class PeerLink;

class DesktopJavaSide
{
public:
    // How the stand-in answers (the host's flags set them).
    struct Settings
    {
        bool internet = true;       // the internet check says available
        bool signInGranted = true;  // sign-in to the account service succeeds
        bool rewardGranted = true;  // a rewarded video counts as watched
    };

    // The player's social account: the own picture id and name, and the base
    // address picture addresses are made from (empty: no pictures).
    struct Profile
    {
        std::string id;
        std::string userName;
        std::string urlBase;
    };

    // The incoming side: what the Java callbacks would call (the game's bridge).
    struct Incoming
    {
        std::function<void(bool available)> internetStatus;
        std::function<void(bool signedIn)> signIn;
        std::function<void(bool rewarded)> rewardSuccess;
        std::function<void(bool server)> serverRole;
        std::function<void()> multiplayerConnected;
        std::function<void(int id, const std::string& payload)> multiplayerData;
        std::function<void()> opponentLeft;
        std::function<void(const std::string& id)> profilePicId;
        std::function<void(const std::string& name)> userName;
        std::function<void(int owner, const std::string& url)> profilePicUrl;
    };

    // The game's own incoming bridge functions (javabridge::...), as the device's
    // Java callbacks reach them.
    static Incoming bridgeIncoming();

    // `link` may be null (no --listen/--join): online play then finds no opponent.
    DesktopJavaSide(Settings settings, Incoming incoming, PeerLink* link);
    ~DesktopJavaSide();
    DesktopJavaSide(const DesktopJavaSide&) = delete;
    DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

    void setProfile(Profile profile) { profile_ = std::move(profile); }

    // Registers with engine::JavaCall::setHandler (and clears it again in the destructor).
    void install();
    void uninstall();

    // One call from the game.
    engine::JavaResult handle(const engine::JavaCallInfo& call);
    // Tells the game whether the network is there (the --no-internet setting),
    // as a device's activity does when its network listener first reports.
    void reportNetworkStatus();
    // Tells the game the player's social id, name and own picture address, as
    // the social integration does after sign-in (only what was configured).
    void reportProfile();
    // Polls the peer link (once a frame).
    void poll();

    // "java: com/quenza/farrowline/MainActivity.sendScreenReport \"MainMenu\""
    static std::string logLine(const engine::JavaCallInfo& call);

    // The picture address of `id`: the base followed by the id with every byte
    // outside A-Z a-z 0-9 - _ ~ percent-encoded (dots too), so an id (which
    // comes from the peer) can never change the address's host, path or query,
    // nor leave the base's folder as a dot segment.
    static std::string pictureAddress(const std::string& base, const std::string& id);

private:
    void reportConnection(bool isServer);
    void answerPictureAddress(const engine::JavaCallInfo& call);

    Settings settings_;
    Profile profile_;
    Incoming in_;
    PeerLink* link_;
    bool installed_ = false;
    bool searching_ = false;  // the game asked for an opponent and none is reported yet
};
}  // namespace host
