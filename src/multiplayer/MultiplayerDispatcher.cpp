/*
 * Takes each message received from the peer through the checks and on to the receiver, or answers
 * it when it is a ping. dispatch decodes the payload, compares the match number, asks whether the
 * message belongs in the current situation, and then picks act or answerPing. act calls one
 * receiver method per id; answerPing reads the receiver's state and sends a reply through the
 * sender, or stays silent when there is nothing to tell. The OnlineReceiver bodies at the top are
 * the defaults, most of which just log that nobody took the message.
 */
#include "multiplayer/MultiplayerDispatcher.h"

#include "engine/Log.h"
#include "prematch/TossSelectionState.h"

using namespace online;

// ---- the stubs of receivers a match leaves unbound -------------------------------------

void OnlineReceiver::unbound(int type)
{
    engine::log("online message %d (%s): no receiver in this match, dropped", type,
                onlineMessageName(type));
}

void OnlineReceiver::onToss(const std::string&)
{
    unbound(MESSAGE_TOSS);
}
void OnlineReceiver::onNewBatsman(const NewBatsmanMessage&)
{
    unbound(MESSAGE_NEW_BATSMAN);
}
void OnlineReceiver::onNewBowler(int)
{
    unbound(MESSAGE_NEW_BOWLER);
}
void OnlineReceiver::onDelivery(const DeliveryMessage&, bool)
{
    unbound(MESSAGE_DELIVERY);
}
void OnlineReceiver::onShot(const ShotMessage&)
{
    unbound(MESSAGE_SHOT);
}
void OnlineReceiver::onBatsmanStep(float)
{
    unbound(MESSAGE_BATSMAN_STEP);
}
void OnlineReceiver::onPlayerData(const PlayerDataMessage&)
{
    unbound(MESSAGE_PLAYER_DATA);
}
void OnlineReceiver::onRun(int)
{
    unbound(MESSAGE_RUN);
}
void OnlineReceiver::onBallOutcome(const OutcomeMessage&)
{
    unbound(MESSAGE_BALL_OUTCOME);
}
void OnlineReceiver::onProfile(const ProfileMessage&)
{
    unbound(MESSAGE_PROFILE);
}
void OnlineReceiver::onRematchRequest()
{
    unbound(MESSAGE_REMATCH);
}
// Does not drop the message like its neighbours but splits it into two single calls, slot 0 first,
// both with the same strike. Indices 3 and 5 with strike 1 become {0, 3, 1} and {1, 5, 1}.
void OnlineReceiver::onBothBatsmen(const BothBatsmenMessage& m)
{
    onNewBatsman({0, m.slot0Index, m.strike});
    onNewBatsman({1, m.slot1Index, m.strike});
}
// False means that the three outputs were not filled; a players ping then gets no answer.
bool OnlineReceiver::creaseIndices(int&, int&, int&) const
{
    return false;
}
// An empty result leaves the player data ping unanswered.
std::optional<PLayerDetails> OnlineReceiver::ownPlayer(int) const
{
    return {};
}

// ---- the dispatch ---------------------------------------------------------------------------

MultiplayerDispatcher::MultiplayerDispatcher(OnlineReceiver& r, Sender s)
    : receiver(r), sender(std::move(s))
{
}

// True means that the message passed the checks and was handed on, even if a default receiver then
// only logs it or a ping gets no reply.
bool MultiplayerDispatcher::dispatch(int type, const std::string& payload)
{
    DecodedMessage m;
    std::string reason;
    MatchLimits limits;
    // Read anew for each message, so the bounds on the innings totals follow the match being
    // played.
    limits.overs = receiver.matchOvers();
    if (!decodeMessage(type, payload, limits, m, reason))
    {
        logDroppedMessage(type, payload, reason);
        return false;
    }
    const int match = receiver.linkMatch();
    // A 0 on either side means that the number is not known, and the message goes on. With
    // linkMatch() at 3, a message of match 2 is dropped, while one of match 3 or without a number
    // passes.
    if (m.match != 0 && match != 0 && m.match != match)
    {
        engine::log("online message %d (%s) of match %d of this link, in match %d: dropped", type,
                    onlineMessageName(type), m.match, match);
        return false;
    }
    // A receiver that reports no situation skips this check.
    if (std::optional<OnlineSituation> s = receiver.situation())
    {
        std::string why;
        if (!onlineMessageBelongs(type, *s, why))
        {
            engine::log("online message %d (%s) in overlay state %d while %s: %s, dropped", type,
                        onlineMessageName(type), s->overlayState,
                        s->userBats ? "batting" : "bowling", why.c_str());
            return false;
        }
    }
    // Relies on the ping ids being the last block of ids; a message id added after them would be
    // treated as a ping.
    if (type >= MESSAGE_TOSS_PING)
        answerPing(m);
    else
        act(m, payload);
    return true;
}

