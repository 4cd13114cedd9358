#pragma once

#include "engine/platform/android/JavaCall.h"
#include "engine/platform/android/JavaRuntime.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine::Android {

// A Java runtime stand-in that tests program: which classes exist, which methods they have and
// what those answer. Every call that reaches it is recorded in order, also those that fail. A
// missing class or method throws JavaException like JNI would. Thread-safe.
class RecordingJavaRuntime : public JavaRuntime {
public:
    using Handler = std::function<JavaValue(const JavaCall&)>;
    static constexpr const char* kConstructor = "<init>";

    // Makes and installs a fresh runtime.
    static std::shared_ptr<RecordingJavaRuntime> InstallNew();

    void DefineClass(const std::string& className);
    // Methods answer null unless given a handler. Defining a method defines its class.
    void DefineStatic(const std::string& className, const std::string& method, Handler handler = nullptr);
    void DefineMethod(const std::string& className, const std::string& method, Handler handler = nullptr);
    void DefineConstructor(const std::string& className);
    static Handler Returns(JavaValue value);

    // An object the Java side owns, e.g. one a static getInstance() hands out.
    JavaObjectRef CreateObject(const std::string& className);

    JavaValue CallStatic(const std::string& className, const std::string& method,
                         const JavaArgs& args) override;
    JavaValue CallInstance(const JavaObject& object, const std::string& method,
                           const JavaArgs& args) override;
    JavaObjectRef New(const std::string& className, const JavaArgs& args) override;

    std::vector<JavaCall> Calls() const;
    std::vector<JavaCall> CallsTo(const std::string& method) const;
    std::optional<JavaCall> LastCallTo(const std::string& method) const;
    std::vector<std::string> MethodNames() const;
    void ClearCalls();

    // The proxy passed as argument argIndex of the latest call to method.
    JavaProxyRef ProxyArgOfLast(const std::string& method, std::size_t argIndex) const;
    // Calls the proxy on a new thread, as a native SDK does, and waits for it. A JavaException
    // thrown by the proxy is rethrown here.
    static JavaValue InvokeOnOtherThread(const JavaProxyRef& proxy, const std::string& method,
                                         JavaArgs args = {});

private:
    using Key = std::pair<std::string, std::string>;

    JavaValue Dispatch(const std::map<Key, Handler>& table, JavaCall call, const char* kind);

    mutable std::mutex _mutex;
    std::set<std::string> _classes;
    std::map<Key, Handler> _statics;
    std::map<Key, Handler> _methods;
    std::vector<JavaCall> _calls;
    std::uint64_t _nextObjectId = 0;
};

} // namespace Engine::Android
