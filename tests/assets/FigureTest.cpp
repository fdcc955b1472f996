// The figures as the game loads them from the built asset folder: every armature
// file holds its armature with the movements, frame counts, loops and frame events
// the game's code relies on, the poses that the code's geometry assumes (release
// hand, bat swing, content sizes), and sheets that keep the kit hue windows for
// the jersey and stripe areas only.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "AssetgenRun.h"
#include "engine/Armature.h"
#include "engine/Engine.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture.h"

namespace fs = std::filesystem;

namespace {
// The batsman's armatures in shot id order.
const char* const kShots[] = {"offdrive",      "sweep",        "squaredrive",    "pull",
                              "defense",       "latecut",      "ondrive",        "legglance",
                              "straightdrive", "offsideloft",  "straightloft",   "slog_sweep",
                              "idle_batsman",  "uppercut_low", "offsidelofftsix"};

// The expected values for one movement. Tests compare it by position with the loaded movement of
// the same index, so the place of a row in its list matters as much as its name.
struct MovementRow
{
    // The name is compared with the loaded movement's; tests that pose a figure pick the movement
    // by index instead.
    std::string name;
    int frames;
    float fps;
    bool loop;
    std::vector<std::pair<int, std::string>> events;  // frame, name, in order
};

// The expected content of one armature file. The index of a row in movements is the index the
// tests pass to playWithIndex.
struct ArmatureRow
{
    std::string file;  // asset path
    std::vector<MovementRow> movements;
};

// Makes one row per facing, all at 30 frames a second and with the same length, loop flag and
// events. The order left, down, up, up_left, down_left, down_right, up_right, right is part of
// what is checked.
std::vector<MovementRow> facings(int frames, bool loop,
                                 std::vector<std::pair<int, std::string>> events)
{
    std::vector<MovementRow> out;
    for (const char* n :
         {"left", "down", "up", "up_left", "down_left", "down_right", "up_right", "right"})
        out.push_back({n, frames, 30, loop, events});
    return out;
}

// Builds the full table in stages: the literal rows, the event boards, the tutorial hand, one file
// per shot, and last the opponent copies. The copies come last because they are derived from the
// rows already present.
std::vector<ArmatureRow> expectedArmatures()
{
    std::vector<ArmatureRow> rows = {
        {"animation/bowling/speed_bowling.ExportJson",
         {{"speed_bowling", 44, 24, false, {{29, "release"}}}}},
        {"animation/bowling/legspin.ExportJson", {{"legspin", 52, 24, false, {{39, "release"}}}}},
        {"animation/bowling/off_spin.ExportJson", {{"off_spin", 52, 24, false, {{39, "release"}}}}},
        {"animation/bowling/bowler_idle.ExportJson", {{"bowler_idle", 48, 24, true, {}}}},
        {"animation/bowling/bowling_appeal.ExportJson", {{"bowling_appeal", 36, 24, false, {}}}},
        {"animation/pitch_pointer/PitchPointerAnimation.ExportJson", {{"pulse", 30, 30, true, {}}}},
        {"animation/keeper/wicket_keeper.ExportJson",
         {{"crouch", 18, 60, false, {}},
          {"take", 40, 60, false, {}},
          {"stance", 60, 60, true, {}}}},
        {"animation/umpire_animation/umpire_animation.ExportJson",
         {{"noball", 45, 30, false, {}},
          {"wide", 45, 30, false, {}},
          {"free", 30, 30, true, {}},
          {"idle", 60, 30, true, {}},
          {"out", 45, 30, false, {}}}},
        {"animation/wicket_animation.ExportJson",
         {{"broken", 30, 30, false, {}}, {"standing", 1, 30, false, {}}}},
        {"animation/Fielder/fielder_run.ExportJson", facings(16, true, {})},
        {"animation/Fielder/fielder_pick.ExportJson", facings(15, false, {{13, "done"}})},
        {"animation/Fielder/fielder_throw.ExportJson", facings(15, false, {{8, "thr"}})},
        // "taken" must come before "celeb": a no-ball catch turns into a throw at "taken".
        {"animation/Fielder/fielder_caught.ExportJson",
         facings(30, false, {{6, "taken"}, {24, "celeb"}})},
        {"animation/Fielder/fielder_idle.ExportJson", facings(30, true, {})},
        {"animation/batsman/batsman_running.ExportJson",
         {{"run_to_keeper", 16, 30, true, {}},
          {"run_to_bowler", 16, 30, true, {}},
          {"stand_bowler_end", 30, 30, true, {}},
          {"stand_keeper_end", 30, 30, true, {}}}},
        {"animation/pitch_runner.ExportJson",
         {{"run_left", 12, 30, true, {}},
          {"run_right", 12, 30, true, {}},
          {"stand_right", 30, 30, true, {}},
          {"stand_left", 30, 30, true, {}}}},
    };
    // The event board: one movement per outcome, each saying "eventend" as it ends.
    ArmatureRow boards{"art/flipboards/flip_boards.ExportJson", {}};
    for (const char* b : {"six", "four", "three", "two", "one", "out", "bowled", "caught", "lbw",
                          "runout", "wide", "noball"})
        boards.movements.push_back({b, 45, 30, false, {{45, "eventend"}}});
    rows.push_back(boards);
    // The tutorial test refers to these movements by index: 0 is swipe_left, 1 swipe_right, 6
    // swipe_right_lh and 7 swipe_left_lh. Reordering the list means changing that test too.
    ArmatureRow hand{"tutorial/game_tutorial.ExportJson", {}};
    for (const char* m : {"swipe_left", "swipe_right", "tap", "swipe_up", "swipe_down", "tap2",
                          "swipe_right_lh", "swipe_left_lh"})
        hand.movements.push_back({m, 60, 30, true, {}});
    rows.push_back(hand);
    for (const char* shot : kShots)
    {
        // The text is wrapped in std::string because comparing two char pointers would compare
        // addresses. The stance loops over 60 frames; a stroke plays its 48 frames once, 0.8 s at
        // 60 frames a second.
        bool stance = std::string(shot) == "idle_batsman";
        // The movement carries the shot's own name, so "pull" gives
        // animation/batsman/pull.ExportJson with the single movement "pull".
        rows.push_back({std::string("animation/batsman/") + shot + ".ExportJson",
                        {{shot, stance ? 60 : 48, 60, stance, {}}}});
    }
    // The opponent's twins carry the same movements.
    std::vector<ArmatureRow> twins;
    // The twins are gathered in a list of their own, because growing rows inside a loop over rows
    // would invalidate the loop's iterators.
    for (const ArmatureRow& r : rows)
    {
        for (const char* folder :
             {"animation/bowling", "animation/keeper", "animation/batsman", "animation/Fielder"})
        {
            // The trailing slash makes the match cover a whole folder name, and substr then leaves
            // the bare file name.
            std::string f = std::string(folder) + "/";
            // rfind from position 0 tests for a prefix. For example
            // animation/bowling/legspin.ExportJson becomes
            // animation/bowling_opponent/opponent_legspin.ExportJson, while the movement inside is
            // still expected to be called "legspin". Files outside the four folders, such as the
            // umpire's or the boards, get no twin.
            if (r.file.rfind(f, 0) == 0)
                twins.push_back(
                    {std::string(folder) + "_opponent/opponent_" + r.file.substr(f.size()),
                     r.movements});
        }
    }
    rows.insert(rows.end(), twins.begin(), twins.end());
    return rows;
}

// Gives the name an armature is looked up under: the file name up to its first dot, so
// animation/bowling/legspin.ExportJson gives "legspin". A name without a dot is kept whole.
std::string armatureName(const std::string& file)
{
    std::string n = fs::path(file).filename().string();
    return n.substr(0, n.find('.'));
}

// The engine's managers are shared singletons, so the fixture resets them on both sides of a test
// and no loaded armature is carried from one test into the next.
class Figures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::setLogToStderr(false);
        engine::resetForTests();
        // The search path is set after the reset, so the reset cannot undo it. The asset paths in
        // the tables are relative to this folder.
        engine::FileUtils::getInstance()->setSearchPaths({CRICKET_ASSETS});
    }
    void TearDown() override { engine::resetForTests(); }

    // Registers the file by its path and then fetches the data by its base name, so the armature
    // must be registered under the name of its file. Callers check the result for null before they
    // read it.
    std::shared_ptr<const engine::ArmatureData> load(const std::string& file)
    {
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(file);
        return engine::ArmatureDataManager::getInstance()->getArmatureData(armatureName(file));
    }

    // An armature posed at `frame` of `movement`.
    engine::Armature* posed(const std::string& file, int movement, int frame)
    {
        // The data must be registered before create, which is given just the name. The movement is
        // chosen before gotoAndPause because the frame number counts within the movement being
        // played.
        load(file);
        engine::Armature* a = engine::Armature::create(armatureName(file));
        a->getAnimation()->playWithIndex(movement);
        a->getAnimation()->gotoAndPause(frame);
        return a;
    }

    // Where a bone's picture centre is, from the bottom centre of the content box
    // (the node's position under the game's anchor (0.5, 0)), in armature units.
    static engine::Vec2 pictureCentre(engine::Armature* a, const std::string& bone)
    {
        // The picture hangs on a bone of its own, named after the asked-for bone with "_pic"
        // added: "handB" reads "handB_pic".
        engine::Bone* b = a->getBone(bone + "_pic");
        // This function returns a value, and gtest's ASSERT macros work only in functions
        // returning void. So the check records a failure and the code below returns a zero vector
        // instead of using the null bone.
        EXPECT_NE(b, nullptr) << bone;
        if (!b)
            return {};
        // The picture bone's own origin, carried into armature space, is the centre of the
        // picture.
        engine::Vec2 p = b->getArmatureTransform().apply(engine::Vec2(0, 0));
        // Half the width moves the x origin from the left edge of the box to its middle: in a box
        // 200 wide, x 35 becomes -65. The height already counts from the bottom edge and stays as
        // it is.
        return {p.x - a->getContentSize().width * 0.5f, p.y};
    }
};
}  // namespace

