#include "sdk/pay/PayMaterial.h"

#include "sdk/pay/Debugger.h"

#include <fstream>
#include <iterator>

namespace KorvSDK::InAppPurchase {

void PayMaterial::LoadTexture(const std::optional<std::string>& path, const TextureCallback& callback) {
    if (!callback) {
        return;
    }
    if (!path || path->empty()) {
        callback(nullptr);
        return;
    }
    auto texture = std::make_shared<MaterialTexture>();
    texture->url = "file://" + *path;
    std::ifstream file(*path, std::ios::binary);
    int responseCode = 200;
    std::string error;
    if (!file) {
        responseCode = 404;
        error = "Cannot open file " + *path;
    } else {
        texture->bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        if (file.bad()) {
            responseCode = 500;
            error = "Cannot read file " + *path;
        }
    }
    Debugger::Log(std::to_string(responseCode) + "," + error);
    callback(error.empty() ? texture : nullptr);
}

void PayMaterial::PrepareVideo(const std::optional<std::string>& path, IVideoTarget* player,
                               std::function<void()> onLoaded) {
    if (!path || path->empty() || player == nullptr) {
        if (onLoaded) {
            onLoaded();
        }
        return;
    }
    player->SetUrl(*path);
    player->AddPrepareCompleted([onLoaded = std::move(onLoaded)] {
        if (onLoaded) {
            onLoaded();
        }
    });
    player->Prepare();
}

} // namespace KorvSDK::InAppPurchase
