#include "framework/MulticastListener.h"

namespace KorvFramework {

bool MulticastListener::operator==(const MulticastListener& other) const {
    return _object == other._object && *_targetType == *other._targetType &&
           *_payloadType == *other._payloadType && std::memcmp(_target, other._target, TargetSize) == 0;
}

} // namespace KorvFramework