TEST_F(Figures, EveryArmatureHasItsMovementsFramesLoopsAndEvents)
{
    for (const ArmatureRow& row : expectedArmatures())
    {
        SCOPED_TRACE(row.file);
        auto data = load(row.file);
        ASSERT_NE(data, nullptr);
        // This has to be an ASSERT, since the loop below indexes the loaded movements by the
        // expected count. A failure ends the whole test, whereas a failed EXPECT lets the
        // remaining armatures be checked.
        ASSERT_EQ(data->movements.size(), row.movements.size());
        for (size_t i = 0; i < row.movements.size(); ++i)
        {
            const MovementRow& want = row.movements[i];
            const engine::MovementData& got = data->movements[i];
            SCOPED_TRACE(want.name);
            EXPECT_EQ(got.name, want.name);
            EXPECT_EQ(got.duration, want.frames);
            EXPECT_FLOAT_EQ(got.frameRate, want.fps);
            EXPECT_EQ(got.loop, want.loop);
            // Matching the counts first keeps the indexing below in range and also catches extra
            // events. The order counts: "taken" has to be event 0 and "celeb" event 1.
            ASSERT_EQ(got.events.size(), want.events.size());
            for (size_t e = 0; e < want.events.size(); ++e)
            {
                EXPECT_EQ(got.events[e].frame, want.events[e].first);
                EXPECT_EQ(got.events[e].name, want.events[e].second);
            }
        }
        // Every picture a bone can show is a frame of the file's own sheets.
        for (const engine::BoneData& b : data->bones)
            for (const std::string& frame : b.displays)
                EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame),
                          nullptr)
                    << frame;
    }
}

