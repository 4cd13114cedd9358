#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine::Android {

class JavaObject;
class JavaProxy;
using JavaObjectRef = std::shared_ptr<JavaObject>;
using JavaProxyRef = std::shared_ptr<JavaProxy>;

// One Java argument or result: null, a primitive, a string, an object or a proxy that
// implements a Java interface. The typed readers throw JavaException when the type differs,
// like a JNI call made with the wrong signature.
class JavaValue {
public:
    enum class Type { Null, Bool, Int, Long, Float, Double, String, Object, Proxy };

    JavaValue() = default;
    JavaValue(std::nullptr_t) {}
    JavaValue(bool value) : _value(value) {}
    JavaValue(std::int32_t value) : _value(value) {}
    JavaValue(std::int64_t value) : _value(value) {}
    JavaValue(float value) : _value(value) {}
    JavaValue(double value) : _value(value) {}
    JavaValue(std::string value) : _value(std::move(value)) {}
    JavaValue(const char* value) : _value(std::string(value)) {}
    JavaValue(JavaObjectRef object);
    JavaValue(JavaProxyRef proxy);
    // Any concrete proxy or object type, so bridges can pass std::make_shared<SomeProxy>(...).
    template <class P>
    requires(!std::is_same_v<P, JavaProxy> && std::is_convertible_v<P*, JavaProxy*>)
        JavaValue(std::shared_ptr<P> proxy)
        : JavaValue(JavaProxyRef(std::move(proxy))) {}

    Type GetType() const { return static_cast<Type>(_value.index()); }
    bool IsNull() const { return GetType() == Type::Null; }

    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsLong() const;
    float AsFloat() const;
    double AsDouble() const;
    // Null reads as an empty string, like a null Java string handed to native code.
    std::string AsString() const;
    // Null reads as nullptr.
    JavaObjectRef AsObject() const;
    JavaProxyRef AsProxy() const;

    // Objects and proxies compare by identity.
    bool operator==(const JavaValue& other) const;
    // "null", "true", "42", "42L", "1.5f", "\"text\"", "<object Class#3>", "<proxy Interface>".
    std::string ToString() const;

private:
    std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, JavaObjectRef,
                 JavaProxyRef>
        _value;
};

using JavaArgs = std::vector<JavaValue>;

} // namespace Engine::Android
