/*
 * Routes calls meant for static Java methods to handlers registered in C++, and keeps a bounded
 * record of them. The typed call functions pack their arguments into one call record, pass it
 * through dispatch and pick one field of the result. Handlers and record share one state behind
 * one mutex, so registering, calling and reading the record may happen on different threads.
 */
#include "engine/JavaCall.h"

#include <map>
#include <mutex>

#include "engine/Log.h"

namespace engine {
namespace {
struct JavaState
{
    std::mutex mutex;
    JavaHandler general;
    std::map<std::string, JavaHandler> perMethod;
    std::vector<JavaCallInfo> recorded;
};

// Built on first use, so a call made during another file's static initialisation still finds it
// ready.
JavaState& state()
{
    static JavaState s;
    return s;
}

// The signature is left out, so overloads of one Java method share a handler.
std::string key(const std::string& classPath, const std::string& method)
{
    return classPath + "." + method;
}
}  // namespace

// Strings are quoted but not escaped, and floats get six decimals: class a/B, method go, signature
// (IZ)V with 3 and true gives a/B.go(IZ)V args=3,true.
std::string JavaCall::describe(const JavaCallInfo& call)
{
    std::string text = call.classPath + "." + call.method + call.signature + " args=";
    bool first = true;
    for (const JavaArg& arg : call.args)
    {
        if (!first)
            text += ",";
        first = false;
        if (const auto* s = std::get_if<std::string>(&arg))
            text += "\"" + *s + "\"";
        else if (const auto* i = std::get_if<int>(&arg))
            text += std::to_string(*i);
        else if (const auto* b = std::get_if<bool>(&arg))
            text += *b ? "true" : "false";
        else if (const auto* f = std::get_if<float>(&arg))
            text += std::to_string(*f);
    }
    return text;
}

JavaResult JavaCall::dispatch(JavaCallInfo call)
{
    JavaHandler handler;
    {
        JavaState& s = state();
        std::lock_guard<std::mutex> lock(s.mutex);
        // Kept for tests and bounded in a long session: the older half goes
        // once the record is full.
        if (s.recorded.size() >= kMaxRecordedCalls)
            s.recorded.erase(s.recorded.begin(), s.recorded.begin() + kMaxRecordedCalls / 2);
        // Recorded before a handler is looked up, so unhandled calls show up too. With a limit of
        // 10, the eleventh call drops the oldest 5 and leaves 6.
        s.recorded.push_back(call);
        auto it = s.perMethod.find(key(call.classPath, call.method));
        // An empty handler stored for a method still counts as found: the call then goes unhandled
        // instead of to the general one.
        if (it != s.perMethod.end())
            handler = it->second;
        else
            handler = s.general;
    }
    if (!handler)
    {
        log("JavaCall unhandled: %s", describe(call).c_str());
        return {};
    }
    // Runs on the caller's thread with the mutex released, on a copy of the handler: it can make
    // further calls or change handlers without deadlocking.
    return handler(call);
}

void JavaCall::callStaticVoid(const std::string& classPath, const std::string& method,
                              const std::string& signature, std::vector<JavaArg> args)
{
    dispatch({classPath, method, signature, std::move(args)});
}

bool JavaCall::callStaticBool(const std::string& classPath, const std::string& method,
                              const std::string& signature, std::vector<JavaArg> args)
{
    return dispatch({classPath, method, signature, std::move(args)}).boolValue;
}

int JavaCall::callStaticInt(const std::string& classPath, const std::string& method,
                            const std::string& signature, std::vector<JavaArg> args)
{
    return dispatch({classPath, method, signature, std::move(args)}).intValue;
}

std::string JavaCall::callStaticString(const std::string& classPath, const std::string& method,
                                       const std::string& signature, std::vector<JavaArg> args)
{
    return dispatch({classPath, method, signature, std::move(args)}).stringValue;
}

void JavaCall::setHandler(JavaHandler handler)
{
    JavaState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.general = std::move(handler);
}

void JavaCall::setMethodHandler(const std::string& classPath, const std::string& method,
                                JavaHandler handler)
{
    JavaState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.perMethod[key(classPath, method)] = std::move(handler);
}

// The record of calls stays; it is cleared separately.
void JavaCall::clearHandlers()
{
    JavaState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.general = nullptr;
    s.perMethod.clear();
}

std::vector<JavaCallInfo> JavaCall::recordedCalls()
{
    JavaState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // A copy, made under the lock, so later calls don't change what the caller holds.
    return s.recorded;
}

void JavaCall::clearRecordedCalls()
{
    JavaState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.recorded.clear();
}
}  // namespace engine
