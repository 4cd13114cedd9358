#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace KestroCat::Model {

// Turns a localization term into the text of the current language. The model is engine-free, so the
// client installs its localization table here at start-up; until then (and on the server) a term
// stands for itself.
class TermLocalizer {
public:
    using Lookup = std::function<std::string(std::string_view term)>;

    TermLocalizer() = delete;

    // An empty lookup restores the default (the term itself).
    static void SetLookup(Lookup lookup);
    static std::string Localize(std::string_view term);
};

} // namespace KestroCat::Model
