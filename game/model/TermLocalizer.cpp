/*
 * Holds one process-wide lookup behind a mutex and applies it to terms. Installing an empty
 * function stores null, which makes a term stand for itself.
 */
#include "game/model/TermLocalizer.h"

#include <memory>
#include <mutex>

namespace KestroCat::Model {

namespace {

std::mutex& LookupMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const TermLocalizer::Lookup>& CurrentLookup() {
    static std::shared_ptr<const TermLocalizer::Lookup> lookup;
    return lookup;
}

} // namespace

void TermLocalizer::SetLookup(Lookup lookup) {
    auto installed = lookup ? std::make_shared<const Lookup>(std::move(lookup)) : nullptr;
    std::lock_guard lock(LookupMutex());
    CurrentLookup() = std::move(installed);
}

std::string TermLocalizer::Localize(std::string_view term) {
    std::shared_ptr<const Lookup> lookup;
    {
        std::lock_guard lock(LookupMutex());
        // Copying the shared_ptr keeps this lookup alive for the call below even if SetLookup
        // replaces it meanwhile.
        lookup = CurrentLookup();
    }
    // Called outside the lock so a lookup may itself log or localize.
    return lookup ? (*lookup)(term) : std::string(term);
}

} // namespace KestroCat::Model
