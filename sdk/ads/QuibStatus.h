/*
 * Names the integer codes that event handlers compare against. The values are plain ints rather
 * than an enum, so a code received from the native side compares directly, and a number not listed
 * here is still a valid int.
 */
#pragma once

namespace KorvSDK {

// Status codes of the native advertising SDK, as they arrive in the code of error and failure
// events. STATUS_OK and STATUS_INIT_SUCCESS share 0.
struct QuibStatus {
    // Deleted because the struct only groups constants.
    QuibStatus() = delete;

    static constexpr int STATUS_OK = 0;
    static constexpr int STATUS_ERROR = 1;
    // The one negative code: a test such as code > 0 would miss it.
    static constexpr int STATUS_SERVER_DOWN = -1;
    static constexpr int STATUS_NETWORK_ERROR = 1001;
    static constexpr int STATUS_NO_INIT = 1003;
    static constexpr int STATUS_INITING = 1004;
    // Because it equals STATUS_OK, one switch cannot have a case for both; the compiler rejects
    // duplicate labels.
    static constexpr int STATUS_INIT_SUCCESS = 0;
    static constexpr int STATUS_INIT_FAILED = 1005;
    static constexpr int STATUS_INNER_ERROR = 1010;
    static constexpr int STATUS_AD_PLACEMENT_ID_ILLEGAL = 2001;
    static constexpr int STATUS_AD_NOT_EXIST = 2002;
    static constexpr int STATUS_TRACKER_LINK_ILLEGAL = 2003;
    static constexpr int STATUS_MAX_REDIRECT_EXCEED = 2004;
    static constexpr int STATUS_GET_AD_FAILED = 2005;
    static constexpr int STATUS_AD_PLAY_ERROR = 2006;
    static constexpr int STATUS_AD_NO_ADAPTER = 2007;
    static constexpr int STATUS_AD_PLACEMENT_NOT_AVAILABLE = 2008;
    static constexpr int STATUS_AD_PLACEMENT_CAPPING_OVER = 2009;
    // A non-zero code is not always named a failure: 2011, 2021, 2031 and 2041 are successes by
    // name.
    static constexpr int STATUS_AD_ALREADY_INSTALLED_AND_OPEN_SUCCESS = 2011;
    static constexpr int STATUS_AD_ALREADY_INSTALLED_AND_OPEN_FAILED = 2012;
    static constexpr int STATUS_AD_LINK_OPEN_SUCCESS = 2021;
    static constexpr int STATUS_AD_LINK_OPEN_FAILED = 2022;
    static constexpr int STATUS_AD_OPEN_SUCCESS = 2031;
    static constexpr int STATUS_AD_OPEN_FAILED = 2032;
    static constexpr int STATUS_AD_INSTALL_SUCCESS = 2041;
    static constexpr int STATUS_GOOGLE_PLAY_NOT_AVAILABLE = 2051;
    static constexpr int STATUS_PERMISSION_DENY = 3001;
    static constexpr int STATUS_PERMISSION_DENY_FOREVER = 3002;
};

} // namespace KorvSDK
