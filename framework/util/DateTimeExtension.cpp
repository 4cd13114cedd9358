#include "framework/util/DateTimeExtension.h"

namespace KorvFramework::Extensions {

int64_t DateTimeExtension::ToSceond(const Utility::DateTime& dt) {
    return dt.ToUnixMilliseconds() / 1000;
}

int64_t DateTimeExtension::ToTimestamp(const Utility::DateTime& dt) {
    return dt.ToUnixMilliseconds();
}

} // namespace KorvFramework::Extensions
