// Writes the fuzz targets' seed inputs into OUT/<target>/: the saved records as
// the game itself writes them on its way through a match, a cup, a series and
// the world tour; the peer link's frames as the link sends them; small asset
// files of the built asset folder (player data, sheets, armatures, pictures);
// and a few scripts and command lines.
//
//   fuzz_seed_writer OUT ASSETS
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "PeerLink.h"
#include "competitions/SeriesManager.h"
#include "competitions/TournamentManager.h"
#include "competitions/WorldTourManager.h"
#include "core/GameModeTable.h"
#include "core/MainstateManager.h"
#include "core/OnlineMatchNumber.h"
#include "core/PlayerStatistics.h"
#include "core/RecordIO.h"
#include "core/SaveUtility.h"
#include "engine/FileUtils.h"
#include "engine/Texture.h"
#include "multiplayer/MultiplayerCodec.h"

namespace fs = std::filesystem;

namespace {
// Set by main() before the first seed is written; every seed path is built from it.
fs::path out;
// Raised in seed() alone, so the picture that main() encodes straight to disk is not in the total.
int written = 0;

std::vector<uint8_t> readAll(const fs::path& p)
{
    recordio::waitUntilOnDisk();  // the game's saves land first
    std::vector<uint8_t> bytes;
    // The vector starts out empty, which lets seedRecord() take an empty result as a record that
    // was not written.
    engine::FileUtils::getInstance()->getData(p.string(), bytes);
    return bytes;
}

void seed(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes)
{
    fuzz::writeFile((out / target / name).string(), bytes);
    ++written;
}

void seedText(const std::string& target, const std::string& name, const std::string& text)
{
    seed(target, name, std::vector<uint8_t>(text.begin(), text.end()));
}

// The record file of `key` as the game left it.
// The record_codecs target's first byte: the record kind of each target's files.
int codecKind(const std::string& target)
{
    // The position in this table is the kind byte written in front of a record, so the order is
    // part of the seed format: "series" gives 7. Moving an entry would label its seeds as another
    // kind. The loop bound below must follow the number of entries.
    const char* kinds[] = {"user_stats",        "tutorial",  "current_match",
                           "player_statistics", "own_squad", "owned_squad",
                           "tournament",        "series",    "world_tour"};
    for (int i = 0; i < 9; ++i)
        if (target == kinds[i])
            return i;
    // For a target outside the table; seedRecord() then writes no record_codecs copy.
    return -1;
}

// The record file of `key` as the game left it (also, behind its kind byte, a
// seed of the codecs' target).
void seedRecord(const std::string& target, const std::string& name, const std::string& key)
{
    std::vector<uint8_t> bytes = readAll(SaveUtility::pathForKey(key));
    if (bytes.empty())
    {
        // Reported and skipped, so one absent record does not stop the rest of the run.
        std::fprintf(stderr, "seed writer: the game wrote no %s\n", key.c_str());
        return;
    }
    seed(target, name, bytes);
    int kind = codecKind(target);
    if (kind >= 0)
    {
        // The plain seed is already written at this point; the kind byte goes into the second copy
        // alone.
        bytes.insert(bytes.begin(), static_cast<uint8_t>(kind));
        // Seeds of several targets share this folder, so the target's name is put in front.
        // Without it, the "new_profile" seeds of user_stats and tutorial would overwrite one
        // another.
        seed("record_codecs", target + "_" + name, bytes);
    }
}

// The record file of `key` behind one byte that picks its cup (cup_hub's input).
void seedCupHub(const std::string& name, const std::string& key, uint8_t cup)
{
    std::vector<uint8_t> bytes = readAll(SaveUtility::pathForKey(key));
    bytes.insert(bytes.begin(), cup);
    seed("cup_hub", name, bytes);
}

// Copies the smallest files with this extension under `folder`.
void seedAssets(const std::string& target, const fs::path& folder, const std::string& extension,
                size_t count, uintmax_t maxBytes)
{
    std::vector<std::pair<uintmax_t, fs::path>> found;
    std::error_code ec;
    // The error code overloads end the walk on a folder that cannot be read instead of throwing.
    // The size limit is inclusive.
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == extension &&
            it->file_size() <= maxBytes)
            found.push_back({it->file_size(), it->path()});
    // Pairs sort by size and then by path, so files of equal size have a fixed order and the
    // choice does not depend on the order in which the folder lists them.
    std::sort(found.begin(), found.end());
    for (size_t i = 0; i < found.size() && i < count; ++i)
        seed(target, found[i].second.filename().string(), readAll(found[i].second));
    if (found.empty())
        std::fprintf(stderr, "seed writer: no %s files in %s\n", extension.c_str(),
                     folder.string().c_str());
}

