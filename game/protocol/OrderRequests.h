#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace KestroCat::Model {

// The signed store requests. The client fills the identifying fields and calls OnSetSign, then
// writes the body with ToJson (keys in the order of the wire); the server reads each key under
// the record's constant and checks the sign with ComputeSign. The sign is the SHA-256 digest,
// as 64 lowercase hexadecimal digits, of the UTF-8 text of the fields joined without separators.

// A paid order for the game server to verify and credit ("saveOrder").
struct SaveOrderModel {
    static constexpr const char* UnionIdKey = "unionId";
    static constexpr const char* CasIdKey = "casId";
    static constexpr const char* OrderNumKey = "orderNum";
    static constexpr const char* RequestTimeKey = "requestTime";
    static constexpr const char* SignKey = "sign";

    std::string unionId;
    std::string casId;
    std::string orderNum;
    int64_t requestTime = 0;
    std::string sign;

    // requestTime := now in Unix seconds (DateUtility); sign := ComputeSign().
    void OnSetSign();
    // The sign of unionId casId orderNum requestTime, for the fields as they are.
    std::string ComputeSign() const;
    nlohmann::ordered_json ToJson() const;
};

// A gold product bought with diamonds ("buy-production").
struct BuyCoinProduction {
    static constexpr const char* UnionIdKey = "unionId";
    static constexpr const char* ProductIdKey = "kestroProductId";
    static constexpr const char* RequestTimeKey = "requestTime";
    static constexpr const char* SignKey = "sign";

    std::string unionId;
    std::string kestroProductId;
    int64_t requestTime = 0;
    std::string sign;

    // unionId := the buyer's device union id (the client passes the state store's);
    // requestTime := now in Unix seconds (DateUtility); sign := ComputeSign().
    void OnSetSign(std::string buyerUnionId);
    // The sign of unionId kestroProductId requestTime, for the fields as they are.
    std::string ComputeSign() const;
    nlohmann::ordered_json ToJson() const;
};

} // namespace KestroCat::Model
