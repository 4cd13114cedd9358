#include "framework/extensions/LanguageUtility.h"

#include "engine/platform/Localization.h"

namespace KorvFramework::Utility {

std::string LanguageUtility::GetLanguage() {
    return GetLanguage(Engine::Localization::CurrentLanguage());
}

std::string LanguageUtility::GetLanguage(std::string_view languageCode) {
    if (languageCode == "zh-CN") {
        return "cn";
    }
    if (languageCode == "en" || languageCode == "es" || languageCode == "th") {
        return std::string(languageCode);
    }
    return "zh";
}

} // namespace KorvFramework::Utility