// ---- records, as the game writes them ---------------------------------------------------

void profileSeeds()
{
    // Each group of record seeds starts this way: the folder is emptied and the managers are
    // dropped, so nothing saved by an earlier group gets into these records.
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();  // a new profile
    // Both records are copied before the changes below, so they show the profile as it was first
    // written.
    seedRecord("user_stats", "new_profile", "user_stats_rms");
    seedRecord("tutorial", "new_profile", "game_tutorial");
    state->incrementCoins(1234);
    state->onPurchaseItem(1, 1);
    state->onPowerShotUnlocked();
    TournamentManager* cups = TournamentManager::getInstance();
    cups->createT20WorldCup2016Schedule();
    cups->loadTeamUnlockStatus(TOURNAMENT_T20WORLDCUP_2016);
    // A profile from a build that opened single teams: the first pair open.
    if (!cups->getTeamUnlockStatus().empty())
        state->userStats.t20WorldCup2016Teams[0] =
            TeamUnlockStatus{cups->getTeamUnlockStatus()[0].teamId, 2};
    // seedRecord() reads the file and not the object in memory, so the changes have to be saved
    // before the next seed is taken.
    state->saveUserStats();
    seedRecord("user_stats", "played", "user_stats_rms");
    state->gameTutorialRms.bowlingTutorialDone = true;
    state->gameTutorialRms.battingTutorialDone = true;
    state->gameTutorialRms.squadTutorialStep = 3;
    SaveUtility::saveGameTutorialRMS(state->gameTutorialRms, 1);
    seedRecord("tutorial", "done", "game_tutorial");
}

void matchSeeds()
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    state->setGameMode(QUICK_PLAY);
    state->setSelectedPlayerTeam(TEAM_INDIA);
    state->setSelectedOpponentTeam(TEAM_PAKISTAN);
    state->setUserSelectedOvers(5);
    int eleven[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    state->setSelectedPlayers(eleven);
    state->setIsUserBatting(true);
    for (int i = 0; i < 11; ++i) state->currentMatchRms.battingOrder[i] = i;
    state->saveCurrentMatchRms();
    // The second innings is saved under the same key, so this copy has to be taken before that
    // save replaces the file.
    seedRecord("current_match", "first_innings", "quick_match_rms");

    PlayerStatistics* stats = state->playerStatistics;
    stats->updateBatsmanRuns(0, 34);
    stats->updateBatsmanBallsPlayed(0, 20);
    stats->updateBatsmanStatus(0, 1);
    stats->updateBatsmanRuns(1, 12);
    // Batsman 1 is put down to bowler 3, and the bowler calls below use the same index, so the
    // batting and bowling figures agree with each other.
    stats->updateBatsmanBowledBy(1, 3);
    stats->updateBowlerBalls(3, 12);
    stats->updateBowlerRunsGiven(3, 20);
    stats->updateBowlerWicketsTaken(3);
    state->incrementFours();
    state->incrementSixes();
    state->incrementInningIndex();
    state->saveCurrentMatchRms();
    stats->savePlayerStatistics();
    seedRecord("current_match", "second_innings", "quick_match_rms");
    std::vector<uint8_t> both =
        readAll(SaveUtility::pathForKey(PlayerStatistics::userKeyForMode(QUICK_PLAY)));
    std::vector<uint8_t> ai =
        readAll(SaveUtility::pathForKey(PlayerStatistics::aiKeyForMode(QUICK_PLAY)));
    // The user's statistics come first and the other side's follow with no separator, as one seed.
    both.insert(both.end(), ai.begin(), ai.end());
    seed("player_statistics", "mid_match", both);
}

