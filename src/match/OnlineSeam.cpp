#include "match/OnlineSeam.h"

#include "core/PortAnswer.h"

namespace {
// With no online play installed: nothing is made, sent or read.
class NoOnline : public OnlineSeam
{
public:
    OnlineOverlay* createOverlay() override { return nullptr; }
    std::unique_ptr<MatchOnlineLink> createLink(GameviewLayer&) override { return nullptr; }
    void sendBallOutcome(const OnlineBall&) override {}
    bool readBallOutcome(int, int, bool, bool, BallOutcome&) override { return false; }
    void sendNewBatsman(int, int, int) override {}
    void sendDelivery(const online::DeliveryMessage&) override {}
    bool sendPingIfDue(int, const OnlinePingContext&, float) override { return false; }
    // The peer's bytes never reach the log raw, escaper or none.
    std::string escapeForLog(const std::string&) override { return "(not shown)"; }
};

OnlineSeam* installed = nullptr;
bool missingLogged = false;
}  // namespace

OnlineSeam& onlineSeam()
{
    static NoOnline none;
    return answerOrDefaults<OnlineSeam>(installed, none, missingLogged,
                                        "OnlineSeam: no online play installed; nothing is sent");
}

void installOnlineSeam(OnlineSeam* seam)
{
    installed = seam;
    if (seam)
        missingLogged = false;
}
