#pragma once

#include "game/core/socket/ILoadingOverlay.h"

#include <string>
#include <vector>

namespace IntegrationTests {

// The loading overlay's holds as the socket takes and releases them.
struct CountingOverlay : KestroCat::Socket::ILoadingOverlay {
    int holds = 0;
    int shows = 0;
    // The text of each show.
    std::vector<std::string> texts;
    void ShowLoading(const std::string& desc) override {
        ++holds;
        ++shows;
        texts.push_back(desc);
    }
    void HideLoading() override { --holds; }
};

} // namespace IntegrationTests
