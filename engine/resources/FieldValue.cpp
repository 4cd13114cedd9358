/*
 * Turns the JSON of a template field into engine values, checking its form first. Wrong input ends
 * in the context's Fail, which throws, so the code after a check can rely on the type. Compound
 * values read their elements through ReadNumber, and assets are read as a path and then loaded
 * through Resources.
 */
#include "engine/resources/FieldValue.h"

#include "engine/resources/Resources.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Engine {

bool FieldValueBasics::ReadBool(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (!v.is_boolean()) {
        ctx.Fail("expected true or false, found " + v.dump());
    }
    return v.get<bool>();
}

// Takes whole and fractional numbers alike; true or a quoted "5" is refused.
double FieldValueBasics::ReadNumber(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (!v.is_number()) {
        ctx.Fail("expected a number, found " + v.dump());
    }
    return v.get<double>();
}

std::string FieldValueBasics::ReadString(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (!v.is_string()) {
        ctx.Fail("expected a string, found " + v.dump());
    }
    return v.get<std::string>();
}

// Array components are taken as they are, without clamping to 0..1, and a missing alpha means
// opaque. "#FF8000" gives red 255/255 = 1, green 128/255 = about 0.502, blue 0 and alpha 1.
Color FieldValueBasics::ReadColor(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        c.r = static_cast<float>(ReadNumber(value[0], ctx));
        c.g = static_cast<float>(ReadNumber(value[1], ctx));
        c.b = static_cast<float>(ReadNumber(value[2], ctx));
        c.a = v.size() == 4 ? static_cast<float>(ReadNumber(value[3], ctx)) : 1.0f;
        return c;
    }
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // The length is tested before s[0] and the substrings are read. The search starts after
        // the '#', so strtol below meets only hex digits and needs no error check.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](std::size_t at) {
                return static_cast<float>(std::strtol(s.substr(at, 2).c_str(), nullptr, 16)) / 255.0f;
            };
            return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        }
    }
    ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], found " + v.dump());
}

Vector2 FieldValueBasics::ReadVector2(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    // Only the shape is checked here; ReadNumber then refuses an element that is not a number.
    if (!v.is_array() || v.size() != 2) {
        ctx.Fail("expected [x, y], found " + v.dump());
    }
    return {static_cast<float>(ReadNumber(value[0], ctx)), static_cast<float>(ReadNumber(value[1], ctx))};
}

std::shared_ptr<Sprite> FieldValueBasics::ReadSprite(const TemplateValue& value, const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    // An explicit null means no sprite and is valid, while a path that does not load is an error.
    // Textures and audio clips follow the same rule.
    if (v.is_null()) {
        return nullptr;
    }
    const std::string path = ReadString(value, ctx);
    auto sprite = Resources::LoadSprite(path);
    if (!sprite) {
        ctx.Fail("the sprite '" + path + "' was not found under " + Resources::Root().string());
    }
    return sprite;
}

std::shared_ptr<Texture> FieldValueBasics::ReadTexture(const TemplateValue& value,
                                                       const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (v.is_null()) {
        return nullptr;
    }
    const std::string path = ReadString(value, ctx);
    auto texture = Resources::LoadTexture(path);
    if (!texture) {
        ctx.Fail("the texture '" + path + "' was not found under " + Resources::Root().string());
    }
    return texture;
}

std::shared_ptr<AudioClip> FieldValueBasics::ReadAudioClip(const TemplateValue& value,
                                                           const TemplateContext& ctx) {
    const nlohmann::ordered_json& v = value.Json();
    if (v.is_null()) {
        return nullptr;
    }
    const std::string path = ReadString(value, ctx);
    auto clip = Resources::LoadAudioClip(path);
    if (!clip) {
        ctx.Fail("the audio clip '" + path + "' was not found under " + Resources::Root().string());
    }
    return clip;
}

// Accepts a name, matched exactly with its case, or an integer that occurs in the table. The
// result is therefore always one of the listed values, which lets the caller cast it to the
// enumeration. When names share a value, each of them is accepted.
int FieldValueBasics::ReadEnum(const TemplateValue& value, const TemplateContext& ctx,
                               const std::pair<std::string_view, int>* names, std::size_t count) {
    const nlohmann::ordered_json& v = value.Json();
    std::string known;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i].first == s) {
                return names[i].second;
            }
        }
    } else if (v.is_number_integer()) {
        const int n = v.get<int>();
        for (std::size_t i = 0; i < count; ++i) {
            if (names[i].second == n) {
                return n;
            }
        }
    }
    // Reached only when nothing matched; joins the names for the message, as in "expected one of
    // A, B, found 7".
    for (std::size_t i = 0; i < count; ++i) {
        known += (i == 0 ? "" : ", ") + std::string(names[i].first);
    }
    ctx.Fail("expected one of " + known + ", found " + v.dump());
}

} // namespace Engine
