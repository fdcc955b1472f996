#pragma once
// The online messages the game handed to the Java side since the last call, as
// "id:payload" texts (the recorded calls are cleared).
#include <string>
#include <variant>
#include <vector>

#include "engine/JavaCall.h"

inline std::vector<std::string> takeSentMessages()
{
    std::vector<std::string> out;
    for (const engine::JavaCallInfo& c : engine::JavaCall::recordedCalls())
        if (c.method == "sendData" && !c.args.empty())
            if (const auto* s = std::get_if<std::string>(&c.args[0]))
                out.push_back(*s);
    engine::JavaCall::clearRecordedCalls();
    return out;
}
