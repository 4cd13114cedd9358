/*
 * Answers Java calls from tables that are filled in beforehand. CallStatic, CallInstance and New
 * each build a JavaCall and pass it to Dispatch, which records it, looks up its handler by class
 * and method name, and runs that handler. Static methods and constructors share _statics, while
 * instance methods live in _methods, so one name can be defined separately in both. One mutex
 * guards the tables, the call log and the id counter. Classes and methods must be defined before
 * they are called.
 */
#include "engine/platform/android/RecordingJavaRuntime.h"

#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaObject.h"
#include "engine/platform/android/JavaProxy.h"

#include <exception>
#include <thread>

namespace Engine::Android {

std::shared_ptr<RecordingJavaRuntime> RecordingJavaRuntime::InstallNew() {
    auto runtime = std::make_shared<RecordingJavaRuntime>();
    JavaRuntime::Install(runtime);
    return runtime;
}

void RecordingJavaRuntime::DefineClass(const std::string& className) {
    std::lock_guard lock(_mutex);
    _classes.insert(className);
}

void RecordingJavaRuntime::DefineStatic(const std::string& className, const std::string& method,
                                        Handler handler) {
    std::lock_guard lock(_mutex);
    _classes.insert(className);
    // Defining the same method again replaces its handler.
    _statics[{className, method}] = std::move(handler);
}

void RecordingJavaRuntime::DefineMethod(const std::string& className, const std::string& method,
                                        Handler handler) {
    std::lock_guard lock(_mutex);
    _classes.insert(className);
    _methods[{className, method}] = std::move(handler);
}

void RecordingJavaRuntime::DefineConstructor(const std::string& className) {
    // A constructor is stored as a static method named <init>; DefineClass alone does not make New
    // work.
    DefineStatic(className, kConstructor);
}

RecordingJavaRuntime::Handler RecordingJavaRuntime::Returns(JavaValue value) {
    return [value = std::move(value)](const JavaCall&) { return value; };
}

JavaObjectRef RecordingJavaRuntime::CreateObject(const std::string& className) {
    std::lock_guard lock(_mutex);
    _classes.insert(className);
    // shared_from_this needs the runtime to be owned by a shared_ptr, as InstallNew arranges. Ids
    // start at 1, since 0 in a JavaCall means there is no object.
    return std::make_shared<JavaObject>(shared_from_this(), className, ++_nextObjectId);
}

JavaValue RecordingJavaRuntime::Dispatch(const std::map<Key, Handler>& table, JavaCall call,
                                         const char* kind) {
    Handler handler;
    {
        std::lock_guard lock(_mutex);
        // Recorded before the checks, so a call that throws below is in the log too. With only
        // DefineClass("Foo") done, calling Foo.bar gives NoSuchMethodError, and calling a method
        // of an undefined class gives ClassNotFoundException.
        _calls.push_back(call);
        if (!_classes.contains(call.className)) {
            throw JavaException("java.lang.ClassNotFoundException: " + call.className);
        }
        auto it = table.find({call.className, call.method});
        if (it == table.end()) {
            throw JavaException(std::string("java.lang.NoSuchMethodError: ") + kind + " " + call.className +
                                "." + call.method);
        }
        // Copied so that the handler can run after the lock is released, even if another thread
        // redefines the method meanwhile.
        handler = it->second;
    }
    // Outside the lock: a handler may call back into the runtime or into a proxy.
    return handler ? handler(call) : JavaValue();
}

JavaValue RecordingJavaRuntime::CallStatic(const std::string& className, const std::string& method,
                                           const JavaArgs& args) {
    return Dispatch(_statics, JavaCall{className, 0, method, args}, "static");
}

JavaValue RecordingJavaRuntime::CallInstance(const JavaObject& object, const std::string& method,
                                             const JavaArgs& args) {
    return Dispatch(_methods, JavaCall{object.ClassName(), object.Id(), method, args}, "method");
}

JavaObjectRef RecordingJavaRuntime::New(const std::string& className, const JavaArgs& args) {
    // The handler's answer is ignored, but an exception from it or from a failed lookup stops the
    // object from being created.
    Dispatch(_statics, JavaCall{className, 0, kConstructor, args}, "constructor");
    return CreateObject(className);
}

std::vector<JavaCall> RecordingJavaRuntime::Calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

// Matches by method name alone, so calls on different classes or objects are mixed, in the order
// they arrived.
std::vector<JavaCall> RecordingJavaRuntime::CallsTo(const std::string& method) const {
    std::lock_guard lock(_mutex);
    std::vector<JavaCall> found;
    for (const JavaCall& call : _calls) {
        if (call.method == method) {
            found.push_back(call);
        }
    }
    return found;
}

std::optional<JavaCall> RecordingJavaRuntime::LastCallTo(const std::string& method) const {
    std::lock_guard lock(_mutex);
    // Searched from the back, so the first match is the latest call.
    for (auto it = _calls.rbegin(); it != _calls.rend(); ++it) {
        if (it->method == method) {
            return *it;
        }
    }
    return std::nullopt;
}

std::vector<std::string> RecordingJavaRuntime::MethodNames() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> names;
    for (const JavaCall& call : _calls) {
        names.push_back(call.method);
    }
    return names;
}

void RecordingJavaRuntime::ClearCalls() {
    std::lock_guard lock(_mutex);
    // Definitions and the id counter stay, so later objects still get new ids.
    _calls.clear();
}

JavaProxyRef RecordingJavaRuntime::ProxyArgOfLast(const std::string& method, std::size_t argIndex) const {
    std::optional<JavaCall> call = LastCallTo(method);
    // No such call, too few arguments and an argument of another type all give nullptr instead of
    // an exception.
    if (!call || argIndex >= call->args.size()) {
        return nullptr;
    }
    return call->args[argIndex].GetType() == JavaValue::Type::Proxy ? call->args[argIndex].AsProxy()
                                                                    : nullptr;
}

// Blocks until the handler is done, so the caller must not hold a lock that the handler needs.
JavaValue RecordingJavaRuntime::InvokeOnOtherThread(const JavaProxyRef& proxy, const std::string& method,
                                                    JavaArgs args) {
    if (!proxy) {
        throw JavaException("java.lang.NullPointerException: no proxy for " + method);
    }
    JavaValue result;
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            result = proxy->Invoke(method, args);
        } catch (...) {
            // An exception must not leave the thread's function, as that would end the process, so
            // it is carried over to the caller.
            failure = std::current_exception();
        }
    });
    // The thread writes to result and failure by reference, so both may be read only after the
    // join.
    thread.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

} // namespace Engine::Android