void MultiplayerDispatcher::act(const DecodedMessage& m, const std::string& payload)
{
    switch (m.type)
    {
        case MESSAGE_TOSS:
            // Gets the payload text as it arrived, not m.value; decoding has already made sure
            // that it is a number from 0 to 3.
            receiver.onToss(payload);
            break;
        case MESSAGE_NEW_BATSMAN:
            receiver.onNewBatsman(m.batsman);
            break;
        case MESSAGE_NEW_BOWLER:
            receiver.onNewBowler(m.value);
            break;
        // With currentBallIndex() at 7, index 8 gives true, 7 and 9 give false. The delivery is
        // passed on in each case, so the receiver must look at the flag.
        case MESSAGE_DELIVERY:
            // The bowling side bowls ball n + 1 only once this side has played
            // ball n, so only the next index is a new ball: an older one is a
            // copy, a later one a delivery of an earlier innings or match
            // (the index starts again at each innings).
            receiver.onDelivery(m.delivery,
                                m.delivery.ballIndex == receiver.currentBallIndex() + 1);
            break;
        case MESSAGE_SHOT:
            receiver.onShot(m.shot);
            break;
        case MESSAGE_BATSMAN_STEP:
            receiver.onBatsmanStep(m.step);
            break;
        case MESSAGE_PLAYER_DATA:
            receiver.onPlayerData(m.player);
            break;
        case MESSAGE_RUN:
            receiver.onRun(m.value);
            break;
        case MESSAGE_BALL_OUTCOME:
            receiver.onBallOutcome(m.outcome);
            break;
        case MESSAGE_PROFILE:
            receiver.onProfile(m.profile);
            break;
        case MESSAGE_REMATCH:
            receiver.onRematchRequest();
            break;
        case MESSAGE_BOTH_BATSMEN:
            receiver.onBothBatsmen(m.bothBatsmen);
            break;
        default:
            break;
    }
}

// Silence is a valid outcome in each case. Only the player data ping uses the number it carries.
void MultiplayerDispatcher::answerPing(const DecodedMessage& m)
{
    switch (m.type)
    {
        case MESSAGE_TOSS_PING: {
            // The ping's payload is the asker's state; the answer is ours.
            int status = receiver.tossStatus();
            // While only the result is known, the server alone answers; once the toss leads into
            // the game, either side does. The values describe the sender of the answer, so the
            // asker has to read them from the other side.
            if (status == TOSS_RESULT_KNOWN && receiver.isServer())
                send(tossMessage(receiver.wonToss() ? TOSS_SENDER_WON : TOSS_SENDER_LOST));
            else if (status == TOSS_GOING_INGAME)
                send(tossMessage(receiver.userBats() ? TOSS_SENDER_BATS : TOSS_SENDER_BOWLS));
            break;
        }
        case MESSAGE_PLAYERS_PING:
            // The batting side knows the batsmen and the bowling side the bowler, so each answers
            // with its own.
            if (receiver.userBats())
            {
                int p0 = -1, p1 = -1, strike = 0;
                // The same limits that the peer's decoder applies: an index still at -1 would only
                // produce a message that is dropped there.
                if (receiver.creaseIndices(p0, p1, strike) && p0 >= 0 && p0 <= kLastPlayerIndex &&
                    p1 >= 0 && p1 <= kLastPlayerIndex && (strike == 0 || strike == 1))
                    send(bothBatsmenMessage(p0, p1, strike));
            }
            else
            {
                int bowler = receiver.currentBowlerIndex();
                if (bowler >= 0 && bowler <= kLastPlayerIndex)
                    send(newBowlerMessage(bowler));
            }
            break;
        case MESSAGE_DELIVERY_PING:
            if (auto d = receiver.currentDelivery())
                send(deliveryMessage(*d));
            break;
        case MESSAGE_SHOT_PING:
            if (auto s = receiver.lastShot())
                send(shotMessage(*s));
            break;
        case MESSAGE_PLAYER_DATA_PING:
            // m.value is already within 0..kLastPlayerIndex from decoding.
            if (auto p = receiver.ownPlayer(m.value))
            {
                OnlineText text = playerDataMessage(m.value, *p);
                engine::log("messageData  = %s", text.payload.c_str());
                engine::log("currentPlayerIndex  = %d", m.value);
                send(text);
            }
            break;
        case MESSAGE_OUTCOME_PING:
            if (auto o = receiver.lastBallEvent())
                send(outcomeMessage(*o));
            break;
        case MESSAGE_REMATCH_PING:
            if (receiver.answersRematchPing())
                send(rematchMessage());
            break;
        default:
            break;
    }
}

void MultiplayerDispatcher::send(const OnlineText& text) const
{
    // Without a sender the answer is dropped without a log line.
    if (sender)
        sender(text);
}
