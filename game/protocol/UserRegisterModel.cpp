/*
 * Converts the registration answer between JSON and two optional strings, keeping an absent id
 * distinct from an empty one in both directions.
 */
#include "game/protocol/UserRegisterModel.h"

#include "game/protocol/RestFields.h"

namespace KestroCat::Model {

UserRegisterModel UserRegisterModel::FromJson(const nlohmann::json& json) {
    JsonFields::RequireObject(json, "UserRegisterModel");
    UserRegisterModel record;
    // Only a present, non-null key engages the optional; an empty string still does, and IsValid
    // then rejects it.
    if (const auto found = json.find("casId"); found != json.end() && !found->is_null()) {
        std::string text;
        RestFields::Read(json, "casId", text);
        record.casId = std::move(text);
    }
    if (const auto found = json.find("unionId"); found != json.end() && !found->is_null()) {
        std::string text;
        RestFields::Read(json, "unionId", text);
        record.unionId = std::move(text);
    }
    return record;
}

nlohmann::json UserRegisterModel::ToJson() const {
    nlohmann::json json = nlohmann::json::object();
    if (casId) {
        json["casId"] = *casId;
    }
    if (unionId) {
        json["unionId"] = *unionId;
    }
    return json;
}

// The JSON library's conversion hook, which assigns only after decoding succeeds.
void from_json(const nlohmann::json& json, UserRegisterModel& record) {
    record = UserRegisterModel::FromJson(json);
}

} // namespace KestroCat::Model
