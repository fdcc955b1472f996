#pragma once
#include <string>

// Listener of the online link's events. The match root derives from it as its
// second base; the state manager hands it received messages, connection and
// disconnection while a match scene runs.
class MultiplayerManager
{
public:
    virtual ~MultiplayerManager() {}
    virtual void onMessageRecieved(int messageId, std::string payload)
    {
        (void)messageId;
        (void)payload;
    }
    virtual void onMultiplayerConnected() {}
    virtual void onMultiplayerDisConnected() {}
};
