#pragma once

#include "framework/util/EnumNames.h"
#include "framework/util/TypeName.h"

#include <concepts>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace KorvFramework::Utility {

namespace DumpDetail {
template <class T>
inline constexpr bool IsPointerLike = false;
template <class T>
inline constexpr bool IsPointerLike<T*> = !std::is_same_v<std::remove_cv_t<T>, char>;
template <class T, class D>
inline constexpr bool IsPointerLike<std::unique_ptr<T, D>> = true;
template <class T>
inline constexpr bool IsPointerLike<std::shared_ptr<T>> = true;
template <class T>
inline constexpr bool IsPointerLike<std::optional<T>> = true;

template <class T>
inline constexpr bool IsPair = false;
template <class A, class B>
inline constexpr bool IsPair<std::pair<A, B>> = true;
} // namespace DumpDetail

class DumpVisitor;

// An object takes part in ObjectOutput::Dump by providing, next to its type (found by
// argument-dependent lookup):
//
//   void DumpFields(const Equipment& e, KorvFramework::Utility::DumpVisitor& v) {
//       v.Field("id", e.id);
//       v.Property("Power", [&] { return e.Power(); }); // a throwing getter is reported
//   }
template <class T>
concept Dumpable = requires(const T& t, DumpVisitor& v) {
    DumpFields(t, v);
};

// Collects the dump text; tracks the objects met so far (by address and type).
class DumpWriter {
public:
    void Line(int level, std::string_view name, std::string_view value);
    bool FirstVisit(const void* address, const std::type_info& type);
    std::string Take() { return std::move(_text); }
    // Values read through getters stay alive until the dump ends, so a later value cannot
    // take their address and be mistaken for one already met.
    void KeepAlive(std::shared_ptr<const void> value) { _alive.push_back(std::move(value)); }

private:
    std::vector<std::shared_ptr<const void>> _alive;
    std::string _text;
    std::set<std::pair<const void*, std::type_index>> _seen;
};

class DumpVisitor {
public:
    DumpVisitor(DumpWriter& writer, int level) : _writer(writer), _level(level) {}

    template <class V>
    void Field(std::string_view name, const V& value);
    template <class Getter>
    void Property(std::string_view name, Getter&& getter);

    size_t Count() const { return _count; }

private:
    DumpWriter& _writer;
    int _level;
    size_t _count = 0;
};

// Multi-line description of a value for debug logs. Each line is "{indent}{name}: {value}"
// with two spaces per level and ends with "\n"; the first line is named after the type.
//   - numbers, texts, bools ("True"/"False"), enumerations (member name via EnumNames):
//     one line; an empty pointer, optional or nullptr: value "null";
//   - a container: a line with an empty value, then each element one level deeper named
//     "<element type>,Index <i>"; map entries are "KeyValuePair" objects (Key, Value);
//   - a Dumpable object: a line with an empty value, then its fields one level deeper; an
//     object without fields also gets a line with its own text;
//   - an object or container met before in the same dump: "Already dumped";
//   - a JSON value: one line with its compact text; anything else: its text.
// A missing top object (null pointer) gives "null object".
class ObjectOutput {
public:
    ObjectOutput() = delete;

    template <class T>
    static std::string Dump(const T& obj) {
        if constexpr (std::is_pointer_v<T> || std::is_null_pointer_v<T>) {
            if (obj == nullptr) {
                return "null object";
            }
            if constexpr (std::is_pointer_v<T>) {
                return Dump(*obj);
            }
        }
        DumpWriter writer;
        Write(writer, 0, TypeName::Of<T>(), obj);
        return writer.Take();
    }

    template <class V>
    static void Write(DumpWriter& writer, int level, std::string_view name, const V& value);
};

template <class V>
void DumpVisitor::Field(std::string_view name, const V& value) {
    ++_count;
    ObjectOutput::Write(_writer, _level, name, value);
}

template <class Getter>
void DumpVisitor::Property(std::string_view name, Getter&& getter) {
    ++_count;
    try {
        using Value = std::remove_cvref_t<decltype(getter())>;
        auto value = std::make_shared<const Value>(getter());
        _writer.KeepAlive(value);
        ObjectOutput::Write(_writer, _level, name, *value);
    } catch (const std::exception& e) {
        _writer.Line(_level, name, e.what());
    }
}

template <class V>
void ObjectOutput::Write(DumpWriter& writer, int level, std::string_view name, const V& value) {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_null_pointer_v<T>) {
        writer.Line(level, name, "null");
    } else if constexpr (DumpDetail::IsPointerLike<T>) {
        if (!value) {
            writer.Line(level, name, "null");
        } else {
            Write(writer, level, name, *value);
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        writer.Line(level, name, value ? "True" : "False");
    } else if constexpr (std::is_arithmetic_v<T>) {
        writer.Line(level, name, fmt::format("{}", value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        writer.Line(level, name, std::string_view(value));
    } else if constexpr (NamedEnum<T>) {
        const auto member = EnumName(value);
        writer.Line(level, name,
                    member ? std::string(*member) : fmt::format("{}", static_cast<long long>(value)));
    } else if constexpr (std::is_enum_v<T>) {
        writer.Line(level, name, fmt::format("{}", static_cast<long long>(value)));
    } else if constexpr (nlohmann::detail::is_basic_json<T>::value) {
        writer.Line(level, name, value.dump());
    } else if constexpr (DumpDetail::IsPair<T>) {
        if (!writer.FirstVisit(&value, typeid(T))) {
            writer.Line(level, name, "Already dumped");
            return;
        }
        writer.Line(level, name, "");
        Write(writer, level + 1, "Key", value.first);
        Write(writer, level + 1, "Value", value.second);
    } else if constexpr (Dumpable<T>) {
        if (!writer.FirstVisit(&value, typeid(T))) {
            writer.Line(level, name, "Already dumped");
            return;
        }
        writer.Line(level, name, "");
        DumpVisitor visitor(writer, level + 1);
        DumpFields(value, visitor);
        if (visitor.Count() == 0) {
            if constexpr (fmt::is_formattable<T>::value) {
                writer.Line(level + 1, TypeName::Of<T>(), fmt::format("{}", value));
            } else {
                writer.Line(level + 1, TypeName::Of<T>(), TypeName::Of<T>());
            }
        }
    } else if constexpr (std::ranges::range<const T>) {
        if (!writer.FirstVisit(&value, typeid(T))) {
            writer.Line(level, name, "Already dumped");
            return;
        }
        writer.Line(level, name, "");
        using Element = std::remove_cvref_t<std::ranges::range_value_t<const T>>;
        const std::string elementName =
            DumpDetail::IsPair<Element> ? std::string("KeyValuePair") : TypeName::Of<Element>();
        size_t index = 0;
        for (const auto& element : value) {
            Write(writer, level + 1, fmt::format("{},Index {}", elementName, index++), element);
        }
    } else if constexpr (fmt::is_formattable<T>::value) {
        writer.Line(level, name, fmt::format("{}", value));
    } else {
        writer.Line(level, name, TypeName::Of<T>());
    }
}

} // namespace KorvFramework::Utility
