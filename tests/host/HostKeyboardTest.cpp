// The desktop program as a new user meets online play: the network status is
// known from the start, and a player's name is typed on the keyboard.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {
const std::string kProgram = std::string(CRICKET_BINARY_DIR) + "/host/cricket-desktop";

std::string run(const std::string& args)
{
    std::string cmd =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + kProgram + "' " + args + " 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    char buf[1024];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p)
        pclose(p);
    return out;
}

class HostKeyboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!fs::exists(kProgram))
            GTEST_SKIP() << kProgram << " is not built";
        dir_ = fs::temp_directory_path() / ("host_keyboard_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        if (!dir_.empty())
            fs::remove_all(dir_);
    }
    std::string runScript(const std::string& script, const std::string& flags)
    {
        fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        return run("--headless --fast --frames 620 --script '" + file.string() + "' --data '" +
                   (dir_ / "data").string() + "' " + flags);
    }
    fs::path dir_;
};

// The main menu's online button, at 1280x720.
const char* const kOnlineTap = "500 tap 790 430\n";
}  // namespace

TEST_F(HostKeyboard, TheFirstOnlinePressGoesOnUnlessTheNetworkIsOff)
{
    std::string out = runScript(kOnlineTap, "");
    EXPECT_NE(out.find("java: network status available"), std::string::npos) << out;
    EXPECT_NE(out.find("switchState to 23"), std::string::npos) << out;

    fs::remove_all(dir_ / "data");
    out = runScript(kOnlineTap, "--no-internet");
    EXPECT_EQ(out.find("switchState to 23"), std::string::npos) << out;
}

TEST_F(HostKeyboard, APlayersNameIsTypedIntoTheField)
{
    // Online, open the first player, tap his name, delete it, type a new one,
    // close the keyboard with Enter and save.
    std::string script = kOnlineTap;
    script += "520 tap 975 523\n530 tap 650 610\n";
    for (int i = 0; i < 8; ++i) script += std::to_string(540 + i) + " key backspace\n";
    script += "550 type Kapil Dev\n552 key enter\n560 tap 640 78\n";
    std::string out = runScript(script, "");
    std::ifstream in(dir_ / "data" / "multiplayer_user_team_data.bin", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    EXPECT_NE(bytes.str().find("Kapil Dev"), std::string::npos) << out;
    EXPECT_EQ(bytes.str().find(std::string("Player 1\0", 9)), std::string::npos);
}
