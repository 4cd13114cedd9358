/*
 * Turns timestamps into local date-times and their text, bringing seconds to milliseconds first,
 * so 1700000000 and 1700000000000 give the same moment.
 */
#include "framework/util/LongExtension.h"

#include "framework/util/DateUtility.h"

namespace KorvFramework::Extensions {

Utility::DateTime LongExtension::ToDateTime(int64_t timestamp) {
    return Utility::DateTime::FromUnixMilliseconds(Utility::DateUtility::ToMilliseconds(timestamp),
                                                   Utility::DateTime::Kind::Local);
}

std::string LongExtension::ToDateTimeString(int64_t timestamp, std::string_view format) {
    return ToDateTime(timestamp).ToString(format.empty() ? DefaultFormat : format);
}

} // namespace KorvFramework::Extensions
