// The ".ExportJson" reader: a well-formed file gives the data it describes; a
// malformed one is refused as a whole with a reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Armature.h"

namespace {
// Several entries are out of order or abbreviated on purpose: keyframe 20 stands before keyframe
// 0, and the events run 20, 5, 20, so the sorting and its tie rule have something to do. "idle"
// has no "frameRate", only 120 frames over 4 seconds, which works out at 30 frames per second.
const char* kGood = R"({
  "version": 1,
  "sheets": ["animation/test/figure.plist"],
  "armatures": [{
    "name": "figure",
    "bones": [
      {"name": "body", "x": 0, "y": 40, "displays": ["body.png"]},
      {"name": "Layer1", "parent": "body", "x": 10, "y": 20, "rotation": 15, "z": 2,
       "displays": ["arm.png", "arm_up.png"], "display": 1,
       "collider": [[0, 0], [10, 0], [10, 10], [0, 10]]}
    ],
    "movements": [
      {"name": "run", "duration": 30, "frameRate": 30, "loop": true, "blend": 4,
       "bones": {"Layer1": [{"frame": 20, "rotation": 90, "tween": false}, {"frame": 0, "x": 5}]},
       "events": [{"frame": 20, "name": "b"}, {"frame": 5, "name": "a", "bone": "Layer1"}, {"frame": 20, "name": "c"}]},
      {"name": "idle", "duration": 120, "seconds": 4}
    ]
  }]
})";

TEST(ArmatureDataTest, ReadsBonesMovementsAndEvents)
{
    std::vector<std::shared_ptr<const engine::ArmatureData>> arms;
    std::vector<std::string> sheets;
    std::string error;
    ASSERT_TRUE(engine::parseArmatureJson(kGood, arms, sheets, error)) << error;
    ASSERT_EQ(sheets, std::vector<std::string>{"animation/test/figure.plist"});
    // The size checks are ASSERTs because the lines after them index into the vectors; an EXPECT
    // would carry on and read past the end of a short one.
    ASSERT_EQ(arms.size(), 1u);
    const engine::ArmatureData& a = *arms[0];
    EXPECT_EQ(a.name, "figure");
    ASSERT_EQ(a.bones.size(), 2u);
    // The parent's name has been resolved to its position in the bone list: "body" is bone 0.
    EXPECT_EQ(a.bones[1].parentIndex, 0);
    // Display indexes count from zero, so 1 picks "arm_up.png", the second of the two pictures.
    EXPECT_EQ(a.bones[1].rest.displayIndex, 1);
    EXPECT_FLOAT_EQ(a.bones[1].rest.rotation, 15.0f);
    EXPECT_EQ(a.bones[1].collider.size(), 4u);
    EXPECT_EQ(a.findBone("Layer1"), 1);
    EXPECT_EQ(a.findMovement("idle"), 1);
    EXPECT_EQ(a.findMovement("nope"), -1);

    const engine::MovementData& run = a.movements[0];
    EXPECT_EQ(run.duration, 30);
    EXPECT_TRUE(run.loop);
    EXPECT_EQ(run.blend, 4);
    // A movement holds tracks just for the bones it lists: one here, although the armature has two
    // bones.
    ASSERT_EQ(run.bones.size(), 1u);
    ASSERT_EQ(run.bones[0].frames.size(), 2u);
    // Keyframes are sorted; absent fields take the rest pose.
    EXPECT_EQ(run.bones[0].frames[0].frame, 0);
    // Frame 0 names x alone, so its 5 replaces the rest pose's 10, while y 20 and rotation 15 are
    // filled in from the bone.
    EXPECT_FLOAT_EQ(run.bones[0].frames[0].pose.x, 5.0f);
    EXPECT_FLOAT_EQ(run.bones[0].frames[0].pose.y, 20.0f);
    EXPECT_FLOAT_EQ(run.bones[0].frames[0].pose.rotation, 15.0f);
    // This is frame 20, written first in the file; its "tween" flag has to move with it when the
    // keyframes are sorted.
    EXPECT_FALSE(run.bones[0].frames[1].tween);
    // Events sorted by frame, file order kept on ties.
    ASSERT_EQ(run.events.size(), 3u);
    // File order b(20), a(5), c(20) becomes a, b, c. A sort that isn't stable could put c before b
    // and so change the order of events sharing a frame.
    EXPECT_EQ(run.events[0].name, "a");
    EXPECT_EQ(run.events[1].name, "b");
    EXPECT_EQ(run.events[2].name, "c");

    // "seconds" gives the frame rate.
    EXPECT_FLOAT_EQ(a.movements[1].frameRate, 30.0f);
    // A movement that leaves out "loop" does not loop.
    EXPECT_FALSE(a.movements[1].loop);
}

