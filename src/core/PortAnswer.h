#pragma once
// How a part's port answers: the object installed for it, else the plain
// defaults. The first call that finds none installed is logged, once until
// the owner clears `logged` on installing again, so a part left without its
// binding says so without flooding the log.
#include "engine/Log.h"

template <class Port, class Defaults>
Port& answerOrDefaults(Port* installed, Defaults& defaults, bool& logged, const char* missing)
{
    if (installed)
        return *installed;
    if (!logged)
    {
        engine::log("%s", missing);
        logged = true;
    }
    return defaults;
}
