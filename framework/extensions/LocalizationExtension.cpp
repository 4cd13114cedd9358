#include "framework/extensions/LocalizationExtension.h"

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "framework/extensions/StringSpriteExtension.h"

namespace KorvFramework::Extensions {

std::string LocalizationExtension::Localization(std::string_view term) {
    return Engine::Localization::Get(term);
}

std::string LocalizationExtension::LocalizationFormat(std::string_view term,
                                                      const std::vector<std::string>& args) {
    const std::string text = Localization(term);
    return FormatText(term, text, [&](std::string_view t) { return FormatWith(t, args); });
}

std::string LocalizationExtension::PluralTerm(std::string_view term, long long count) {
    if (count == 1) {
        std::string one = std::string(term) + "/One";
        if (Engine::Localization::Get(one) != one) {
            return one;
        }
    }
    return std::string(term);
}

std::string LocalizationExtension::FormatWith(std::string_view text, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const auto& arg : args) {
        store.push_back(std::string_view(arg));
    }
    return fmt::vformat(fmt::runtime(text).str, store);
}

std::shared_ptr<Engine::Sprite> LocalizationExtension::LocalizationSprite(std::string_view spriteKey) {
    return StringSpriteExtension::ToSprite(Localization(spriteKey));
}

void LocalizationExtension::LogFormatError(std::string_view term, std::string_view error) {
    Engine::Log::Warning("[Localization] cannot format \"{}\": {}", term, error);
}

} // namespace KorvFramework::Extensions
