#pragma once

#include <string>

namespace KestroCat::Socket {

// The game-wide loading overlay as the socket sees it: every Show is one hold, every Hide
// releases one. The loading manager implements it.
class ILoadingOverlay {
public:
    virtual ~ILoadingOverlay() = default;
    virtual void ShowLoading(const std::string& desc) = 0;
    virtual void HideLoading() = 0;
};

} // namespace KestroCat::Socket
