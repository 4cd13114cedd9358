/*
 * Maps method names to handlers and runs the matching one when Java calls in. Registering a name
 * again replaces its handler.
 */
#include "engine/platform/android/JavaProxy.h"

#include "engine/platform/android/JavaException.h"

namespace Engine::Android {

JavaValue JavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
    auto it = _handlers.find(method);
    if (it == _handlers.end()) {
        throw JavaException("java.lang.NoSuchMethodError: " + _interfaceName + "." + method);
    }
    return it->second(args);
}

void JavaProxy::On(std::string method, std::function<void(const JavaArgs&)> handler) {
    // Wrapped so that a handler without a result answers null, as Invoke must return a value for
    // void methods too.
    _handlers[std::move(method)] = [handler = std::move(handler)](const JavaArgs& args) {
        handler(args);
        return JavaValue();
    };
}

const JavaValue& JavaProxy::Arg(const JavaArgs& args, std::size_t index) {
    if (index >= args.size()) {
        throw JavaException("java.lang.IllegalArgumentException: missing argument " + std::to_string(index));
    }
    return args[index];
}

} // namespace Engine::Android
