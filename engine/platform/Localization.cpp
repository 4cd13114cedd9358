/*
 * Loads one table of texts per language and answers lookups from the table of the current
 * language. Initialize reads the files, chooses a language from the locale variables and puts both
 * into the shared state; until then Get returns the terms themselves. Lookups share the lock,
 * while Initialize, SetLanguage and ResetForTesting take it exclusively. Language listeners live
 * outside that state and run after the lock is released.
 */
#include "engine/platform/Localization.h"

#include "engine/core/CallbackList.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <shared_mutex>
#include <system_error>

namespace Engine {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// mutex guards the other fields. The language codes in the map come from the file names without
// ".json".
struct LocalizationState {
    std::shared_mutex mutex;
    bool initialized = false;
    std::map<std::string, Table, std::less<>> languages;
    std::string current;
};

// Allocated once and never freed, so lookups still work while other static objects are destroyed
// at exit.
LocalizationState& State() {
    static LocalizationState* state = new LocalizationState();
    return *state;
}

// Gives nullopt for a file that cannot be used as a whole; a single term without a string is only
// left out.
std::optional<Table> LoadTable(const std::filesystem::path& file) {
    const std::optional<std::string> content = AtomicFile::Read(file);
    if (!content) {
        Log::Error("Localization: cannot read {}", file.string());
        return std::nullopt;
    }
    const nlohmann::json document = nlohmann::json::parse(*content, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::Error("Localization: {} is not a JSON object of term -> text", file.string());
        return std::nullopt;
    }
    Table table;
    for (const auto& [term, text] : document.items()) {
        if (text.is_string()) {
            table.emplace(term, text.get<std::string>());
        } else {
            Log::Warning("Localization: term '{}' in {} has no text string", term, file.string());
        }
    }
    return table;
}

// Tries three passes, from the closest match to the loosest: the full code, then the bare primary
// language, then a language sharing the primary part. With only "en" and "pt-PT" loaded,
// "pt_BR.UTF-8" becomes "pt-br" with primary "pt"; the first two passes find nothing and the third
// returns "pt-PT". Needs the languages protected from change by the caller.
std::string MatchIn(const std::map<std::string, Table, std::less<>>& languages, std::string_view localeName) {
    std::string code(localeName.substr(0, localeName.find_first_of(".@")));
    std::replace(code.begin(), code.end(), '_', '-');
    // "C" and "POSIX" name no language, and "C.UTF-8" is "C" once cut at the dot.
    if (code.empty() || code == "C" || code == "POSIX") {
        return {};
    }
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    const std::string wanted = lower(code);
    const std::string primary = wanted.substr(0, wanted.find('-'));
    for (const auto& [language, table] : languages) {
        // Case is ignored for comparing, but the code is returned as loaded, so it can serve as a
        // key to the map.
        if (lower(language) == wanted) {
            return language;
        }
    }
    for (const auto& [language, table] : languages) {
        if (lower(language) == primary) {
            return language;
        }
    }
    for (const auto& [language, table] : languages) {
        const std::string candidate = lower(language);
        if (candidate.substr(0, candidate.find('-')) == primary) {
            return language;
        }
    }
    return {};
}

} // namespace

bool Localization::IsInitialized() {
    LocalizationState& state = State();
    std::shared_lock lock(state.mutex);
    return state.initialized;
}

void Localization::Initialize(std::filesystem::path directory) {
    if (directory.empty()) {
        directory = Assets::Root() / "assets" / "Resources" / "Localization";
    }
    // The tables are built in a local map without the lock, so lookups need not wait for the disk.
    std::map<std::string, Table, std::less<>> languages;
    std::error_code error;
    for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() != ".json") {
            continue;
        }
        // A file that fails to load costs only its own language; LoadTable has logged the reason.
        if (std::optional<Table> table = LoadTable(it->path())) {
            languages.emplace(it->path().stem().string(), std::move(*table));
        }
    }
    if (error) {
        Log::Error("Localization: cannot list {}: {}", directory.string(), error.message());
    }
    std::string current;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            current = MatchIn(languages, value);
            // The first variable that is set decides, even when it matches nothing: with LC_ALL as
            // "C", a LANG of "de_DE" is not looked at and the fallback below applies.
            break;
        }
    }
    if (current.empty()) {
        // The empty check keeps begin() from being read on an empty map. The map is sorted, so the
        // first language is the lowest code, not the first file listed.
        current = languages.contains("en") || languages.empty() ? "en" : languages.begin()->first;
    }
    LocalizationState& state = State();
    // Replaces what an earlier call loaded, and does not run the language listeners.
    std::unique_lock lock(state.mutex);
    state.languages = std::move(languages);
    state.current = std::move(current);
    state.initialized = true;
}

namespace {

CallbackList<>& LanguageListeners() {
    static auto* listeners = new CallbackList<>();
    return *listeners;
}

} // namespace

bool Localization::SetLanguage(std::string_view code) {
    LocalizationState& state = State();
    std::unique_lock lock(state.mutex);
    // The code must match a loaded one exactly, including case; MatchSystemLanguage can turn a
    // locale name into such a code.
    if (!state.languages.contains(code)) {
        Log::Warning("Localization: no language '{}'; keeping '{}'", code, state.current);
        return false;
    }
    const bool changed = state.current != code;
    state.current = std::string(code);
    // Listeners usually call Get, which takes this same mutex; invoking them with the lock held
    // would deadlock.
    lock.unlock();
    if (changed) {
        LanguageListeners().Invoke();
    }
    return true;
}

Subscription Localization::ListenLanguageChanged(std::function<void()> listener) {
    return LanguageListeners().Listen(std::move(listener));
}

const std::string& Localization::CurrentLanguage() {
    LocalizationState& state = State();
    std::shared_lock lock(state.mutex);
    return state.current;
}

std::string Localization::Get(std::string_view term) {
    LocalizationState& state = State();
    std::shared_lock lock(state.mutex);
    auto language = state.languages.find(state.current);
    if (language != state.languages.end()) {
        auto text = language->second.find(term);
        // An empty text counts as missing, so an untranslated entry shows its term.
        if (text != language->second.end() && !text->second.empty()) {
            return text->second;
        }
    }
    return std::string(term);
}

std::vector<std::string> Localization::Languages() {
    LocalizationState& state = State();
    std::shared_lock lock(state.mutex);
    std::vector<std::string> codes;
    // The codes come out sorted, as the map holds them.
    for (const auto& [code, table] : state.languages) {
        codes.push_back(code);
    }
    return codes;
}

std::string Localization::MatchSystemLanguage(std::string_view localeName) {
    LocalizationState& state = State();
    std::shared_lock lock(state.mutex);
    return MatchIn(state.languages, localeName);
}

// Clears the loaded texts and the choice of language; the subscribed listeners stay.
void Localization::ResetForTesting() {
    LocalizationState& state = State();
    std::unique_lock lock(state.mutex);
    state.languages.clear();
    state.current.clear();
    state.initialized = false;
}

} // namespace Engine
