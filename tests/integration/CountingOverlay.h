#pragma once

#include "game/core/socket/ILoadingOverlay.h"

#include <string>

namespace IntegrationTests {

// The loading overlay's holds as the socket takes and releases them.
struct CountingOverlay : KestroCat::Socket::ILoadingOverlay {
    int holds = 0;
    int shows = 0;
    void ShowLoading(const std::string&) override {
        ++holds;
        ++shows;
    }
    void HideLoading() override { --holds; }
};

} // namespace IntegrationTests
