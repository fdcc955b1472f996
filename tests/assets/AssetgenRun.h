#pragma once
// Running the asset generator from the asset tests, and reading what it wrote.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace assettest {
inline const std::string kAssetgen = std::string(CRICKET_BINARY_DIR) + "/tools/assetgen/assetgen";

inline std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct RunResult
{
    int status;
    std::string output;  // stdout and stderr together
};

// Runs the generator on `src` into `out`; `pathVar` replaces PATH when given.
inline RunResult runAssetgen(const std::filesystem::path& src, const std::filesystem::path& out,
                             const std::string& pathVar = "")
{
    std::string cmd = (pathVar.empty() ? "" : "PATH='" + pathVar + "' ") + "'" + kAssetgen +
                      "' --src '" + src.string() + "' --out '" + out.string() + "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string text;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) text += buf;
    int rc = p ? pclose(p) : -1;
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, text};
}
}  // namespace assettest