void squadSeeds()
{
    fuzz::beginInput();
    MainstateManager* state = MainstateManager::getInstance();
    // The same key serves the load, the updates and both seeds; a different spelling in one of
    // them would read another file.
    const std::string key = "ipl_" + MainstateManager::getTeamnameById(TEAM_INDIA).fileName;
    state->loadUserTeam(key);
    seedRecord("own_squad", "new", key);
    // No save call follows here, so the "upgraded" seed differs from the "new" one only if these
    // updates store their change themselves.
    state->updateUserOwnedTeam(key, 2, 5, 0);
    state->updateUserOwnedTeam(key, 7, 0, 5);
    seedRecord("own_squad", "upgraded", key);

    state->loadUserOwnedMultiplayerPlayers();
    seedRecord("owned_squad", "new_online", "multiplayer_user_team_data");
    state->createNewMultiplayerPlayer("Ravi Kumar", 42, 18, true, false, 2, TEAM_INDIA, -1);
    state->updateMultiplayerPlayer(3, "J. Smith", 30, 35, false, true, 1, TEAM_ENGLAND, 2);
    int ids[11] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    state->saveSelectedIds(ids);
    seedRecord("owned_squad", "edited_online", "multiplayer_user_team_data");
    state->loadUserOwnedWorldTourPlayers();
    state->updateUserOwnedWorldTourPlayers(0, "Tour Captain", 45, 20, true, true, 0, TEAM_INDIA,
                                           -1);
    // This squad is saved explicitly after its update, before the record is read back.
    state->saveUserOwnedWorldTourPlayers();
    seedRecord("owned_squad", "world_tour", "worldtour_players_rms");
}

void competitionSeeds()
{
    fuzz::beginInput();
    // Called for its effect: the state manager exists before the competition managers are used.
    MainstateManager::getInstance();
    TournamentManager* cup = TournamentManager::getInstance();
    struct Cup
    {
        // A pointer to the schedule builder lets one loop take the four cups through the same
        // steps.
        void (TournamentManager::*build)();
        int id;
        const char* name;
        int hubCup;  // cup_hub's choice of this cup, -1 for none
    } cups[] = {{&TournamentManager::createT20Schedule, 1, "t20", -1},
                {&TournamentManager::createWorldCup2015Schedule, 3, "world_cup", 0},
                {&TournamentManager::createAsiaCupSchedule, 5, "asia_cup", 1},
                {&TournamentManager::createIPL2016Schedule, 7, "ipl2016", 3}};
    for (const Cup& c : cups)
    {
        // The key is looked up from the id, so the id in the table has to belong to the schedule
        // that the builder makes.
        const std::string key = TournamentManager::recordNameForTournament(c.id);
        (cup->*c.build)();
        cup->setTournamentOvers(2);
        cup->startTournament();
        cup->saveTournamentRms(true);
        seedRecord("tournament", std::string(c.name) + "_start", key);
        bool win = true;
        // The limit of 40 results ends the loop even if the cup never reports that it is complete.
        for (int m = 0; m < 40 && !cup->getIsTournamentCompleted(); ++m)
        {
            cup->setUserMatchWinner(win, 120, 100, 110, 100);
            // Sets the result of the next match, not of this one. Matches 0 and 1 are won; m = 1
            // then sets false, so match 2 is lost, and after it matches 6, 10 and so on.
            win = m % 4 != 1;
            // Taken after the third result, so the record follows two wins and the first loss. A
            // cup that completes earlier gets no "_league" seed.
            if (m == 2)
            {
                seedRecord("tournament", std::string(c.name) + "_league", key);
                if (c.hubCup >= 0)
                    seedCupHub(std::string(c.name) + "_league", key, c.hubCup);
            }
        }
        seedRecord("tournament", std::string(c.name) + "_later", key);
        // The check keeps -1 from reaching the uint8_t parameter, where it would turn into 255.
        if (c.hubCup >= 0)
            seedCupHub(std::string(c.name) + "_later", key, c.hubCup);
    }

    SeriesManager* series = SeriesManager::getInstance();
    series->create_IndiaSouthAfrica_Series();
    series->setSeriesOvers(2);
    const std::string seriesKey = SeriesManager::recordNameForSeries(SERIES_INDIA_SOUTHAFRICA);
    series->saveSeriesRMS(true);
    seedRecord("series", "start", seriesKey);
    // The results alternate, starting with true: true, false, true, false.
    for (int m = 0; m < 4; ++m) series->onMatchCompleted(m % 2 == 0);
    series->saveSeriesRMS(true);
    seedRecord("series", "second_leg", seriesKey);

    WorldTourManager* tour = WorldTourManager::getInstance();
    tour->intializeWorldTour();
    // The key comes from the game mode table, so the seeds follow the record name set there.
    const std::string tourKey = gameModeDef(WORLD_TOUR)->competitionRecord;
    tour->assignRms();
    seedRecord("world_tour", "start", tourKey);
    // The "level_up" seed is read after five wins and before the loss below, as both states share
    // one record file.
    for (int m = 0; m < 5; ++m) tour->onMatchCompleted(true);
    seedRecord("world_tour", "level_up", tourKey);
    tour->onMatchCompleted(false);
    seedRecord("world_tour", "lost", tourKey);
}

