/*
 * Decides when two listeners count as the same one, which the bus uses to drop duplicates and to
 * remove entries.
 */
#include "framework/MulticastListener.h"

namespace KorvFramework {

bool MulticastListener::HasSerial(std::uint64_t serial) const {
    return _kind == Kind::Serial && LoadTarget<std::uint64_t>() == serial;
}

// Bytes a smaller target leaves unused stay zero from the initializer, so comparing the whole
// buffer is sound.
bool MulticastListener::operator==(const MulticastListener& other) const {
    return _kind == other._kind && _object == other._object && *_targetType == *other._targetType &&
           *_payloadType == *other._payloadType && std::memcmp(_target, other._target, TargetSize) == 0;
}

} // namespace KorvFramework
