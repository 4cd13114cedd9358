/*
 * Chooses at compile time how a template value becomes a C++ value of a given type.
 * ComponentType's Field methods use FieldValue<V>::Read for the type of the setter's parameter or
 * of the member, and the specialisations here pass most of the work to FieldValueBasics. Lists,
 * rectangles and offsets call Read again for their elements, so each element gets the same checks
 * as a single field. The primary template has no body, so binding a field of an unsupported type
 * fails to compile.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/resources/TemplateContext.h"
#include "engine/resources/TemplateValue.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectOffset.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// Declarations are enough for the pointers used here and spare this header the asset and scene
// headers.
class AudioClip;
class SceneObject;
struct Sprite;
class Texture;

// Names of an enumeration's values in templates; specialise next to the component that uses it.
template <class E>
struct EnumNames;

// Reads one template field value of type V; throws TemplateError through the context.
template <class V, class = void>
struct FieldValue;

// The checks that need the JSON library live behind these plain functions, so that code including
// this header does not have to include it.
struct FieldValueBasics {
    FieldValueBasics() = delete;
    static bool ReadBool(const TemplateValue& v, const TemplateContext& ctx);
    static double ReadNumber(const TemplateValue& v, const TemplateContext& ctx);
    static std::string ReadString(const TemplateValue& v, const TemplateContext& ctx);
    // "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1.
    static Color ReadColor(const TemplateValue& v, const TemplateContext& ctx);
    static Vector2 ReadVector2(const TemplateValue& v, const TemplateContext& ctx);
    static std::shared_ptr<Sprite> ReadSprite(const TemplateValue& v, const TemplateContext& ctx);
    static std::shared_ptr<Texture> ReadTexture(const TemplateValue& v, const TemplateContext& ctx);
    static std::shared_ptr<AudioClip> ReadAudioClip(const TemplateValue& v, const TemplateContext& ctx);
    static int ReadEnum(const TemplateValue& v, const TemplateContext& ctx,
                        const std::pair<std::string_view, int>* names, std::size_t count);
};

template <>
struct FieldValue<bool> {
    static bool Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadBool(v, c);
    }
};
// bool is an arithmetic type in C++, so it is excluded here: a bool field takes true or false,
// never a number.
template <class V>
struct FieldValue<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static V Read(const TemplateValue& v, const TemplateContext& c) {
        // Every number arrives as a double. An integer field drops the fraction, so 2.9 becomes 2
        // and -2.9 becomes -2; the value must fit the range of V.
        return static_cast<V>(FieldValueBasics::ReadNumber(v, c));
    }
};
template <>
struct FieldValue<std::string> {
    static std::string Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadString(v, c);
    }
};
template <>
struct FieldValue<std::filesystem::path> {
    static std::filesystem::path Read(const TemplateValue& v, const TemplateContext& c) {
        // The string becomes a path as it stands. Unlike the sprite, texture and audio readers,
        // this one does not look for the file.
        return FieldValueBasics::ReadString(v, c);
    }
};
template <>
struct FieldValue<Color> {
    static Color Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadColor(v, c);
    }
};
template <>
struct FieldValue<Vector2> {
    static Vector2 Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadVector2(v, c);
    }
};
template <>
struct FieldValue<Rect> {
    static Rect Read(const TemplateValue& v, const TemplateContext& c) {
        // Exactly four elements are needed, since the indexing below relies on them; there are no
        // defaults for missing ones.
        if (!v.IsArray() || v.Size() != 4) {
            c.Fail("expected [x, y, width, height]");
        }
        return {FieldValue<float>::Read(v[0], c), FieldValue<float>::Read(v[1], c),
                FieldValue<float>::Read(v[2], c), FieldValue<float>::Read(v[3], c)};
    }
};
template <>
struct FieldValue<RectOffset> {
    // [left, right, top, bottom]
    static RectOffset Read(const TemplateValue& v, const TemplateContext& c) {
        if (!v.IsArray() || v.Size() != 4) {
            c.Fail("expected [left, right, top, bottom]");
        }
        // Elements in braces are evaluated left to right, so when several are wrong the first one
        // is reported.
        return {FieldValue<float>::Read(v[0], c), FieldValue<float>::Read(v[1], c),
                FieldValue<float>::Read(v[2], c), FieldValue<float>::Read(v[3], c)};
    }
};
template <>
struct FieldValue<std::shared_ptr<Sprite>> {
    static std::shared_ptr<Sprite> Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadSprite(v, c);
    }
};
template <>
struct FieldValue<std::shared_ptr<Texture>> {
    static std::shared_ptr<Texture> Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadTexture(v, c);
    }
};
template <>
struct FieldValue<std::shared_ptr<AudioClip>> {
    static std::shared_ptr<AudioClip> Read(const TemplateValue& v, const TemplateContext& c) {
        return FieldValueBasics::ReadAudioClip(v, c);
    }
};
template <>
struct FieldValue<SceneObject*> {
    // Passes on what the context resolves, null included, so setters of object fields must accept
    // null if it can occur.
    static SceneObject* Read(const TemplateValue& v, const TemplateContext& c) { return c.ResolveObject(v); }
};
// A reference to an object of the template whose component of type U is meant.
template <class U>
struct FieldValue<U*, std::enable_if_t<std::is_base_of_v<Component, U>>> {
    // Defined in ComponentRegistry.h, because finding the component needs the full SceneObject;
    // code that binds such a field must include that header. An unresolved null stays null, but an
    // object without a U goes to FailMissingComponent.
    static U* Read(const TemplateValue& v, const TemplateContext& c);
};
// EnumNames<E> must be specialised with a static member named values, a contiguous table of name
// and int pairs such as a std::array. The cast back is sound because ReadEnum returns only ints
// from that table.
template <class E>
struct FieldValue<E, std::enable_if_t<std::is_enum_v<E>>> {
    static E Read(const TemplateValue& v, const TemplateContext& c) {
        return static_cast<E>(
            FieldValueBasics::ReadEnum(v, c, EnumNames<E>::values.data(), EnumNames<E>::values.size()));
    }
};
// Keeps the order and any duplicates, and an empty list gives an empty vector. Reading recurses by
// element type, so a vector of Vector2 takes [[0, 1], [2, 3]]. One bad element throws and no
// partial list is returned.
template <class V>
struct FieldValue<std::vector<V>> {
    static std::vector<V> Read(const TemplateValue& v, const TemplateContext& c) {
        if (!v.IsArray()) {
            c.Fail("expected a list");
        }
        std::vector<V> out;
        for (const TemplateValue& item : v.Elements()) {
            out.push_back(FieldValue<V>::Read(item, c));
        }
        return out;
    }
};

} // namespace Engine
