#pragma once

#include "engine/platform/android/JavaValue.h"

#include <functional>
#include <map>
#include <string>

namespace Engine::Android {

// Native code implementing a Java interface: the Java side calls its methods by name. Handlers
// are registered while the proxy is built and only read afterwards, so Invoke may run on any
// thread.
class JavaProxy {
public:
    using Handler = std::function<JavaValue(const JavaArgs&)>;

    explicit JavaProxy(std::string interfaceName) : _interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    // Dotted name of the Java interface, package included.
    const std::string& InterfaceName() const { return _interfaceName; }
    bool Implements(const std::string& method) const { return _handlers.contains(method); }

    // Throws JavaException for a method the proxy does not implement, as Java would.
    virtual JavaValue Invoke(const std::string& method, const JavaArgs& args);

protected:
    void OnReturning(std::string method, Handler handler) {
        _handlers[std::move(method)] = std::move(handler);
    }
    void On(std::string method, std::function<void(const JavaArgs&)> handler);
    // The argument at index, or a JavaException when the caller passed fewer.
    static const JavaValue& Arg(const JavaArgs& args, std::size_t index);

private:
    std::string _interfaceName;
    std::map<std::string, Handler, std::less<>> _handlers;
};

} // namespace Engine::Android
