#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace KestroCat::Socket {

// Builds one outgoing envelope. The text always reads "type", "from", then any other
// top-level keys in the order they were added, then "body"; keys holding null are left out.
class SocketParamSort {
public:
    explicit SocketParamSort(std::string_view type);
    static SocketParamSort NewByType(std::string_view type) { return SocketParamSort(type); }

    SocketParamSort& AddFrom(std::string_view from);
    SocketParamSort& Add(std::string_view key, nlohmann::ordered_json value);
    SocketParamSort& AddBody(std::string_view key, nlohmann::ordered_json value);

    // Fills "from" with the player's UnionId when it was not set.
    nlohmann::ordered_json GetParamData();

private:
    nlohmann::ordered_json _params = nlohmann::ordered_json::object();
    nlohmann::ordered_json _body = nlohmann::ordered_json::object();
};

} // namespace KestroCat::Socket