// Checks a run-up three ways: the event's time worked out from the data, the moment it fires when
// the animation is really stepped, and the hand's place in a separately posed figure.
TEST_F(Figures, RunUpsReleaseOnceAtTheReleaseTimeWithTheHandWhereTheBallStarts)
{
    // Release time and hand position (armature units, before the game's 1.25 scale)
    // that the bowler's code starts the ball from.
    struct Case
    {
        const char* file;
        // Seconds from the start of the run-up. They follow from the table of movements: 29 frames
        // at 24 a second are 1.20833 s, and 39 frames are 1.625 s.
        float seconds;
        // Measured as pictureCentre returns it: x from the middle of the content box, negative to
        // the left, and y up from its bottom edge.
        float handX, handY;
    } cases[] = {
        {"animation/bowling/speed_bowling.ExportJson", 1.2083334f, -65, 240},
        {"animation/bowling/legspin.ExportJson", 1.625f, 15, 225},
        {"animation/bowling/off_spin.ExportJson", 1.625f, -5, 195},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        auto data = load(c.file);
        ASSERT_NE(data, nullptr);
        const engine::MovementData& m = data->movements[0];
        ASSERT_EQ(m.events.size(), 1u);
        EXPECT_NE(m.events[0].name, "umpire_decision");
        EXPECT_NEAR(m.events[0].frame / m.frameRate, c.seconds, 1e-6);

        // Played at the game's frame rate, the event fires once, on the first frame
        // at or after the release time.
        engine::Armature* a = engine::Armature::create(data->name);
        int fired = 0;
        // The time starts at -1, so a run-up whose event does not fire fails the timing check
        // below as well as the count.
        float at = -1, clock = 0;
        a->getAnimation()->setFrameEventCallFunc([&](engine::Bone*, const std::string&, int, int) {
            ++fired;
            at = clock;
        });
        a->getAnimation()->playWithIndex(0);
        // 240 steps of 1/60 s make 4 s. The longest run-up lasts 52 / 24 = 2.17 s, so the
        // animation has time to finish and a second firing would be counted.
        for (int i = 0; i < 240; ++i)
        {
            // The clock moves before the update, so the callback reads the time at the end of the
            // step in which the event fires.
            clock += 1.0f / 60.0f;
            a->getAnimation()->update(1.0f / 60.0f);
        }
        EXPECT_EQ(fired, 1);
        // The event may be up to one step late, and 1e-4 absorbs the rounding of the summed clock.
        // A release at 1.20833 s falls at step 72.5, so it fires on step 73, at 1.21667 s.
        EXPECT_GE(at, c.seconds - 1e-4f);
        EXPECT_LT(at, c.seconds + 1.0f / 60.0f + 1e-4f);
        EXPECT_TRUE(a->getAnimation()->isComplete());

        // A fresh armature is posed at the event's frame, because the one played above has already
        // run to its end. The hand may lie up to 12 units off on either axis.
        engine::Vec2 hand = pictureCentre(posed(c.file, 0, m.events[0].frame), "handB");
        EXPECT_NEAR(hand.x, c.handX, 12) << "hand at release, y " << hand.y;
        EXPECT_NEAR(hand.y, c.handY, 12) << "hand at release";
    }
}

