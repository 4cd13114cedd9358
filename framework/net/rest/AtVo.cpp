/*
 * Builds the identity JSON from the union identifier alone; an unknown identifier is written as an
 * explicit null, so the key is present either way.
 */
#include "framework/net/rest/AtVo.h"

namespace KorvFramework::Network {

AtVo::AtVo(const std::string& /*accessToken*/, const std::string& /*openId*/,
           std::optional<std::string> unionId)
    : unionId(std::move(unionId)) {}

nlohmann::ordered_json AtVo::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["unionId"] = unionId ? nlohmann::ordered_json(*unionId) : nlohmann::ordered_json(nullptr);
    return json;
}

} // namespace KorvFramework::Network
