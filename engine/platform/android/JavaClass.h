#pragma once

#include "engine/platform/android/JavaValue.h"

#include <string>

namespace Engine::Android {

// A Java class by its dotted name, resolved through the installed runtime at each call.
class JavaClass {
public:
    explicit JavaClass(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }

    // Both throw JavaException when there is no runtime, no such class or no such method.
    JavaValue CallStatic(const std::string& method, const JavaArgs& args = {}) const;
    JavaObjectRef New(const JavaArgs& args = {}) const;

private:
    std::string _name;
};

} // namespace Engine::Android
