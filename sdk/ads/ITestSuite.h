/*
 * Contract for opening a platform's advert test suite, supplied by AdsPlatform's testSuite
 * factory.
 */
#pragma once

namespace KorvSDK {

class ITestSuite {
public:
    virtual ~ITestSuite() = default;

    virtual void StartTestSuite() = 0;
};

} // namespace KorvSDK