// ---- the peer link's frames, as the link sends them -------------------------------------------

std::string frameBytes(const std::string& text)
{
    // The length goes in front as four bytes, high byte first, and does not count itself. "!ready"
    // becomes 00 00 00 06 and then its six characters. The receiver needs it to find where one
    // text ends and the next begins in the stream.
    uint32_t n = static_cast<uint32_t>(text.size());
    std::string f;
    f += static_cast<char>(n >> 24);
    f += static_cast<char>(n >> 16);
    f += static_cast<char>(n >> 8);
    f += static_cast<char>(n);
    return f + text;
}

void sendFrame(int fd, const std::string& text)
{
    // MSG_NOSIGNAL makes a send to a closed connection fail with an error instead of ending the
    // process with SIGPIPE.
    std::string f = frameBytes(text);
    ::send(fd, f.data(), f.size(), MSG_NOSIGNAL);
}

void peerSeeds()
{
    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    // The port stays zero, so bind() picks a free one; getsockname() below reads it back for the
    // link to join.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    {
        // Without a socket the peer_link seeds are left out and the other groups still run.
        std::fprintf(stderr, "seed writer: no loopback socket for the peer link's seeds\n");
        if (listener >= 0)
            close(listener);
        return;
    }
    host::PeerLink link;
    link.configureJoin("127.0.0.1", ntohs(addr.sin_port));
    // The link opens with its handshake and its game's ask ("!hello 1",
    // "!ready"), so the seeds begin as a game's link does.
    link.askForOpponent();
    int peer = -1;
    // One thread plays both ends, so the loop alternates between polling the link and accepting
    // its connection. It ends once the peer is accepted and the link reports that it is connected,
    // or after 2000 passes.
    for (int i = 0; i < 2000 && (peer < 0 || !link.isConnected()); ++i)
    {
        link.poll();
        if (peer < 0)
        {
            peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (peer < 0)
                usleep(1000);
            else
                sendFrame(peer, "!hello 1");
        }
    }
    // Each inner list is sent in one go and becomes one seed.
    const std::vector<std::vector<std::string>> runs = {
        {"1:0", "2:1"},
        {"5:India|Pakistan|5", "7:3,1,0,12", "8:4|6|0"},
        {"12:Player One,30.5,20.25,R,L,FM", "12:Player Two,40,35,L,R,OS"},
        {"3:"},
    };
    int n = 0;
    for (const auto& run : runs)
    {
        // A link that never connected, or has dropped since, ends the seeds here.
        if (!link.isConnected())
            break;
        for (const std::string& text : run) link.send(text);
        // The link has no thread of its own in this loop, so whatever writing it leaves to poll()
        // needs its turns before the read below.
        for (int i = 0; i < 10; ++i) link.poll();
        std::vector<uint8_t> bytes;
        uint8_t buf[4096];
        // A run has no end mark, so a quiet socket stands for it: after some bytes have come, the
        // first read without data ends the loop. Before the first byte it sleeps a millisecond and
        // tries again, up to 100 passes.
        for (int i = 0; i < 100; ++i)
        {
            ssize_t got = recv(peer, buf, sizeof buf, MSG_DONTWAIT);
            if (got > 0)
                bytes.insert(bytes.end(), buf, buf + got);
            else if (!bytes.empty())
                break;
            else
                usleep(1000);
        }
        // Every seed is a connection of its own: the later ones open with the
        // handshake the link sent once, at the start of the first.
        if (n > 0)
        {
            // Adds 22 bytes: 4 + 8 for "!hello 1" and 4 + 6 for "!ready". The first run needs
            // none, since the link's own opening is still unread in the socket and is collected
            // with it.
            std::string opening = frameBytes("!hello 1") + frameBytes("!ready");
            bytes.insert(bytes.begin(), opening.begin(), opening.end());
        }
        seed("peer_link", "frames_" + std::to_string(n++), bytes);
    }
    link.stop();
    if (peer >= 0)
        close(peer);
    close(listener);
}

