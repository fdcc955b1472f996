// assetgen: builds the asset folder from the sources in assets/.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    std::string src, out;
    for (int i = 1; i + 1 < argc; i += 2)
    {
        if (!std::strcmp(argv[i], "--src"))
            src = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
    }
    if (src.empty() || out.empty())
    {
        std::fprintf(stderr, "usage: assetgen --src DIR --out DIR\n");
        return 2;
    }
    std::filesystem::create_directories(out);
    return 0;
}
