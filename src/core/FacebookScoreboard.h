#pragma once
#include <string>

// Listener of the friends' scores from the social network.
class FacebookScoreboard
{
public:
    virtual ~FacebookScoreboard() {}
    virtual void onRecievedFbFriendScore(std::string name, std::string id, std::string picture,
                                         int score)
    {
        (void)name;
        (void)id;
        (void)picture;
        (void)score;
    }
};
