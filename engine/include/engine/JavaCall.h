#pragma once
// Calls to the app's Java side. A call names a class path, a static method and
// its JNI signature, with string/int/bool/float arguments. On a device it goes
// through JNI; here it reaches a handler the host (or a test) registered for
// that class and method. An unhandled call is logged and returns the default.
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {
using JavaArg = std::variant<std::string, int, bool, float>;

struct JavaCallInfo
{
    std::string classPath;  // "com/quenza/farrowline/MainActivity"
    std::string method;     // "sendScreenReport"
    std::string signature;  // "(Ljava/lang/String;)V"
    std::vector<JavaArg> args;
};

// What a handler answers for a call with a non-void return type.
struct JavaResult
{
    bool boolValue = false;
    int intValue = 0;
    std::string stringValue;
};

using JavaHandler = std::function<JavaResult(const JavaCallInfo&)>;

class JavaCall
{
public:
    // Static void method.
    static void callStaticVoid(const std::string& classPath, const std::string& method,
                               const std::string& signature, std::vector<JavaArg> args = {});
    static bool callStaticBool(const std::string& classPath, const std::string& method,
                               const std::string& signature, std::vector<JavaArg> args = {});
    static int callStaticInt(const std::string& classPath, const std::string& method,
                             const std::string& signature, std::vector<JavaArg> args = {});
    static std::string callStaticString(const std::string& classPath, const std::string& method,
                                        const std::string& signature,
                                        std::vector<JavaArg> args = {});

    // A handler for every method of every class (the host's Java-side stand-in).
    static void setHandler(JavaHandler handler);
    // A handler for one class and method; takes precedence over the general one.
    static void setMethodHandler(const std::string& classPath, const std::string& method,
                                 JavaHandler handler);
    static void clearHandlers();

    // The calls made since the last clear, in order (tests assert on these):
    // at most the latest kMaxRecordedCalls (the older half is dropped when the
    // record is full).
    static constexpr std::size_t kMaxRecordedCalls = 20000;
    static std::vector<JavaCallInfo> recordedCalls();
    static void clearRecordedCalls();
    // A readable form: "class.method(sig) args=a,b".
    static std::string describe(const JavaCallInfo& call);

private:
    static JavaResult dispatch(JavaCallInfo call);
};
}  // namespace engine