// ---- the online messages, written by the game's own encoders ---------------------------------

online::OnlineText numbered(online::OnlineText t, int match)
{
    // Works on its own copy of the message and rewrites the payload; the type stays as it was and
    // is passed along with the payload.
    t.payload = online::withMatchNumber(t.type, t.payload, match);
    return t;
}

void onlineSeeds()
{
    using namespace online;
    PLayerDetails p;
    p.name = "Player 1";
    p.battingAvg = 50;
    p.bowlingAvg = 25;
    p.battingHand = p.bowlingHand = "R";
    p.bowlType = "NA";
    DeliveryMessage d;
    d.speed = 31.5f;
    d.spin = -0.5f;
    d.fieldingSet = 3;
    d.ballIndex = 1;
    d.markerDx = 12;
    d.markerDy = -40;
    ShotMessage shot;
    shot.shotId = 8;
    shot.canHit = true;
    shot.speed = 20;
    shot.direction = 270;
    shot.elevation = 10;
    // Each inner list becomes one seed. The last one also has two messages put together by hand:
    // type 3 carries "nan,inf,,", which gives its reader numbers that are not finite and empty
    // fields.
    const std::vector<std::vector<OnlineText>> runs = {
        {profileMessage("pic-1", "Ann"), playerDataMessage(0, p), playerDataMessage(10, p),
         playerDataPingMessage(3)},
        {tossPingMessage(0), tossMessage(1), tossMessage(3), tossPingMessage(2)},
        {newBatsmanMessage(0, 0, 0), newBatsmanMessage(1, 1, 0), newBowlerMessage(10),
         pingMessage(MESSAGE_PLAYERS_PING), bothBatsmenMessage(0, 1, 1)},
        // As they travel online: numbered for the link's match, this one and
        // the last.
        {numbered(newBatsmanMessage(0, 0, 0), 1), numbered(newBowlerMessage(10), 1),
         numbered(newBowlerMessage(4), 2), pingMessage(MESSAGE_PLAYERS_PING),
         numbered(bothBatsmenMessage(0, 1, 1), 1)},
        {deliveryMessage(d), pingMessage(MESSAGE_DELIVERY_PING), shotMessage(shot),
         pingMessage(MESSAGE_SHOT_PING), batsmanStepMessage(-10), runMessage(1),
         outcomeMessage({4, 1, false, false, 1, 1, 0}), pingMessage(MESSAGE_OUTCOME_PING)},
        {rematchMessage(), pingMessage(MESSAGE_REMATCH_PING), OnlineText{19, "1"},
         OnlineText{3, "nan,inf,,"}},
    };
    int n = 0;
    for (const auto& run : runs)
    {
        std::string text;
        // One message per line, in the order in which the run lists them.
        for (const OnlineText& t : run) text += t.text() + "\n";
        seedText("online_messages", "run_" + std::to_string(n++), text);
    }
}

// ---- the Java side's callbacks, in the target's own layout ----------------------------------

