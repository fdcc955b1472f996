/*
 * Answers the game's Java calls on the desktop by comparing class path and method name, then
 * calling back through a table of functions. Each call is logged first, and results return through
 * those callbacks while the direct return value stays empty. Online play runs through a peer link
 * that is not owned here: a request for an opponent raises a flag, and a connection is passed on
 * only while that flag is up. The link and the Java call handler both hold lambdas that capture
 * this object, so the destructor detaches both.
 */
#include "DesktopJavaSide.h"

#include <cstdio>
#include <variant>

#include "PeerLink.h"
#include "core/JavaBridge.h"
#include "engine/Log.h"

namespace host {
namespace {
// Class paths are written with slashes, as JNI writes them, and are compared as whole strings, so
// they must match the game's calls byte for byte.
const char* const kActivity = "com/quenza/farrowline/MainActivity";
const char* const kMessages = "com/quenza/farrowline/MessageHelper";
const char* const kSocial = "com/dalvo/skyvale/FacebookAppIntegration";
// Picture ids travel in the online profile message; a longer one is refused.
constexpr std::size_t kMaxPictureIdBytes = 128;

// Argument types play no part in the match, so a branch that needs arguments has to check them
// itself.
bool is(const engine::JavaCallInfo& c, const char* classPath, const char* method)
{
    return c.classPath == classPath && c.method == method;
}

// A text argument in quotes, with quotes, backslashes and control characters escaped
// so that every call stays one log line whatever its text holds.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // Unsigned, so that bytes from 0x80 up (UTF-8 text) are not negative and taken for control
    // characters; they pass through unchanged.
    for (unsigned char c : text)
    {
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += static_cast<char>(c);
        }
        else if (c == '\n')
            out += "\\n";
        else if (c < 0x20 || c == 0x7f)
        {
            char hex[8];
            // A tab, for example, becomes the four characters \x09; the buffer also has room for
            // the terminator.
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// Null when there are no arguments or the first is not a text. The pointer leads into the call's
// own arguments, so it must not be kept after the call.
const std::string* firstString(const engine::JavaCallInfo& c)
{
    return c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
}
}  // namespace

DesktopJavaSide::Incoming DesktopJavaSide::bridgeIncoming()
{
    // A callback may also be left empty in an Incoming, as each one is tested before it is called.
    Incoming in;
    in.internetStatus = javabridge::internetStatus;
    in.signIn = javabridge::onSignIn;
    in.rewardSuccess = javabridge::rewardSuccess;
    in.serverRole = javabridge::onServerRole;
    in.multiplayerConnected = javabridge::onMultiplayerConnected;
    in.multiplayerData = javabridge::onMultiplayerData;
    in.opponentLeft = javabridge::opponentLeft;
    in.profilePicId = javabridge::setUserProfilePicId;
    in.userName = javabridge::setFacebookUserName;
    in.profilePicUrl = javabridge::onProfilePicUrl;
    return in;
}

DesktopJavaSide::DesktopJavaSide(Settings settings, Incoming incoming, PeerLink* link)
    : settings_(settings), in_(std::move(incoming)), link_(link)
{
    if (link_)
    {
        PeerLink::Callbacks cb;
        // Goes through reportConnection rather than straight to the game, so that a connection
        // nobody is waiting for is dropped.
        cb.connected = [this](bool isServer) { reportConnection(isServer); };
        cb.message = [this](int id, const std::string& payload) {
            if (in_.multiplayerData)
                in_.multiplayerData(id, payload);
        };
        cb.disconnected = [this]() {
            engine::log("java: opponent left");
            if (in_.opponentLeft)
                in_.opponentLeft();
        };
        link_->setCallbacks(std::move(cb));
    }
}

DesktopJavaSide::~DesktopJavaSide()
{
    // The handler and the link's callbacks capture this object, so both are replaced before its
    // members go away. The link itself must still exist here.
    uninstall();
    if (link_)
        link_->setCallbacks({});
}

void DesktopJavaSide::install()
{
    engine::JavaCall::setHandler([this](const engine::JavaCallInfo& call) { return handle(call); });
    installed_ = true;
}

void DesktopJavaSide::uninstall()
{
    // Without this test, an object that was never installed would clear a handler set by another
    // one.
    if (installed_)
        engine::JavaCall::setHandler({});
    installed_ = false;
}

std::string DesktopJavaSide::logLine(const engine::JavaCallInfo& call)
{
    std::string line = "java: " + call.classPath + "." + call.method;
    for (const engine::JavaArg& arg : call.args)
    {
        line += " ";
        if (const auto* s = std::get_if<std::string>(&arg))
            line += quoted(*s);
        else if (const auto* i = std::get_if<int>(&arg))
            line += std::to_string(*i);
        else if (const auto* b = std::get_if<bool>(&arg))
            line += *b ? "true" : "false";
        else if (const auto* f = std::get_if<float>(&arg))
            line += std::to_string(*f);
    }
    return line;
}

void DesktopJavaSide::reportConnection(bool isServer)
{
    // Covers a report that comes before the game asked, after it left, or a second time for one
    // request.
    if (!searching_)
        return;
    // Lowered before the callbacks run, so that a new request made from inside one of them is not
    // wiped out afterwards.
    searching_ = false;
    // As the device's message helper does: the role first, then the connection.
    if (in_.serverRole)
        in_.serverRole(isServer);
    if (in_.multiplayerConnected)
        in_.multiplayerConnected();
}

engine::JavaResult DesktopJavaSide::handle(const engine::JavaCallInfo& call)
{
    // Logged before answering, so the call's line stands ahead of whatever its callbacks log.
    engine::logLine(logLine(call));
    if (is(call, kActivity, "checkNetworkAvailability"))
    {
        if (in_.internetStatus)
            in_.internetStatus(settings_.internet);
    }
    else if (is(call, kActivity, "makeTamberSignIn"))
    {
        if (in_.signIn)
            in_.signIn(settings_.signInGranted);
    }
    else if (is(call, kActivity, "signOutFromTamber"))
    {
        if (in_.signIn)
            in_.signIn(false);
    }
    else if (is(call, kActivity, "showRequestedRewardVideo"))
    {
        if (in_.rewardSuccess)
            in_.rewardSuccess(settings_.rewardGranted);
    }
    else if (is(call, kActivity, "intializeMultiplayer"))
    {
        if (!link_ || !link_->isConfigured())
        {
            // The game gets no callback in this case, and the searching flag stays as it was.
            engine::log(
                "java: no peer link; start with --listen PORT or --join HOST:PORT to play online");
            return {};
        }
        // The link reports the connection once the peer's game has asked too.
        searching_ = true;
        // The flag is already up here, so a connection reported from within this call would still
        // get through.
        link_->askForOpponent();
    }
    else if (is(call, kActivity, "exitMultiplayer"))
    {
        // Lowered before the link is stopped, so a connection reported from then on is not passed
        // to the game.
        searching_ = false;
        if (link_)
            link_->stop();
    }
    else if (is(call, kSocial, "getFbProfilePicUrl"))
    {
        answerPictureAddress(call);
    }
    else if (is(call, kMessages, "sendData"))
    {
        const std::string* text = firstString(call);
        if (!text)
            engine::log("java: sendData without a message text, ignored");
        else if (link_)
            link_->send(*text);
    }
    return {};
}

void DesktopJavaSide::reportNetworkStatus()
{
    engine::log("java: network status %s", settings_.internet ? "available" : "not available");
    if (in_.internetStatus)
        in_.internetStatus(settings_.internet);
}

std::string DesktopJavaSide::pictureAddress(const std::string& base, const std::string& id)
{
    static const char* const hex = "0123456789ABCDEF";
    std::string out = base;
    for (unsigned char c : id)
    {
        // '.' is encoded too: an id of "." or ".." would otherwise be a dot
        // segment, which the HTTP client resolves against the base (".." asks
        // for the base's parent).
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~';
        if (unreserved)
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            // The high four bits give the first digit and the low four the second: '/' is 0x2F, so
            // it becomes %2F.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void DesktopJavaSide::answerPictureAddress(const engine::JavaCallInfo& call)
{
    // getFbProfilePicUrl(String id, int owner): the address comes back through
    // onProfilePicUrlRecieved(owner, address).
    const std::string* id = firstString(call);
    // The type is tested as well as the count, since get_if gives null when the second argument is
    // not an int.
    const int* owner = call.args.size() > 1 ? std::get_if<int>(&call.args[1]) : nullptr;
    if (!id || !owner)
    {
        engine::log("java: getFbProfilePicUrl without an id and an owner, ignored");
        return;
    }
    // The limit counts the bytes before encoding; 128 bytes that all need encoding add 384
    // characters to the base.
    if (id->empty() || id->size() > kMaxPictureIdBytes)
    {
        engine::log("java: getFbProfilePicUrl with an empty or over-long id, no address");
        return;
    }
    if (profile_.urlBase.empty())
    {
        engine::log("java: no --profile-url, no picture address");
        return;
    }
    if (in_.profilePicUrl)
        in_.profilePicUrl(*owner, pictureAddress(profile_.urlBase, *id));
}

void DesktopJavaSide::reportProfile()
{
    // The name is reported on its own, even with no id. Without an id there is neither a picture
    // id nor an address to report.
    if (!profile_.userName.empty() && in_.userName)
        in_.userName(profile_.userName);
    if (profile_.id.empty())
        return;
    if (in_.profilePicId)
        in_.profilePicId(profile_.id);
    // Owner 0 stands for the player's own picture; requests from the game bring their own owner
    // number instead.
    if (!profile_.urlBase.empty() && in_.profilePicUrl)
        in_.profilePicUrl(0, pictureAddress(profile_.urlBase, profile_.id));
}

void DesktopJavaSide::poll()
{
    if (link_)
        link_->poll();
}
}  // namespace host
