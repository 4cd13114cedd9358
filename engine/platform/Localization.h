#pragma once

#include "engine/core/Subscription.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Texts per language, keyed by term ("Common/January"). One flat JSON object per language file
// <dir>/<code>.json. A term without a text shows the term itself. Lookups are thread-safe.
class Localization {
public:
    Localization() = delete;

    static bool IsInitialized();
    // Defaults to Assets::Root()/assets/Resources/Localization. Picks the system language (LANG)
    // if a file exists for it, else "en", else the first language found.
    static void Initialize(std::filesystem::path directory = {});
    static bool SetLanguage(std::string_view code);
    // Called after SetLanguage changed the language (not when it was already current), on the
    // thread that changed it: the main thread in the game, so shown texts can redraw.
    static Subscription ListenLanguageChanged(std::function<void()> listener);
    static const std::string& CurrentLanguage();
    static std::string Get(std::string_view term);
    static std::vector<std::string> Languages();

    // "zh_CN.UTF-8" -> "zh-CN"; the best language among the loaded ones, or empty.
    static std::string MatchSystemLanguage(std::string_view localeName);
    static void ResetForTesting();
};

} // namespace Engine