struct CallWriter
{
    // Values are appended in the form that fuzz::Bytes takes them off again, so the methods here
    // have to stay in step with that reader.
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void i32(int32_t v)
    {
        // Low byte first, as Bytes::i32() reads it: 300 becomes 2C 01 00 00. The shift works on an
        // unsigned value, so negative numbers keep their bit pattern.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
    }
    void text(const std::string& s)
    {
        // The length has one byte, so a text may have at most 255 bytes; 256 would be stored as 0
        // and its characters would be read as the values that follow.
        u8(static_cast<uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

void bridgeSeeds()
{
    CallWriter online;
    online.u8(14);                             // online play
    online.u8(2), online.u8(1), online.u8(0);  // server role
    online.u8(3), online.u8(1);                // connected
    // Eight bytes: the 0, four for the number 1, a length byte and "1" for the text, then the
    // closing 1. The values carry no names, so one left out or added would shift the meaning of
    // what follows.
    online.u8(0), online.i32(1), online.text("1"), online.u8(1);
    online.u8(0), online.i32(12), online.text("Player One,30.5,20.25,R,L,FM"), online.u8(1);
    online.u8(11), online.u8(1);  // the opponent left
    seed("java_bridge", "online", online.bytes);

    CallWriter social;
    social.u8(0);
    social.u8(1), social.text("{\"data\":[{\"name\":\"Friend\",\"id\":\"42\",\"score\":120}]}");
    social.u8(1);
    social.u8(8), social.text("A Player"), social.u8(0);
    social.u8(4), social.i32(0), social.text("https://example.invalid/p.png"), social.u8(0);
    social.u8(10), social.text("Friend"), social.text("42"), social.text("pic"), social.i32(120);
    social.u8(1);
    social.u8(12), social.u8(1), social.u8(1);
    seed("java_bridge", "social", social.bytes);
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: fuzz_seed_writer OUT ASSETS\n");
        return 2;
    }
    out = argv[1];
    const fs::path assets = argv[2];
    // Has to come before the first beginInput(), which reads the variable once and keeps the
    // search path it makes from it.
    setenv("CRICKET_ASSETS", argv[2], 1);
    std::error_code ec;
    // Deletes whatever OUT held before, so seeds of an earlier run do not linger. The folder must
    // hold nothing that should be kept.
    fs::remove_all(out, ec);
    fs::create_directories(out, ec);

    profileSeeds();
    matchSeeds();
    squadSeeds();
    competitionSeeds();
    peerSeeds();
    onlineSeeds();
    bridgeSeeds();

    // At most three files, of up to 65536 bytes each.
    seedAssets("player_data", assets / "PlayerData", ".xml", 3, 1u << 16);
    seedAssets("sprite_sheet", assets, ".plist", 4, 4096);
    seedAssets("armature", assets, ".ExportJson", 4, 8192);
    seedAssets("png", assets, ".png", 6, 2048);
    // A picture written by the engine's own encoder.
    std::vector<unsigned char> rgba(24 * 10 * 4, 0x80);
    // Goes straight into OUT/png, the folder that seed() creates for the pictures copied above, so
    // it comes after them.
    engine::Image::encodePng((out / "png" / "encoded_24x10.png").string(), rgba.data(), 24, 10);

    seedText("script", "session",
             "# a short session\n1 tap 640 360\n30 swipe 100 200 300 400 4\n40 key back\n"
             "50 background\n60 foreground\n70 type Ravi\n71 key enter\n72 key backspace\n");
    // One argument per line, so an option and its value take two lines unless they are joined by
    // an equals sign, as in "--listen=4567".
    seedText("host_options", "screenshot",
             "--headless\n--fast\n--frames\n120\n--screenshot\n/tmp/x.png\n--at\n60\n");
    seedText("host_options", "online",
             "--frame-size\n800x480\n--join\n127.0.0.1:4567\n--seed\n7\n--no-internet\n");
    seedText("host_options", "listen", "--listen=4567\n--data\n/tmp/d\n--deny-rewards\n--help\n");
    // Reached even when a record, the socket or the asset files were absent; those show on stderr
    // and do not change the exit code.
    std::printf("seed writer: %d seeds in %s\n", written, out.string().c_str());
    return 0;
}
