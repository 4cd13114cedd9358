#include "server/rest/GameApi.h"

#include "game/protocol/RestPaths.h"
#include "server/ServerSettings.h"
#include "server/rest/ApiError.h"
#include "server/rest/Endpoints.h"

#include <spdlog/spdlog.h>

namespace KestroCatServer {

namespace RestPath = KestroCat::Protocol::RestPath;

GameApi::GameApi(GameService& game, AccountService& account, Storage& storage, const ServerSettings& settings)
    : _game(game), _account(account), _storage(storage), _settings(settings) {
    Add(RestPath::MainPage, true, MainPageEndpoint);
    Add(RestPath::CheckUserRegister, false, CheckUserRegisterEndpoint);
    Add(RestPath::AdventureCurrent, true, AdventureCurrentEndpoint);
    Add(RestPath::AdventureChapter, true, AdventureChapterEndpoint);
    Add(RestPath::AdventureAttack, true, AdventureAttackEndpoint);
    Add(RestPath::AdventureReward, true, AdventureRewardEndpoint);
    Add(RestPath::AdventureMopUp, true, AdventureMopUpEndpoint);
    Add(RestPath::BenefitsUpdate, true, BenefitsUpdateEndpoint);
    Add(RestPath::BenefitList, true, BenefitListEndpoint);
    Add(RestPath::ReceiveGrowReward, true, ReceiveGrowRewardEndpoint);
    Add(RestPath::ShopCenter, true, ShopCenterEndpoint);
    Add(RestPath::SaveOrder, true, SaveOrderEndpoint);
    Add(RestPath::BuyProduction, true, BuyProductionEndpoint);
    if (settings.sandboxPayments) {
        Add("/sandbox/pay/v1/order", false, SandboxOrderEndpoint);
    }
}

void GameApi::Add(std::string_view path, bool needsIdentity, Handler handler) {
    _routes.emplace(std::string(path), std::make_pair(std::move(handler), needsIdentity));
}

nlohmann::ordered_json GameApi::Envelope(int code, const std::string& message, nlohmann::json data) {
    nlohmann::ordered_json envelope;
    envelope["c"] = code;
    envelope["m"] = message;
    envelope["d"] = std::move(data);
    return envelope;
}

std::string GameApi::UnionIdOf(const std::optional<std::string>& atVo) {
    if (!atVo || atVo->empty()) {
        throw ApiError(ApiCode::MissingIdentity, "missing atVo header");
    }
    const auto header = nlohmann::json::parse(*atVo, nullptr, false);
    if (!header.is_object()) {
        throw ApiError(ApiCode::MissingIdentity, "atVo header is not a JSON object");
    }
    auto it = header.find("unionId");
    if (it == header.end() || !it->is_string() || it->get<std::string>().empty()) {
        throw ApiError(ApiCode::MissingIdentity, "atVo header has no unionId");
    }
    std::string unionId = it->get<std::string>();
    if (unionId.size() > 128) {
        throw ApiError(ApiCode::MissingIdentity, "atVo unionId is too long");
    }
    return unionId;
}

nlohmann::ordered_json GameApi::Handle(const std::string& path, const std::optional<std::string>& atVo,
                                       const std::string& body) {
    const auto route = _routes.find(path);
    if (route == _routes.end()) {
        return Envelope(404, "unknown path", nullptr);
    }
    try {
        nlohmann::json parsed = nlohmann::json::object();
        if (!body.empty()) {
            parsed = nlohmann::json::parse(body, nullptr, false);
            if (parsed.is_discarded()) {
                throw ApiError(ApiCode::MalformedBody, "body is not valid JSON");
            }
            if (parsed.is_null()) {
                parsed = nlohmann::json::object();
            }
            if (!parsed.is_object()) {
                throw ApiError(ApiCode::MalformedBody, "body must be a JSON object");
            }
        }
        const std::string unionId = route->second.second ? UnionIdOf(atVo) : std::string();
        RestContext context{_game, _account, _storage, _settings, unionId, parsed};
        return Envelope(0, "success", route->second.first(context));
    } catch (const ApiError& e) {
        return Envelope(static_cast<int>(e.Code()), e.what(), nullptr);
    } catch (const std::exception& e) {
        spdlog::error("game API {} failed: {}", path, e.what());
        return Envelope(static_cast<int>(ApiCode::InternalError), "internal error", nullptr);
    }
}

} // namespace KestroCatServer
