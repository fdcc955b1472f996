// An input script (`--script FILE`): parsed by the host's script player and
// taken frame by frame as the host's main loop does.
#include <string>

#include "FuzzTarget.h"
#include "ScriptPlayer.h"

CRICKET_FUZZ_TARGET(script)
{
    host::ScriptPlayer player;
    std::string error;
    if (!player.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error))
        return 0;
    // Only the frames that hold events (in order): a script may name frames far
    // apart.
    long last = -1;
    for (size_t i = 0; i < player.events().size(); ++i)
    {
        long frame = player.events()[i].frame;
        if (frame <= last)
            continue;
        player.take(frame);
        last = frame;
    }
    player.lastFrame();
    return 0;
}
