/*
 * Formats a recorded call as text: object 3 of class Foo, method bar, arguments 1 and "a" give
 * Foo#3.bar(1, "a").
 */
#include "engine/platform/android/JavaCall.h"

namespace Engine::Android {

std::string JavaCall::ToString() const {
    std::string text = className;
    if (objectId != 0) {
        text += "#" + std::to_string(objectId);
    }
    text += "." + method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        text += (i == 0 ? "" : ", ") + args[i].ToString();
    }
    return text + ")";
}

} // namespace Engine::Android
