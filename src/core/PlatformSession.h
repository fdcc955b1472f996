#pragma once
// What the game knows of the device's services in this run: sign-in, the
// social names and pictures, the network, and the online peer (which side
// serves, who listens to its messages).
#include <string>

class MultiplayerManager;

struct PlatformSession
{
    bool isServer = true;
    bool isSignInGoogle = false;
    bool isSignInFacebook = false;
    bool isInternetConnectionAvailable = false;
    std::string facebookUserName = "You";
    std::string opponentFacebookUserName = "Opponent";
    std::string userProfilePicId;
    std::string userProfilePicUrl;
    std::string opponentProfilePicUrl;
    MultiplayerManager* multiplayerListener = nullptr;
    // Which match of the peer link is played: 1 from the connection, one more
    // at each rematch (OnlineMatchNumber.h).
    int onlineMatchNumber = 1;
};
