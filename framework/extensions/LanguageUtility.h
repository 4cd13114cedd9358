#pragma once

#include <string>
#include <string_view>

namespace KorvFramework::Utility {

// The language code the servers expect, from the localization table's current language.
class LanguageUtility {
public:
    LanguageUtility() = delete;

    static std::string GetLanguage();
    // "zh-CN" -> "cn", "zh-TW" -> "zh", "en", "es", "th" as they are, anything else "zh".
    static std::string GetLanguage(std::string_view languageCode);
};

} // namespace KorvFramework::Utility
