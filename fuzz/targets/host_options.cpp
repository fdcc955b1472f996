// The desktop program's command line: the input is its arguments, one per line,
// parsed with an environment of our own.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "HostOptions.h"

CRICKET_FUZZ_TARGET(host_options)
{
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i)
    {
        if (data[i] == '\n')
        {
            args.push_back(arg);
            arg.clear();
        }
        else
            arg += static_cast<char>(data[i]);
    }
    if (!arg.empty())
        args.push_back(arg);
    host::HostOptions options;
    std::string message;
    auto env = [](const char* name) -> const char* {
        std::string n = name;
        if (n == "HOME")
            return "/home/player";
        return nullptr;
    };
    host::parseHostOptions(args, options, message, env);
    host::defaultDataDir(env);
    return 0;
}