TEST(ArmatureDataTest, RefusesMalformedFilesWithAReason)
{
    struct Case
    {
        const char* what;
        std::string text;
        // A fragment looked for inside the error, so the rest of the message may be reworded
        // without touching this table.
        const char* reason;
    };
    // A valid armature with one bone "b", left open after its bone list. Each tail added to it
    // must close the movement list, the armature, the armature list and the top-level object;
    // otherwise the text would fail as "not JSON" before reaching the rule under test.
    const std::string head =
        R"({"armatures": [{"name": "f", "bones": [{"name": "b", "displays": ["x.png"]}])";
    // Each text is meant to break one rule, and the expected fragment ties the refusal to that
    // rule. This matters most for the sheet and version cases, whose armature list is empty. The
    // keyframe case uses frame 6 against a duration of 5, the first whole frame past the end.
    const std::vector<Case> cases = {
        {"not JSON", "{\"armatures\": [", "not JSON"},
        {"empty file", "", "not JSON"},
        {"top level is a list", "[]", "top level"},
        {"no armatures", "{}", "armatures"},
        {"armature without name", R"({"armatures": [{"bones": []}]})", "name"},
        {"bone parent declared later",
         R"({"armatures": [{"name": "f", "bones": [{"name": "a", "parent": "b"}, {"name": "b"}]}]})",
         "parent"},
        {"duplicate bone",
         R"({"armatures": [{"name": "f", "bones": [{"name": "a"}, {"name": "a"}]}]})", "twice"},
        {"display out of range",
         R"({"armatures": [{"name": "f", "bones": [{"name": "a", "displays": ["x.png"], "display": 3}]}]})",
         "display"},
        {"collider of two points",
         R"({"armatures": [{"name": "f", "bones": [{"name": "a", "collider": [[0,0],[1,1]]}]}]})",
         "collider"},
        {"position is text",
         R"({"armatures": [{"name": "f", "bones": [{"name": "a", "x": "3"}]}]})", "\"x\""},
        {"movement without duration", head + R"(, "movements": [{"name": "m"}]}]})", "duration"},
        {"zero duration", head + R"(, "movements": [{"name": "m", "duration": 0}]}]})", "duration"},
        {"loop is a number",
         head + R"(, "movements": [{"name": "m", "duration": 5, "loop": 1}]}]})", "loop"},
        {"keyframe past the end",
         head +
             R"(, "movements": [{"name": "m", "duration": 5, "bones": {"b": [{"frame": 6}]}}]}]})",
         "frame"},
        {"keyframe of unknown bone",
         head +
             R"(, "movements": [{"name": "m", "duration": 5, "bones": {"zz": [{"frame": 1}]}}]}]})",
         "no such bone"},
        {"two keyframes on one frame",
         head +
             R"(, "movements": [{"name": "m", "duration": 5, "bones": {"b": [{"frame": 1}, {"frame": 1}]}}]}]})",
         "two keyframes"},
        {"event past the end",
         head +
             R"(, "movements": [{"name": "m", "duration": 5, "events": [{"frame": 9, "name": "e"}]}]}]})",
         "frame"},
        {"event on unknown bone",
         head +
             R"(, "movements": [{"name": "m", "duration": 5, "events": [{"frame": 1, "name": "e", "bone": "q"}]}]}]})",
         "no such bone"},
        {"negative frame rate",
         head + R"(, "movements": [{"name": "m", "duration": 5, "frameRate": -3}]}]})",
         "frameRate"},
        {"sheet outside the assets", R"({"sheets": ["../../etc/passwd"], "armatures": []})",
         "sheets"},
        {"absolute sheet", R"({"sheets": ["/tmp/x.plist"], "armatures": []})", "sheets"},
        {"unknown version", R"({"version": 2, "armatures": []})", "version"},
    };
    for (const Case& c : cases)
    {
        // Fresh outputs for each case, so nothing left by an earlier one can satisfy or spoil the
        // checks.
        std::vector<std::shared_ptr<const engine::ArmatureData>> arms;
        std::vector<std::string> sheets;
        std::string error;
        EXPECT_FALSE(engine::parseArmatureJson(c.text, arms, sheets, error)) << c.what;
        // Both lists must stay empty even when the fault lies in a movement, after a sound bone
        // has been read: a caller never gets part of a file.
        EXPECT_TRUE(arms.empty()) << c.what;
        EXPECT_TRUE(sheets.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}
// Members are found wherever they stand in their object, the first of a repeated
// one counting, and the bones a movement lists in any order.
TEST(ArmatureDataTest, MembersAreReadInAnyOrderTheFirstOfARepeatCounting)
{
    // The repeats would be refused if the later one counted: "x" would be text, "name" a number,
    // and keyframe 9 would lie past the duration of 4. Order matters too: "display" stands before
    // the "displays" it is checked against, and the keyframes before the "duration" that limits
    // them, so neither range can be checked while reading straight through. The unknown "colour"
    // is passed over.
    const std::string text = R"({"armatures": [{"name": "f", "bones": [
        {"display": 1, "z": 3, "x": 4, "x": "not read", "displays": ["a.png", "b.png"],
         "scale": 2, "name": "root", "name": 7, "rotation": 30, "colour": "ignored"},
        {"scaleY": 3, "parent": "root", "y": -2, "name": "arm", "scaleX": 0.5}],
      "movements": [{"bones": {
          "arm": [{"x": 1, "frame": 2, "frame": 9, "tween": false}],
          "root": [{"display": 0, "scaleX": 4, "frame": 0, "scale": 5, "y": 6}]},
        "duration": 4, "name": "m"}]}]})";
    std::vector<std::shared_ptr<const engine::ArmatureData>> arms;
    std::vector<std::string> sheets;
    std::string error;
    ASSERT_TRUE(engine::parseArmatureJson(text, arms, sheets, error)) << error;
    const engine::ArmatureData& a = *arms[0];
    ASSERT_EQ(a.bones.size(), 2u);
    const engine::BonePose& root = a.bones[0].rest;
    EXPECT_EQ(a.bones[0].name, "root");
    EXPECT_EQ(a.bones[0].z, 3);
    EXPECT_EQ(root.displayIndex, 1);
    EXPECT_FLOAT_EQ(root.x, 4.0f);
    EXPECT_FLOAT_EQ(root.rotation, 30.0f);
    EXPECT_FLOAT_EQ(root.scaleX, 2.0f);  // "scale" sets both
    EXPECT_FLOAT_EQ(root.scaleY, 2.0f);
    const engine::BonePose& arm = a.bones[1].rest;
    EXPECT_EQ(a.bones[1].parentIndex, 0);
    EXPECT_FLOAT_EQ(arm.y, -2.0f);
    EXPECT_FLOAT_EQ(arm.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(arm.scaleY, 3.0f);
    EXPECT_EQ(arm.displayIndex, -1);  // no displays

    const engine::MovementData& m = a.movements[0];
    ASSERT_EQ(m.bones.size(), 2u);
    // Tracks keep the order in which the movement lists them, not the order of the bones: "arm"
    // comes first here but is bone 1. Use boneIndex to find the bone, never the track's position.
    EXPECT_EQ(m.bones[0].boneIndex, 1);
    ASSERT_EQ(m.bones[0].frames.size(), 1u);
    EXPECT_EQ(m.bones[0].frames[0].frame, 2);
    EXPECT_FALSE(m.bones[0].frames[0].tween);
    EXPECT_FLOAT_EQ(m.bones[0].frames[0].pose.x, 1.0f);
    EXPECT_FLOAT_EQ(m.bones[0].frames[0].pose.scaleY, 3.0f);  // the rest pose's
    EXPECT_EQ(m.bones[1].boneIndex, 0);
    const engine::BonePose& key = m.bones[1].frames[0].pose;
    // "scaleX": 4 stands before "scale": 5 in the text, yet 5 wins. The first-one-counts rule
    // applies to repeats of the same member, not to these two different ones.
    EXPECT_FLOAT_EQ(key.scaleX, 5.0f);  // "scale" over "scaleX"
    EXPECT_FLOAT_EQ(key.y, 6.0f);
    EXPECT_FLOAT_EQ(key.x, 4.0f);
    // An explicit 0 is a value, not an absence: it replaces the rest pose's display 1.
    EXPECT_EQ(key.displayIndex, 0);
}

