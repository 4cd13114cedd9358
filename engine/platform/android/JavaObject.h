#pragma once

#include "engine/platform/android/JavaValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine::Android {

class JavaRuntime;

// A reference to a Java object of a named class. It observes the runtime that made it: the
// runtime's recorded answers may hold objects, and an owning link back would keep both alive.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
public:
    JavaObject(std::shared_ptr<JavaRuntime> runtime, std::string className, std::uint64_t id)
        : _runtime(std::move(runtime)), _className(std::move(className)), _id(id) {}

    const std::string& ClassName() const { return _className; }
    std::uint64_t Id() const { return _id; }

    // An instance method by name. Throws JavaException like a failed JNI call, also once the
    // runtime is gone.
    JavaValue Call(const std::string& method, const JavaArgs& args = {});

private:
    std::weak_ptr<JavaRuntime> _runtime;
    std::string _className;
    std::uint64_t _id = 0;
};

} // namespace Engine::Android