TEST_F(Figures, EveryShotMeetsTheBallAtFrame13SwingingWhereTheShotGoes)
{
    // Which way the bat's blade moves as it meets the ball (right-hander, off side
    // on the screen's left): the sector each shot is played for.
    enum Way { Left, Right, Up, Straight };
    // Indexed by shot id, in step with kShots, so a new shot needs an entry at the same place in
    // both. Entry 12 belongs to the stance and is there just to keep the later ids aligned; the
    // loop skips it.
    const Way ways[] = {Left,     Right, Left,     Right, Straight, Up, Right, Right,
                        Straight, Left,  Straight, Right, Straight, Up, Left};
    for (int id = 0; id < 15; ++id)
    {
        if (id == 12)
            continue;  // the stance
        std::string file = std::string("animation/batsman/") + kShots[id] + ".ExportJson";
        SCOPED_TRACE(file);
        // Gives the place of a point on the blade at one frame: 70 units down the bat from the
        // bone's origin, carried into armature space. Each call poses a new armature, so the
        // frames can be asked for in any order.
        auto blade = [&](int frame) {
            engine::Armature* a = posed(file, 0, frame);
            engine::Bone* bat = a->getBone("bat");
            EXPECT_NE(bat, nullptr);
            return bat ? bat->getArmatureTransform().apply(engine::Vec2(0, -70)) : engine::Vec2();
        };
        // The direction at contact is taken from two frames before to two frames after it, which
        // steadies the result against a small step between neighbouring frames. The limits of 2
        // units below apply to the whole four-frame move.
        engine::Vec2 before = blade(11), at = blade(13), after = blade(15);
        engine::Vec2 v(after.x - before.x, after.y - before.y);
        engine::Armature* a = posed(file, 0, 13);
        // The bat bone's origin is its handle end, the point the blade hangs from in the straight
        // shots.
        engine::Vec2 handle = a->getBone("bat")->getArmatureTransform().apply(engine::Vec2(0, 0));
        switch (ways[id])
        {
            case Left:
                EXPECT_LT(v.x, -2) << "the blade swings to the off side";
                break;
            case Right:
                EXPECT_GT(v.x, 2) << "the blade swings to the leg side";
                break;
            case Up:
                EXPECT_GT(v.y, 2) << "the blade goes up, behind the batsman";
                break;
            case Straight:
                // The blade hangs straight down under the hands.
                EXPECT_NEAR(at.x, handle.x, 30);
                // y grows upwards, so a blade under the hands has the smaller y. A bat held level
                // would leave both heights about equal and fail here.
                EXPECT_LT(at.y, handle.y - 40);
                break;
        }
    }
}

