/*
 * Collects the parts of an envelope in two insertion-ordered JSON objects, one for top-level keys
 * and one for body fields. GetParamData then joins them in wire order, so callers may add parts in
 * whatever order suits them.
 */
#include "game/core/socket/SocketParamSort.h"

#include "game/core/socket/SocketConstants.h"
#include "game/core/state/UserInfoManager.h"

namespace KestroCat::Socket {

SocketParamSort::SocketParamSort(std::string_view type) {
    _params[std::string(SocketConstants::KeyType)] = std::string(type);
    // The null reserves second place for the key; a later assignment replaces the value and keeps
    // the position.
    _params[std::string(SocketConstants::KeyFrom)] = nullptr;
}

SocketParamSort& SocketParamSort::AddFrom(std::string_view from) {
    _params[std::string(SocketConstants::KeyFrom)] = std::string(from);
    return *this;
}

SocketParamSort& SocketParamSort::Add(std::string_view key, nlohmann::ordered_json value) {
    _params[std::string(key)] = std::move(value);
    return *this;
}

SocketParamSort& SocketParamSort::AddBody(std::string_view key, nlohmann::ordered_json value) {
    _body[std::string(key)] = std::move(value);
    return *this;
}

nlohmann::ordered_json SocketParamSort::GetParamData() {
    const std::string fromKey(SocketConstants::KeyFrom);
    if (_params[fromKey].is_null()) {
        // Written back into _params, so a second call on the same builder reuses this id.
        _params[fromKey] = Manager::UserInfoManager::Instance().UnionId();
    }
    const std::string bodyKey(SocketConstants::KeyBody);
    nlohmann::ordered_json result = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _params.items()) {
        if (key != bodyKey && !value.is_null()) {
            result[key] = value;
        }
    }
    // The body goes last whether it came through AddBody or Add.
    if (!_body.empty()) {
        // Fields given through AddBody win: a whole body set with Add is used only when there are
        // none.
        result[bodyKey] = _body;
    } else if (const auto body = _params.find(bodyKey); body != _params.end() && !body->is_null()) {
        result[bodyKey] = *body;
    }
    return result;
}

} // namespace KestroCat::Socket
