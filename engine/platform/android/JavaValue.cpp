/*
 * Implements a tagged value on top of a variant, whose index doubles as the Type. The enum and the
 * variant's alternatives must therefore stay in the same order. The typed readers go through
 * Expect, which either returns the stored alternative or throws with both type names, and some
 * readers first accept null or a narrower number.
 */
#include "engine/platform/android/JavaValue.h"

#include "engine/platform/android/JavaException.h"
#include "engine/platform/android/JavaObject.h"
#include "engine/platform/android/JavaProxy.h"

#include <fmt/format.h>

namespace Engine::Android {

namespace {

const char* TypeName(JavaValue::Type type) {
    switch (type) {
    case JavaValue::Type::Null:
        return "null";
    case JavaValue::Type::Bool:
        return "boolean";
    case JavaValue::Type::Int:
        return "int";
    case JavaValue::Type::Long:
        return "long";
    case JavaValue::Type::Float:
        return "float";
    case JavaValue::Type::Double:
        return "double";
    case JavaValue::Type::String:
        return "String";
    case JavaValue::Type::Object:
        return "Object";
    case JavaValue::Type::Proxy:
        return "proxy";
    }
    return "?";
}

// Returns a reference into the variant, so it is valid only while that value stays unchanged.
// Reading an Int as a boolean throws "int is not boolean".
template <class T>
const T& Expect(const auto& variant, JavaValue::Type actual, const char* wanted) {
    if (const T* value = std::get_if<T>(&variant)) {
        return *value;
    }
    throw JavaException(fmt::format("java.lang.ClassCastException: {} is not {}", TypeName(actual), wanted));
}

} // namespace

JavaValue::JavaValue(JavaObjectRef object) {
    // A null pointer leaves the value as Null rather than an Object holding nullptr, so IsNull is
    // true for it and ToString can dereference a stored object. The proxy constructor does the
    // same.
    if (object) {
        _value = std::move(object);
    }
}

JavaValue::JavaValue(JavaProxyRef proxy) {
    if (proxy) {
        _value = std::move(proxy);
    }
}

bool JavaValue::AsBool() const {
    return Expect<bool>(_value, GetType(), "boolean");
}
std::int32_t JavaValue::AsInt() const {
    return Expect<std::int32_t>(_value, GetType(), "int");
}

std::int64_t JavaValue::AsLong() const {
    // Widening from Int loses nothing. The reverse is refused: AsInt throws on a Long even when
    // the number would fit.
    if (GetType() == Type::Int) {
        return AsInt();
    }
    return Expect<std::int64_t>(_value, GetType(), "long");
}

float JavaValue::AsFloat() const {
    return Expect<float>(_value, GetType(), "float");
}

double JavaValue::AsDouble() const {
    // Float widens to Double in the same way, but integers are not converted to either.
    if (GetType() == Type::Float) {
        return AsFloat();
    }
    return Expect<double>(_value, GetType(), "double");
}

std::string JavaValue::AsString() const {
    if (IsNull()) {
        return {};
    }
    return Expect<std::string>(_value, GetType(), "String");
}

JavaObjectRef JavaValue::AsObject() const {
    if (IsNull()) {
        return nullptr;
    }
    return Expect<JavaObjectRef>(_value, GetType(), "Object");
}

JavaProxyRef JavaValue::AsProxy() const {
    if (IsNull()) {
        return nullptr;
    }
    return Expect<JavaProxyRef>(_value, GetType(), "proxy");
}

bool JavaValue::operator==(const JavaValue& other) const {
    // The variant compares the alternative first, so Int 1 and Long 1 are not equal.
    return _value == other._value;
}

std::string JavaValue::ToString() const {
    switch (GetType()) {
    case Type::Null:
        return "null";
    case Type::Bool:
        return AsBool() ? "true" : "false";
    case Type::Int:
        return std::to_string(AsInt());
    case Type::Long:
        return std::to_string(std::get<std::int64_t>(_value)) + "L";
    case Type::Float:
        return fmt::format("{}f", AsFloat());
    case Type::Double:
        return fmt::format("{}", std::get<double>(_value));
    case Type::String:
        // The quotes tell the string "42" from the number 42.
        return "\"" + AsString() + "\"";
    case Type::Object: {
        const JavaObjectRef& object = std::get<JavaObjectRef>(_value);
        return fmt::format("<object {}#{}>", object->ClassName(), object->Id());
    }
    case Type::Proxy:
        return "<proxy " + std::get<JavaProxyRef>(_value)->InterfaceName() + ">";
    }
    return "?";
}

} // namespace Engine::Android