TEST_F(Figures, TutorialHandSwipesTheWayEachHintAsks)
{
    // Movements 0 and 7 hint a swipe to the left (180 degrees), 1 and 6 one to the right.
    const char* file = "tutorial/game_tutorial.ExportJson";
    struct Case
    {
        int movement;
        // The expected direction along x, -1 for left and 1 for right. Multiplying the travel by
        // it lets one check serve both: from x 80 to -70 with sign -1 gives 150, which passes the
        // limit of 100.
        float sign;
    } cases[] = {{0, -1}, {1, 1}, {6, 1}, {7, -1}};
    for (const Case& c : cases)
    {
        // Frames 8 and 32 are both taken from the same 60-frame loop, so the difference is the
        // travel of a single swipe.
        float from = pictureCentre(posed(file, c.movement, 8), "hand").x;
        float to = pictureCentre(posed(file, c.movement, 32), "hand").x;
        EXPECT_GT((to - from) * c.sign, 100) << "movement " << c.movement;
    }
}

TEST_F(Figures, ContentSizesFitWhatTheCodeMeasures)
{
    // Reads the size of a newly created armature with no movement started.
    auto size = [&](const std::string& file) {
        load(file);
        return engine::Armature::create(armatureName(file))->getContentSize();
    };
    engine::Size marker = size("animation/pitch_pointer/PitchPointerAnimation.ExportJson");
    EXPECT_LT(marker.height, 100);
    EXPECT_LT(marker.width, 250);
    // Together with the next check this holds the marker to 50 to 70 wide and 22 to 38 high, well
    // inside the two upper limits above.
    EXPECT_NEAR(marker.width, 60, 10);
    EXPECT_NEAR(marker.height, 30, 8);

    // A standing bowler: feet on the ground line, about a man's height, symmetric.
    engine::Armature* bowler = posed("animation/bowling/bowler_idle.ExportJson", 0, 0);
    EXPECT_NEAR(bowler->getContentSize().height, 215, 20);
    engine::Vec2 head = pictureCentre(bowler, "head");
    // pictureCentre measures from the middle of the box, so a symmetric figure has its head at x
    // 0.
    EXPECT_NEAR(head.x, 0, 1);
}

