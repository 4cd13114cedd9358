#pragma once

#include "sdk/pay/IVideoTarget.h"
#include "sdk/pay/KorvPayCallbacks.h"

#include <optional>
#include <string>

namespace KorvSDK::InAppPurchase {

// Turns a placement's cached material path into a texture or a prepared video; the same for
// every bridge once it has a path.
class PayMaterial {
public:
    PayMaterial() = delete;

    // No path: the callback runs at once without a texture. Otherwise the file is read from
    // "file://" + path, the response code and error are logged joined by ",", and the callback
    // gets the texture, or nullptr when the file could not be read.
    static void LoadTexture(const std::optional<std::string>& path, const TextureCallback& callback);
    // No path or no player: onLoaded runs at once.
    static void PrepareVideo(const std::optional<std::string>& path, IVideoTarget* player,
                             std::function<void()> onLoaded);
};

} // namespace KorvSDK::InAppPurchase
