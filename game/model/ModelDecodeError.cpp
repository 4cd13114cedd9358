/*
 * Builds decode errors whose message and key path grow as the error passes outward through nested
 * records.
 */
#include "game/model/ModelDecodeError.h"

namespace KestroCat::Model {

namespace {

std::string Describe(const std::string& key, const std::string& reason) {
    if (key.empty()) {
        return "cannot decode record: " + reason;
    }
    return "cannot decode '" + key + "': " + reason;
}

} // namespace

// The base class is initialized before _key, so Describe reads key before it is moved from.
ModelDecodeError::ModelDecodeError(std::string key, const std::string& reason)
    : std::runtime_error(Describe(key, reason)), _key(std::move(key)), _reason(reason) {}

// Rebuilds from _reason, not what(), so the message prefix appears once.
ModelDecodeError ModelDecodeError::Within(const std::string& outerKey) const {
    if (_key.empty()) {
        return ModelDecodeError(outerKey, _reason);
    }
    const bool index = _key.front() == '[';
    return ModelDecodeError(outerKey + (index ? "" : ".") + _key, _reason);
}

} // namespace KestroCat::Model