namespace {
// The kit recolouring's hue on its 0-240 scale; false for black, white and greys.
bool kitHue(const unsigned char* p, float& h)
{
    float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    // The spread between the strongest and weakest channel is the divisor of the hue formula, so
    // the greys, where it is 0, have to be turned away first. In that case h is left untouched.
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (mx == 0 || d == 0)
        return false;
    // Each sixth of the colour circle counts 1 here and 40 after scaling, so one unit is 1.5
    // degrees. Red is 0, green 80, blue 160. A tie goes to the earlier channel: full green and
    // blue give 2 + 1 = 3, hue 120.
    h = r == mx ? (g - b) / d : g == mx ? 2 + (b - r) / d : 4 + (r - g) / d;
    h *= 40;
    // Reds leaning to blue come out negative and are wrapped round: red 1, green 0, blue 0.5 gives
    // -20, which becomes 220.
    if (h < 0)
        h += 240;
    return true;
}

// A part's rectangle in sheet pixels, counted from the first row and column of the image data.
struct Frame
{
    int x, y, w, h;
};

// Picks the rectangles out of the sheet's plist by pattern, without a full XML parse. It needs
// "frame" to be the first key of an entry, with whole numbers and no spaces: {{2,4},{30,40}} is x
// 2, y 4, w 30, h 40. Entries in another form are passed over, and the caller then reports the
// part as not found.
std::map<std::string, Frame> plistFrames(const std::string& text)
{
    std::map<std::string, Frame> out;
    std::regex re(
        R"(<key>([^<]+)</key>\s*<dict>\s*<key>frame</key>\s*<string>\{\{(\d+),(\d+)\},\{(\d+),(\d+)\}\}</string>)");
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
        out[(*it)[1]] = {std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4]),
                         std::stoi((*it)[5])};
    return out;
}
}  // namespace