// A reason names the place in the file it is about.
TEST(ArmatureDataTest, AReasonSaysWhereInTheFile)
{
    const std::string head =
        R"({"armatures": [{"name": "f", "bones": [{"name": "b", "displays": ["x.png"]}])";
    // Pairs of file text and the full message expected. The place grows with the depth of the
    // fault: armature, then bone or movement, then the bone within a movement. The "zz" track has
    // no keyframes and is still refused, so the bone's name is checked even for an empty list.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"[]", "the top level must be an object"},
        {R"({"armatures": [{"bones": []}]})", "armature: missing \"name\""},
        {R"({"armatures": [{"name": "f"}]})", "armature 'f': missing \"bones\" list"},
        {R"({"armatures": [{"name": "f", "bones": [{"name": "a", "display": 2}]}]})",
         "armature 'f' bone 'a': \"display\" out of range"},
        {R"({"armatures": [{"name": "f", "bones": [{"name": "a", "parent": "q"}]}]})",
         "armature 'f' bone 'a': parent 'q' is not declared before it"},
        {head + R"(, "movements": [{"name": "m", "duration": 5, "loop": 1}]}]})",
         "armature 'f' movement 'm': \"loop\" must be true or false"},
        {head + R"(, "movements": [{"name": "m", "duration": 5, "bones": {"zz": []}}]}]})",
         "armature 'f' movement 'm' bone 'zz': no such bone"},
        {head +
             R"(, "movements": [{"name": "m", "duration": 5, "bones": {"b": [{"frame": 1, "y": "2"}]}}]}]})",
         "armature 'f' movement 'm' bone 'b': \"y\" must be a number"},
    };
    for (const auto& [text, reason] : cases)
    {
        std::vector<std::shared_ptr<const engine::ArmatureData>> arms;
        std::vector<std::string> sheets;
        std::string error;
        EXPECT_FALSE(engine::parseArmatureJson(text, arms, sheets, error)) << text;
        // The whole message is compared here, not a fragment as in the test of malformed files, so
        // any change of wording in the parser has to be repeated in this table.
        EXPECT_EQ(error, reason) << text;
    }
}
}  // namespace