// The list of parts comes from the figure descriptions in the source tree, the pixels and
// rectangles from the built folder, so both must be in step.
TEST(FigureSheets, OnlyKitPartsUseTheJerseyAndStripeHues)
{
    // Every recoloured figure: its kit parts show the jersey hue, nothing else on the
    // sheet falls in either hue window.
    int sheets = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(CRICKET_SOURCE_DIR) / "assets" / "figures"))
    {
        rapidjson::Document doc;
        std::string text = assettest::readFile(entry.path());
        doc.Parse(text.c_str());
        ASSERT_FALSE(doc.HasParseError()) << entry.path();
        // A figure without the flag is not recoloured, so its colours are free and it is not
        // counted.
        if (!doc.HasMember("recolour") || !doc["recolour"].GetBool())
            continue;
        std::vector<std::string> pngs = {doc["sheet"].GetString()};
        if (doc.HasMember("twin"))
            pngs.push_back(doc["twin"]["sheet"].GetString());
        for (const std::string& png : pngs)
        {
            SCOPED_TRACE(png);
            // Dropping the four characters of ".png" gives the stem shared by the plist's path and
            // the names of the frames inside it.
            std::string base = png.substr(0, png.size() - 4);
            auto frames =
                plistFrames(assettest::readFile(fs::path(CRICKET_ASSETS) / (base + ".plist")));
            auto* img = new engine::Image();
            ASSERT_TRUE(img->initWithImageFile((fs::path(CRICKET_ASSETS) / png).string()));
            // The width of the whole sheet, not of the part, is the step from one pixel row to the
            // next.
            const int w = img->getWidth();
            for (auto it = doc["parts"].MemberBegin(); it != doc["parts"].MemberEnd(); ++it)
            {
                std::string part = it->name.GetString();
                bool kit = it->value.HasMember("kit") && it->value["kit"].GetBool();
                auto f = frames.find(base + "/" + part + ".png");
                ASSERT_NE(f, frames.end()) << part;
                int jersey = 0, stripe = 0, opaque = 0;
                for (int y = f->second.y; y < f->second.y + f->second.h; ++y)
                    for (int x = f->second.x; x < f->second.x + f->second.w; ++x)
                    {
                        const unsigned char* p = img->getData() + (y * w + x) * 4;
                        float h = 0;
                        // Fully transparent pixels show nothing, so their colour is ignored.
                        // Partly transparent ones do count as part of the picture.
                        if (p[3] == 0)
                            continue;
                        ++opaque;
                        if (!kitHue(p, h))
                            continue;
                        // A comparison adds 0 or 1. Both windows are 41 units wide with their ends
                        // included: the violet at 180 counts as jersey, the cyan at 120 as stripe.
                        jersey += h >= 173 && h <= 213;
                        stripe += h >= 92 && h <= 132;
                    }
                EXPECT_GT(opaque, 0) << part;
                if (kit)
                {
                    // Outlines and grey shading count as opaque but not as jersey, hence the
                    // modest share: of 1000 opaque pixels more than 250 must have the hue.
                    EXPECT_GT(jersey, opaque / 4) << part << " is a kit part";
                }
                else
                {
                    // Neither count can be negative, so a sum of 0 means both are 0. A single
                    // stray pixel in either window fails the part.
                    EXPECT_EQ(jersey + stripe, 0) << part << " is not a kit part";
                }
            }
            img->release();
            ++sheets;
        }
    }
    // Without this the test would pass with nothing checked if no description carried the flag.
    EXPECT_GT(sheets, 0);
}

TEST(GroundPictures, CoverTheScreenAndDrawTheBoundaryWhereTheFieldViewHasIt)
{
    auto* back = new engine::Image();
    ASSERT_TRUE(back->initWithImageFile(std::string(CRICKET_ASSETS) + "/ingame/ground.png"));
    // The left half and its mirror cover the widest and tallest design areas.
    EXPECT_GE(back->getWidth(), 640);
    // Half the picture is mirrored across the screen, so 640 pixels of width serve 1280; the
    // height is not doubled.
    EXPECT_GE(back->getHeight(), 800);
    back->release();

    auto* map = new engine::Image();
    ASSERT_TRUE(map->initWithImageFile(std::string(CRICKET_ASSETS) + "/ingame/ground_square.png"));
    const int w = map->getWidth(), h = map->getHeight();
    // These are the full axes of the rope's ellipse, 2 x 820 and 2 x 480, so the picture must be
    // larger than the field.
    EXPECT_GT(w, 1640);
    EXPECT_GT(h, 960);
    // Near white means all three colour channels above 200. The caller must keep x and y inside
    // the picture, as there is no range check.
    auto bright = [&](int x, int y) {
        const unsigned char* p = map->getData() + (y * w + x) * 4;
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    // The boundary rope: the ellipse of half-axes 820 and 480 about the centre.
    for (double a = 0; a < 6.28; a += 0.5)
    {
        // Steps of half a radian from 0 to 6 give 13 points round the rope.
        int x = static_cast<int>(std::lround(w / 2.0 + 820 * std::cos(a)));
        int y = static_cast<int>(std::lround(h / 2.0 + 480 * std::sin(a)));
        bool rope = false;
        // Looks at the 5 by 5 pixels round the computed point, since rounding can put it just
        // beside a thin line.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) rope = rope || bright(x + dx, y + dy);
        EXPECT_TRUE(rope) << "angle " << a;
    }
    // A point 120 pixels inside the rope must not be bright; otherwise a picture that is pale all
    // over would pass the loop above.
    EXPECT_FALSE(bright(w / 2 + 700, h / 2));
    map->release();
}
